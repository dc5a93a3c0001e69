// A ground pound from holding attack in the air: a short hover, the drop, and a rebound that
// becomes a high jump if attack is let go on impact.
#pragma once

#include "game/player/states/PlayerStateBase.h"

namespace Qel {

class PlayerStateStomp : public PlayerStateBase {
 public:
  using PlayerStateBase::PlayerStateBase;

  void OnEnterState(State previousState) override;
  void OnExitState(State nextState) override;
  void UpdateState(float deltaTime) override;
  void UpdateDesiredVelocity(Vec3& velocity, float deltaTime) override;
  void OnPlayerBounceOnSurface() override;

  bool CanPlayerStomp() const;
  float GetTimeSinceLastStompImpact() const { return TickTime() - _lastStompImpactTime; }
  /// Ends the stomp.
  void OnStompImpact();

 private:
  void CancelStomp();
  void CheckForLedgeStomp(float deltaTime);
  void HitWhatIsUnderfoot() const;
  void HitEnemiesAround() const;
  Routine TryStompBoost();
  void DoStompBoost();

  float _stompDuration = 0;
  float _lastStompImpactTime = -INFINITE;
  float _fallingVerticalSpeed = 0;
};

}  // namespace Qel
