// Pieces that swing, wobble or roll. Every client moves them by itself. All but the springs turn
// their object's first child.
#pragma once

#include "game/cosmetics/CosmeticEventHandler.h"

namespace Qel {

/// Cloth that lifts and flutters as its wearer moves.
class CapePhysics : public Component {
 public:
  static void Describe(Type<CapePhysics>& type);
  void OnStart() override { _previousPos = GetObject().Position(); }
  void OnStep() override;

 private:
  bool reverseDirection = false;

  Vec3 _previousPos = VEC_ZERO;
  Vec3 _capeAngle{20, 0, 0};
};

// On a tile nothing moves, so these two make up a motion.

class CapePreview : public Component {
 public:
  void OnFrame() override;
};

class BobbleHeadPreview : public Component {
 public:
  void OnFrame() override;
};

/// A damped spring that tilts the bone that the item hangs on, or another target.
class CosmeticSpringPhysics : public CosmeticEventListener {
 public:
  static void Describe(Type<CosmeticSpringPhysics>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnStart() override;
  void OnStep() override;
  void OnLateFrame() override;

 protected:
  void FindPivotTarget();

  Ref<Object> targetTransform;

 private:
  /// If set, this is what tilts, and the target goes where its first child is.
  Ref<Object> customPivot;
  /// The tilt is then added to the pose that clips give the target.
  bool isAnimatedExternally = false;
  // Stiffness and damping, for one step.
  float k = 0.025f;
  float d = 0.025f;
  bool useLockAxis = false;
  Vec3 lockAxis = VEC_UP;  // multiplies the angles
  Vec3 minAngles{-90, -20, -90};
  Vec3 maxAngles{90, 20, 90};

  Ref<Object> _customPivotTarget;
  Vec3 _previousPos = VEC_ZERO;
  Vec3 _headAngle = VEC_ZERO;
  Vec3 _velocity = VEC_ZERO;  // degrees a step
  Quat _previousRotation = NO_ROTATION;
};

/// The same spring, on Zavori's head.
class CosmeticSpringPhysicsZavori : public CosmeticSpringPhysics {
 public:
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
};

/// Rolls while the local player holds jump, whoever wears it; a preview rolls now and then.
class Dice : public Component {
 public:
  static void Describe(Type<Dice>& type);
  void OnStart() override;
  void OnFrame() override;
  void RandomRotation();

 private:
  Routine PreviewRotate();

  bool preview = false;

  Quat _targetAngle = NO_ROTATION;
};

}  // namespace Qel
