// An emote that places a toy in front of the bear for the whole room. Only the emoting client
// places, moves or removes it; the others see that through the network. A toy of one's own close
// by is taken away instead, and one farther off is brought over.
#pragma once

#include "game/cosmetics/emotes/EmoteBehaviour.h"
#include "game/cosmetics/toys/ToysManager.h"

namespace Qel {

class EmoteBehaviourSpawnToy : public EmoteBehaviour {
 public:
  static void Describe(Type<EmoteBehaviourSpawnToy>& type);
  void SetPlayer(PlayerBearController& player, uint8_t randomSeed) override;

  void HandleToySpawning();
  /// In front of the anchor, kept clear of a low ceiling and of a wall ahead.
  Vec3 GetSpawnPosition(const Object& anchor) const;
  void SpawnUniqueToy(Vec3 position, Quat rotation);
  void SpawnToyInPool(Vec3 position, Quat rotation);

  Ref<Object> toyTemplate;  // listed in network.yaml
  ToysManager::ToyType toyType = ToysManager::ToyType::None;
  Vec3 positionOffset{0, 1, 1};
  Vec3 rotationOffset = VEC_ZERO;  // degrees
  bool cellingCheck = false;
  bool frontWallCheck = false;
  float wallCheckOffset = 1;
  bool isUniquePerPlayer = false;
  int poolSize = 0;
  float previousToyDetectionRadius = 5;
  float spawnDelay = 0.5f;

 private:
  void PlaceNewToy(Vec3 position, Quat rotation) const;
};

}  // namespace Qel
