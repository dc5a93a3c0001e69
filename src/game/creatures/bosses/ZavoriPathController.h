// The course that the giant Zavori runs in the hive: the bees along its path of platforms, the
// pillars at the top of the sphere with their checkpoints, falls out of the sphere, and the switch
// to the upside-down arena of the last fight.
#pragma once

#include <vector>

#include "game/core/QelBehaviour.h"

namespace Qel {

class PlayerZavoriController;

class ZavoriPathController : public QelBehaviour {
 public:
  static constexpr float PATH_AGGRO_RANGE = 10;
  static constexpr float PILLAR_AGGRO_RANGE = 20;

  static void Describe(Type<ZavoriPathController>& type);

  void SetZavori(PlayerZavoriController& zavori);
  /// When the ride starts: the path's enemies wake.
  void Activate();
  void KillAllEnemiesOnPath();
  void StartPilarPhase(bool pilarPhaseReached);
  void SetCheckpoint(int checkpoint) { _currentCheckpoint = checkpoint; }
  /// Into the arena: world up becomes down.
  void StartBossPhase();
  void SetEnemiesRange(float range);

  bool IsPilarPhase() const { return _pilarPhaseReached; }
  int GetCurrentCheckpoint() const { return _currentCheckpoint; }

  void OnStart() override;
  void OnFrame() override;

 private:
  static constexpr Vec2 CAMERA_AFTER_RETURN{-155, 20};  // yaw, pitch

  void TakeZavoriBack();
  void OnZavoriTeleported();

  Ref<PlayerZavoriController> zavoriController;
  std::vector<Ref<Object>> pilarPhaseCheckpoints;
  int _currentCheckpoint = 0;
  bool _pilarPhaseReached = false;
  float pilarPhaseThresholdRadius = 70;
  float _squaredPilarPhaseThresholdRadius = 4900;
  Vec3 _gravitySourcePosition = VEC_ZERO;
  float hiveSphereRadius = 90;
  float _squaredHiveSphereRadius = 8100;
  Ref<Object> finalPhaseStartPoint;
  Ref<Object> enemyHolder;
};

}  // namespace Qel
