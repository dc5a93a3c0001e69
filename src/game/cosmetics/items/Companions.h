// Items that leave the bear and keep it company: a balloon, a pet and a cloud. Every client moves
// them by itself. On a tile they stay where they are.
#pragma once

#include "game/cosmetics/CosmeticEventHandler.h"

namespace Qel {

class Animator;
class Rigidbody;

/// Lifts a body that a joint ties to the item.
class BalloonPhysics : public CosmeticEventListenerExternalChild {
 public:
  static void Describe(Type<BalloonPhysics>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnStep() override;

 private:
  Ref<Rigidbody> balloon;
  float floatForce = 25;  // times the step's length, it is the upward acceleration

  bool _isPlayer = false;
};

class PetFollower : public CosmeticEventListenerExternalChild {
 public:
  static void Describe(Type<PetFollower>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnLateFrame() override;

 private:
  /// Where it shows: on the ground and hopping, while the player is on the ground too.
  Vec3 Trot(const PlayerBearController& player);

  Ref<Object> petTransform;
  Ref<Animator> petAnimator;  // takes "grounded" and "running"
  float jumpHeight = 0.5f;
  float jumpSpeed = 6;

  Ref<BearCosmetics> _myBear;
  Vec3 _petPosition = VEC_ZERO;
  float _animTime = 0;
};

/// Its first child hovers over the wearer.
class CloudHat : public CosmeticEventListenerExternalChild {
 public:
  static void Describe(Type<CloudHat>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnLateFrame() override;

 private:
  float verticalOffset = 3;
  float rotationSpeed = 15;  // degrees a second

  Ref<Object> _cloud;
  Ref<Object> _anchor;
  float _yaw = 0;
};

}  // namespace Qel
