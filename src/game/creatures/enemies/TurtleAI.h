// A blow does not kill it at once: it skids away in its shell for a while, bouncing off walls and
// bowling over other enemies.
#pragma once

#include "game/creatures/enemies/EnemyBase.h"

namespace Qel {

class ParticleSystem;
class TrailRenderer;

class TurtleAI : public EnemyBase {
 public:
  static void Describe(Type<TurtleAI>& type);
  void OnStart() override;
  bool IsInShell() const { return isInShell; }

 private:
  void ApplyDamaged(DamageType damageType, Vec3 source) override;
  void KillEnemy() override;
  void Respawn() override;
  void UpdateTarget() override;
  void UpdateMovingAnimation() override;
  Vec3 GetDesiredVelocity() override;
  Quat GetDesiredRotation(Quat current) override;

  void EnterShell(Vec3 source);
  void ShowSlideEffects(bool show);
  void LookForImpact();
  void RpcShellBounce(const CompressedVector3& bouncePosition, Vec2 bounceDirection,
                      float bounceAngleDotProduct);

  float shellSpeed = 10;
  float shellDuration = 5;
  LayerMask shellBounceLayers;
  std::vector<Ref<TrailRenderer>> trails;
  Ref<ParticleSystem> slideClouds;
  AudioEvent moveShellSoundLoopStart;
  AudioEvent moveShellSoundLoopStop;
  AudioEvent bounceSoundEvent;
  AudioParam bounceIntensityParam;

  bool isInShell = false;
  Vec3 shellDir = VEC_ZERO;
  float rotationStartTime = 0;
};

}  // namespace Qel
