/*
 * Keeps a ring image and a number in step with the local player's health. While enabled it listens
 * on two levels: to the static event that announces a change of local player, and to the health
 * event of the player in place. OnLocalPlayerChanged moves the second subscription and draws the
 * new player's health at once.
 */
#include "game/menus/hud/HealthDisplay.h"

#include "engine/animation/Animator.h"
#include "engine/content/Assets.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "engine/world/Type.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void HealthDisplay::Describe(Type<HealthDisplay>& type) {
  type.Field("healthIndicatorImage", &HealthDisplay::healthIndicatorImage, Required)
      .Field("healthIndicatorAnimator", &HealthDisplay::healthIndicatorAnimator, Required)
      .Field("healthNumberDisplay", &HealthDisplay::healthNumberDisplay, Required)
      .Field("normalLifeSprite", &HealthDisplay::normalLifeSprite)
      .Field("doubleLifeSprite", &HealthDisplay::doubleLifeSprite);
}

void HealthDisplay::OnEnable() {
  // A player who is already there raises no change event, so this call attaches to them by hand.
  // OnDisable mirrors it with the arguments swapped.
  OnLocalPlayerChanged(nullptr, localPlayer);
  PlayerControllerBase::OnLocalPlayerChanged.Subscribe(this, &HealthDisplay::OnLocalPlayerChanged);
}

void HealthDisplay::OnDisable() {
  OnLocalPlayerChanged(localPlayer, nullptr);
  PlayerControllerBase::OnLocalPlayerChanged.Unsubscribe(this);
}

void HealthDisplay::OnLocalPlayerChanged(PlayerControllerBase* previous,
                                         PlayerControllerBase* next) {
  if (previous) previous->OnPlayerHealthUpdated.Unsubscribe(this);
  if (!next) return;
  next->OnPlayerHealthUpdated.Subscribe(this, &HealthDisplay::UpdatePlayerHealthDisplay);
  UpdatePlayerHealthDisplay(next->GetHealth());
}

void HealthDisplay::UpdatePlayerHealthDisplay(int newHealthValue) {
  // Comes before the early return, so the indicator animates even when the value is a repeat.
  healthIndicatorAnimator->SetTrigger("play");
  if (std::exchange(_lastDisplayedHealth, newHealthValue) == newHealthValue) return;

  const int max = PlayerControllerBase::GetMaxHealth();
  const int health = Clamp(newHealthValue, 0, max);
  const bool isDoubled = PlayerControllerBase::IsDoubleLifeBoosterActive();
  healthIndicatorImage->SetTexture(isDoubled ? doubleLifeSprite : normalLifeSprite);
  Tweens::Kill(*healthIndicatorImage);
  // The casts avoid integer division, which would give 0 for anything below full. With a maximum
  // of 4, a value of 3 fills 0.75 of the ring, and -1 is clamped to 0.
  Tweens::Fill(*healthIndicatorImage, static_cast<float>(health) / static_cast<float>(max), 0.5f)
      .SetEase(Ease::OutCubic)
      .InRealTime();
  healthNumberDisplay->SetText(std::to_string(health));
}

}  // namespace Qel
