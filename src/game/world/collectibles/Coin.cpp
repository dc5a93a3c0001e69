/*
 * Ties a coin to the CoinsManager on its parent. The coin joins the list at start, reports when it
 * is enabled or moved, and leaves the list as its collect animation begins. Moves and collections
 * are reported by sibling index, so the order of the children under the group decides which coin
 * is meant.
 */
#include "game/world/collectibles/Coin.h"

#include "engine/render/Camera.h"
#include "engine/world/Type.h"
#include "game/core/progression/CoinsManager.h"
#include "game/player/PlayerControllerBase.h"
#include "game/sound/AudioManager.h"

namespace Qel {
namespace {

constexpr Vec2 COUNTER_IN_VIEWPORT{0.05f, 0.95f};
constexpr float FLIGHT_END_DISTANCE = 4;  // from the camera

}  // namespace

void Coin::Describe(Type<Coin>& type) {
  type.Extends<Collectible>()
      .Field("coinBagSoundEvent", &Coin::coinBagSoundEvent)
      .Field("collectiblePitchParameter", &Coin::collectiblePitchParameter);
}

void Coin::OnStart() {
  const Object* group = GetObject().Parent();
  // A coin without a parent and one whose parent has no manager end alike: an error is logged and
  // the coin is not listed.
  if (CoinsManager* coins = group ? group->Get<CoinsManager>() : nullptr) {
    coins->AddCoinToList(this);
  } else {
    Log::Error("{} must be a child of the scene's pickups/coins", GetObject().Path());
  }
}

// A coin that was off heard nothing of what moved it meanwhile.
void Coin::OnEnable() {
  Collectible::OnEnable();
  LeaveGroup();
}

// Its own spin is no move.
void Coin::OnMoved() {
  if (!GetObject().HasOnlyTurned()) LeaveGroup();
}

void Coin::LeaveGroup() {
  const Object* group = GetObject().Parent();
  // Without a manager this does nothing, as OnStart already logs that case.
  if (CoinsManager* coins = group ? group->Get<CoinsManager>() : nullptr) {
    coins->OnCoinMoved(GetObject().SiblingIndex());
  }
}

void Coin::OnCollectAnimationStart() { CoinsManager::instance->RemoveCoinFromList(this); }

Vec3 Coin::GetCollectAnimationTargetPosition() const {
  const Camera* camera = Camera::Main();
  // With no main camera the target is the place of collection, so the coin has nowhere to fly.
  if (!camera) return collectedPosition;
  // A point in the world 4 units from the camera, on the ray through the counter's place on
  // screen. It is worked out from the camera's present pose on each call.
  return camera->GetObject().Position() +
         camera->ViewportRay(COUNTER_IN_VIEWPORT).direction * FLIGHT_END_DISTANCE;
}

void Coin::OnObjectCollected(PlayerControllerBase* collectingPlayer) {
  // The manager is told even when no player is given; only the player's own count needs one.
  CoinsManager::instance->OnCoinCollected(GetObject().SiblingIndex());
  if (collectingPlayer) collectingPlayer->OnCollectCoin(*this);
}

void Coin::PlayCollectSound(bool collectedByLocalPlayer) {
  // The emitter can be null, and then there is no pitch to set.
  if (SoundEmitter* sound = audioManager->CreateSoundEvent(collectSoundEvent, collectedPosition)) {
    sound->SetParam(collectiblePitchParameter, CoinsManager::instance->GetCoinSFXPitch());
  }
  // The bag is heard only by the player who took the coin, and has no place in the world.
  if (collectedByLocalPlayer) audioManager->Create2DSoundEvent(coinBagSoundEvent);
}

}  // namespace Qel
