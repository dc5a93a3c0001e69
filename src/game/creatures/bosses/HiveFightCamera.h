// The camera of the hive's spiral climb. It rises along a spiral round the queen's shaft, faster
// while the bear climbs ahead of it; a bear that falls well below it is hurt and put back on a
// platform ahead. When it reaches the top, the climb is over.
#pragma once

#include "engine/world/SceneEvent.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class BeeQueenFight;

class HiveFightCamera : public QelBehaviour {
 public:
  static void Describe(Type<HiveFightCamera>& type);

  void StartCircleAnimation();
  void EndCircleAnimation();
  float GetT() const { return _t; }
  float GetLength() const { return length; }
  float GetAcceleration() const { return _acceleration; }

  /// Progress t of the climb, at that radius and that height above the spiral.
  Vec3 SampleSpiralPosition(float t, float circleRadius, float heightOffset) const;
  /// Looking in toward the axis and down.
  Quat SampleCameraRotationOnSpiral(float t, float circleRadius) const;
  static float GetPointDepthOnPlane(Vec3 normal, Vec3 planePos, Vec3 point);
  /// Hurts the bear and puts it back on a platform ahead.
  void RecenterPlayer();

  void OnStart() override;
  void OnFrame() override;

  /// Raised once at the top, unless the bear died on the way.
  SceneEvent<> endAction;

 private:
  static constexpr float SPEED_FREE_DEPTH = 3;  // how far ahead the bear may be at the base speed
  static constexpr float SPEED_PER_DEPTH = 0.5f;
  static constexpr float SPEED_RATE = 4;
  static constexpr float EASED_FIELD_OF_VIEW = 60;
  static constexpr float RECENTER_AHEAD = 5;
  static constexpr float RECENTER_IN = 10;
  static constexpr float RECENTER_ABOVE = 10;

  Routine Climb();
  Routine EaseIn();
  void PlaceTarget();

  float radius = 50;
  float length = 10;  // radians turned over the whole climb
  float height = 20;
  float duration = 120;
  float cameraHeightOffset = 20;
  float cameraLookOffset = -20;
  float damageTriggerOffset = -10;
  float _acceleration = 1;
  float _t = 0;
  Ref<BeeQueenFight> beeQueen;
  Ref<Object> _targetTransform;
  bool _isDoingStartEasing = false;
  Ref<Object> playerStartPoint;
};

}  // namespace Qel
