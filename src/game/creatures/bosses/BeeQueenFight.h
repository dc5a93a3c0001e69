// The bee queen of the hive's spiral climb. She hovers on the shaft's axis and attacks the climb in
// turn: she dives onto the platform that the bear is heading for and smashes it, twice, and then
// sweeps a laser across the spiral, following the bear's footing.
#pragma once

#include "engine/world/Layers.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Animator;
class HiveFightCamera;

class BeeQueenFight : public QelBehaviour {
 public:
  static void Describe(Type<BeeQueenFight>& type);

  void StartFight();
  /// Her name on the banner, a second from now.
  void DisplayBossName();
  /// For a bear that touches her.
  void KnockbackPlayer();
  /// Ends the attacks once the one under way is over.
  void PauseBoss();
  void ResumeBoss();

  /// The shaft's axis at the bear's height.
  Vec3 GetCenterPos() const;
  /// Of the platforms that are left, the nearest; 0 when there is none within reach.
  int FindNearestPlatformIndex(Vec3 point) const;
  /// Empty once she has smashed them all.
  Object* GetNeareastPlatform(Vec3 point) const;

  bool IsActivated() const { return activated; }
  int GetAttackCount() const { return attackCount; }
  Object* GetPlatformsHolder() const { return platformsHolder; }
  bool IsLaserOut() const { return laser && laser->IsActiveSelf(); }

  void OnStart() override;
  void OnFrame() override;

 private:
  static constexpr float BOSS_NAME_DELAY = 1;
  static constexpr float TURN_RATE = 4;
  static constexpr float SEARCH_START = 50000;  // squared: farther than this counts as none

  Routine AttackLoop();
  Routine PlatformAttack();
  Routine LaserAttack();
  Routine Move(Vec3 goal, float duration, bool pow);
  void FaceYaw(float yaw);
  void Face(Vec3 point);
  /// The yaw that faces the camera's side of the shaft, turned on by `extra` radians.
  float CameraSideYaw(float extra = 0) const;
  void SetCharge(bool charge);

  Ref<Object> target;
  Quat targetRot = NO_ROTATION;
  Ref<Animator> anim;
  Vec3 startPos = VEC_ZERO;
  Ref<Object> destroyPlatform;
  Ref<Object> targetAnimation;
  bool activated = false;
  bool paused = false;
  int attackCount = 0;
  Ref<HiveFightCamera> fightCameraController;
  Ref<Object> platformsHolder;
  Ref<Object> laser;
  Vec3 laserStartPos = VEC_ZERO;
  LayerMask groundLayerMask = LayerMask::Of({0});
};

}  // namespace Qel
