// A chute: bears slide through it on their bellies, and the local one is kept facing along its
// path.
#pragma once

#include <unordered_map>

#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class ParticleSystem;
class SplineProjector;

/// Plays its particles while a bear is on the ground.
class GroundCheckVFX : public QelBehaviour {
 public:
  static void Describe(Type<GroundCheckVFX>& type);
  void OnFrame() override;
  void SetPlayer(PlayerBearController& player);

 private:
  Ref<ParticleSystem> vfx;
  Ref<PlayerBearController> myPlayer;
};

class ForcePlayerDiveTrigger : public PlayerTrigger {
 public:
  static void Describe(Type<ForcePlayerDiveTrigger>& type);
  void OnStep() override;
  void OnDestroy() override;

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
  void OnPlayerExit(PlayerControllerBase* exitingPlayer) override;
  void SteerAlongPath(PlayerBearController& bear) const;

  float maxAllowedPlayerAngle = 45;
  Ref<SplineProjector> pathProjector;
  float rotateTowardsSplineSpeed = 90;  // degrees a second
  Ref<GroundCheckVFX> playerSlideFxTemplate;
  bool makePlayerInvulnerable = true;
  float cancelDivingFlipDelay = -1;  // seconds that the dive goes on after the exit

  std::unordered_map<Ref<PlayerBearController>, Ref<Object>> _slideFxPerPlayer;
};

}  // namespace Qel
