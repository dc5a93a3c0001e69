/*
 * Carries a pickup from the touch to its disappearance. A touch goes to the manager if there is
 * one, which may then call ApplyCollectObject, and otherwise straight to ApplyCollectObject. The
 * local player's pickup flies first and is counted when it arrives, while any other is counted at
 * once and hidden. Subclasses supply the counting and the target of the flight.
 */
#include "game/world/collectibles/Collectible.h"

#include "engine/physics/Collider.h"
#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/player/PlayerBearController.h"
#include "game/sound/AudioManager.h"
#include "game/world/collectibles/CollectibleCollectionManager.h"

namespace Qel {

void Collectible::Describe(Type<Collectible>& type) {
  type.Extends<PlayerTrigger>()
      .Field("collectFX", &Collectible::collectFX, Required)
      .Field("collectSoundEvent", &Collectible::collectSoundEvent);
}

// The sound of another player's pickup plays here. A flight overwrites it with the place where it
// starts.
void Collectible::OnCreate() { collectedPosition = GetObject().Position(); }

void Collectible::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  HandleCollectObject(enteringPlayer);
}

void Collectible::HandleCollectObject(PlayerControllerBase& collectingPlayer) {
  if (isCollected) return;
  if (collectibleManager) {
    collectibleManager->HandleObjectCollected(*this, collectingPlayer);
  } else {
    ApplyCollectObject(&collectingPlayer);
  }
}

void Collectible::ApplyCollectObject(PlayerControllerBase* collectingPlayer) {
  // Set before the flight, so that HandleCollectObject turns away a second touch while the object
  // is still in the air.
  isCollected = true;
  OnCollectAnimationStart();
  if (collectingPlayer && collectingPlayer == localPlayer.Get()) {
    StartRoutine(FlyToCollector(collectingPlayer));
    GetTrigger().SetEnabled(false);
    return;
  }
  OnObjectCollected(collectingPlayer);
  CollectFeedback(collectingPlayer);
  GetObject().SetActive(false);
}

Routine Collectible::FlyToCollector(Ref<PlayerControllerBase> collectingPlayer) {
  Object& object = GetObject();
  collectedPosition = object.Position();
  for (float t = 0; t < 1; t += Time::RealDelta() / COLLECT_ANIM_DURATION) {
    // The target is asked for anew in each frame, since the player may move during the flight.
    object.SetPosition(Lerp(collectedPosition, GetCollectAnimationTargetPosition(), t));
    object.SetLocalScale(Vec3(Lerp(1.0f, TARGET_SCALE, t)));
    co_await NextFrame();
  }

  OnObjectCollected(collectingPlayer);
  CollectFeedback(collectingPlayer);
  // The arcade makes new ones without end.
  if (game && game->levelType == GameManager::LevelType::Arcade) {
    Destroy(object);
  } else {
    object.SetActive(false);
  }
}

void Collectible::CollectFeedback(const PlayerControllerBase* collectingPlayer) {
  // Null for what was taken before this client joined: SetCollectedObjects passes no player, so
  // neither effect nor sound is made.
  if (!collectingPlayer) return;
  Instantiate(*collectFX, collectingPlayer->GetHeadPosition(), NO_ROTATION);
  PlayCollectSound(collectingPlayer->IsLocalPlayer());
}

void Collectible::PlayCollectSound(bool /*collectedByLocalPlayer*/) {
  audioManager->CreateSoundEvent(collectSoundEvent, collectedPosition);
}

}  // namespace Qel
