// Emotes that put something on the bear for a while: a thing on its head, a key held up, or an
// accessory in a hand or anywhere else. What leaves the behaviour's object goes when it ends.
#pragma once

#include <memory>
#include <vector>

#include "game/cosmetics/emotes/EmoteBehaviour.h"

namespace Qel {

class Renderer;
struct Mesh;

class EmoteBehaviourAttachToHead : public EmoteBehaviour {
 public:
  static void Describe(Type<EmoteBehaviourAttachToHead>& type);
  void SetPlayer(PlayerBearController& player, uint8_t randomSeed) override;
  void OnDestroy() override;

  Ref<Object> objectToAttach;
  Vec3 headOffset = VEC_ZERO;
};

/// Holds up, in the left hand, the last key that the bear has found; without one it shows nothing.
class EmoteBehaviourKey : public EmoteBehaviour {
 public:
  static void Describe(Type<EmoteBehaviourKey>& type);
  void SetPlayer(PlayerBearController& player, uint8_t randomSeed) override;
  void OnDestroy() override;

  Ref<Object> keyObject;
};

class EmoteBehaviourSpawnAccessory : public EmoteBehaviour {
 public:
  enum class PlayerMemberPos { None, Head, Body, RightHand, LeftHand, RightFoot, LeftFoot };

  static void Describe(Type<EmoteBehaviourSpawnAccessory>& type);
  void SetPlayer(PlayerBearController& player, uint8_t randomSeed) override;
  void OnDestroy() override;

  void SpawnObject(uint8_t randomSeed);
  /// The bone of `playerMemberAnchor`; null for None or when the bear lacks it.
  Object* GetSpawnParentTransform() const;
  /// The seed picks the same mesh on every client.
  std::shared_ptr<const Mesh> SelectRandomMesh(uint8_t randomSeed) const;

  Ref<Object> accessoryObject;
  Ref<Renderer> accessoryRenderer;
  std::vector<std::shared_ptr<const Mesh>> randomMeshList;
  PlayerMemberPos playerMemberAnchor = PlayerMemberPos::None;
  Vec3 positionOffset{0, 1, 1};
  Vec3 rotationOffset = VEC_ZERO;  // degrees
  float spawnDelay = 0.5f;
  float spawnedObjectScale = 1;
  bool playSpawnAnimation = true;
  bool playDestroyAnimation = true;

 private:
  bool _isSpawned = false;
};

}  // namespace Qel
