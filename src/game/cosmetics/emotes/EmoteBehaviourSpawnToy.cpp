/*
 * Places a networked toy by the bear a moment after the emote starts. SetPlayer runs on every
 * client, but only the local player's copy schedules HandleToySpawning, which works out the place
 * and then follows one of two rules: one toy per player, or a limit on the list of that toy type.
 * Either rule removes a toy, moves an old one or makes a new one, and does at most one of these
 * per emote.
 */
#include "game/cosmetics/emotes/EmoteBehaviourSpawnToy.h"

#include "engine/net/Net.h"
#include "engine/physics/Physics.h"
#include "engine/world/Type.h"
#include "game/core/GameLayers.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/cosmetics/toys/ToyObject.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void EmoteBehaviourSpawnToy::Describe(Type<EmoteBehaviourSpawnToy>& type) {
  using Self = EmoteBehaviourSpawnToy;
  type.Extends<EmoteBehaviour>()
      .Field("toyTemplate", &Self::toyTemplate)
      .Field("toyType", &Self::toyType)
      .Field("positionOffset", &Self::positionOffset)
      .Field("rotationOffset", &Self::rotationOffset)
      .Field("cellingCheck", &Self::cellingCheck)
      .Field("frontWallCheck", &Self::frontWallCheck)
      .Field("wallCheckOffset", &Self::wallCheckOffset)
      .Field("isUniquePerPlayer", &Self::isUniquePerPlayer)
      .Field("poolSize", &Self::poolSize)
      .Field("previousToyDetectionRadius", &Self::previousToyDetectionRadius)
      .Field("spawnDelay", &Self::spawnDelay);
}

void EmoteBehaviourSpawnToy::SetPlayer(PlayerBearController& player, uint8_t randomSeed) {
  EmoteBehaviour::SetPlayer(player, randomSeed);
  // The base call above has already started the countdown, so the other clients' copies still end
  // on time.
  if (!owner || !player.IsLocalPlayer()) return;
  QELUtils::Invoke(*this, spawnDelay, [this] { HandleToySpawning(); });
}

void EmoteBehaviourSpawnToy::HandleToySpawning() {
  if (!toyTemplate || !bear) return;
  const Object& anchor = bear->GetObject();
  const Vec3 position = GetSpawnPosition(anchor);
  const Quat rotation = anchor.Rotation() * Euler(rotationOffset);
  if (isUniquePerPlayer) {
    SpawnUniqueToy(position, rotation);
  } else {
    SpawnToyInPool(position, rotation);
  }
}

Vec3 EmoteBehaviourSpawnToy::GetSpawnPosition(const Object& anchor) const {
  const LayerMask solid = LayerMask::All().Without(LAYER_PLAYER);
  const Vec3 origin = anchor.Position();
  Vec3 position = origin + anchor.Rotation() * positionOffset;
  if (cellingCheck) {
    const auto hit = Physics::Raycast({position.x, origin.y, position.z}, VEC_UP, positionOffset.y,
                                      solid, Triggers::Ignore);
    // The ray climbs from the bear's own height at the toy's spot. With a y offset of 3 and a
    // wallCheckOffset of 1, a ceiling 2.5 up lowers the toy to 1.5; one 0.8 up would put it below
    // the bear, so the height stays as it was.
    if (hit && hit->point.y - wallCheckOffset > origin.y) {
      position = hit->point - VEC_UP * wallCheckOffset;
    }
  }
  if (frontWallCheck) {
    const Vec3 forward = anchor.Forward();
    const auto hit = Physics::Raycast({origin.x, position.y, origin.z}, forward, positionOffset.z,
                                      solid, Triggers::Ignore);
    // The result lies straight ahead of the bear, so the sideways offset is dropped: with a wall 2
    // ahead and a wallCheckOffset of 1, the toy stands 1 ahead.
    if (hit) return hit->point - forward * wallCheckOffset;
  }
  return position;
}

void EmoteBehaviourSpawnToy::SpawnUniqueToy(Vec3 position, Quat rotation) {
  ToysManager* toys = game ? game->toysManager.Get() : nullptr;
  if (!toys || !owner) return;
  ToyObject* previous = toys->GetToyInList(toyType, owner->playerId);
  if (!previous) return PlaceNewToy(position, rotation);
  if (Distance(previous->GetObject().Position(), position) < previousToyDetectionRadius) {
    previous->DestroyToy();
  } else {
    previous->RecycleToy(owner.Get(), position, rotation);
  }
}

void EmoteBehaviourSpawnToy::SpawnToyInPool(Vec3 position, Quat rotation) {
  ToysManager* toys = game ? game->toysManager.Get() : nullptr;
  if (!toys) return;
  const ToysManager::ToyList& list = toys->GetSpawnedToyList(toyType);
  ToyObject* nearest = nullptr;
  // Starting from the radius, a toy at exactly that distance or beyond does not count; of two at 4
  // and 2 within 5, the one at 2 is kept.
  float nearestDistance = previousToyDetectionRadius;
  for (const Ref<ToyObject>& toy : list) {
    if (!toy) continue;
    const float distance = Distance(toy->GetObject().Position(), position);
    if (distance < nearestDistance) {
      nearest = toy.Get();
      nearestDistance = distance;
    }
  }
  if (nearest) return nearest->DestroyToy();
  // A limit of 0 acts like 1: the empty check lets the first toy be placed, and from then on the
  // front one is moved.
  if (static_cast<int>(list.size()) >= poolSize && !list.empty() && list.front()) {
    return list.front()->RecycleToy(owner.Get(), position, rotation);
  }
  PlaceNewToy(position, rotation);
}

void EmoteBehaviourSpawnToy::PlaceNewToy(Vec3 position, Quat rotation) const {
  if (Net::IsInRoom()) Net::Instantiate(*toyTemplate, position, rotation);
}

}  // namespace Qel
