/*
 * Spins a heart while it is visible, heals a player who enters it and lets it grow back. A hurt
 * player's entry leads to Consume, which either destroys the object or starts Regrow. Regrow
 * switches the collider off, enlarges the heart in steps of one second and then restores size,
 * material and collider.
 */
#include "game/world/collectibles/Heart.h"

#include "engine/base/Lists.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/world/Type.h"
#include "game/online/session/QELSessionManager.h"
#include "game/player/PlayerControllerBase.h"
#include "game/sound/AudioManager.h"

namespace Qel {

void Heart::Describe(Type<Heart>& type) {
  type.Extends<PlayerTrigger>()
      .Field("respawn", &Heart::respawn)
      .Field("minSizeRegenerating", &Heart::minSizeRegenerating)
      .Field("maxSizeRegenerating", &Heart::maxSizeRegenerating)
      .Field("normalMaterial", &Heart::normalMaterial, Required)
      .Field("regeneratingMaterial", &Heart::regeneratingMaterial, Required)
      .Field("heartRenderer", &Heart::heartRenderer, Required)
      .Field("heartCollider", &Heart::heartCollider, Required)
      .Field("collectFX", &Heart::collectFX)
      .Field("collectSoundEvent", &Heart::collectSoundEvent);
}

void Heart::OnFrame() {
  // The spin only shows, and a heart that turns out of sight makes its trigger move for nothing.
  if (heartRenderer && !heartRenderer->IsVisible()) return;
  GetObject().SetRotation(AngleAxis(ROTATION_SPEED * Time::Delta(), VEC_UP) *
                          GetObject().Rotation());
}

void Heart::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  // Asked before the healing: a player one point short would be at full health afterwards, and the
  // heart would not be used up.
  if (!enteringPlayer.IsFullHealth()) Consume();
  enteringPlayer.IncreaseHealth();
}

void Heart::Consume() {
  audioManager->CreateSoundEvent(collectSoundEvent, GetObject().Position());
  if (collectFX) Instantiate(*collectFX, GetObject().Position(), NO_ROTATION);
  if (respawn) {
    StartRoutine(Regrow());
  } else {
    Destroy(GetObject());
  }
}

Routine Heart::Regrow() {
  ForgetPlayers();
  heartCollider->SetEnabled(false);
  heartRenderer->SetMaterial(regeneratingMaterial);

  const int players = Count(QELSessionManager::GetActivePlayersInRoom());
  // Whole seconds, fixed when regrowth starts: 30 for one player, 10 for three, and 7 for four, as
  // the division drops the rest. When no players are counted the heart is back at once, and
  // nothing is divided by zero.
  const int duration = players > 0 ? BASE_REGEN_DURATION / players : 0;
  for (int second = 0; second < duration; ++second) {
    // The cast keeps the fraction, which would otherwise be 0 throughout. With sizes 0.4 and 0.8,
    // second 15 of 30 gives 0.6. The fraction stays below 1, so the heart jumps to full size at
    // the end.
    const float grown = static_cast<float>(second) / duration;
    GetObject().SetLocalScale(Vec3(Lerp(minSizeRegenerating, maxSizeRegenerating, grown)));
    co_await Seconds(1);
  }

  GetObject().SetLocalScale(VEC_ONE);
  heartRenderer->SetMaterial(normalMaterial);
  heartCollider->SetEnabled(true);
}

}  // namespace Qel
