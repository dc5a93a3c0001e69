// Under water the bear sinks slowly, swims where it faces and strokes upward with jump, for as long
// as its air lasts.
#pragma once

#include "game/player/states/PlayerStateBase.h"

namespace Qel {

class PlayerStateSwimUnderwater : public PlayerStateBase {
 public:
  static constexpr float MAX_OXYGEN_LEVEL = 15;  // seconds

  using PlayerStateBase::PlayerStateBase;

  void OnEnterState(State previousState) override;
  void OnExitState(State nextState) override;
  void UpdateState(float deltaTime) override;
  void UpdateDesiredVelocity(Vec3& velocity, float deltaTime) override;
  void UpdateAdditionalForce(Vec2& force, Vec3& velocity, float deltaTime) override;
  void OnAnimationUpdate() override;

  /// Spends air. Running out hurts once, and buys a little more.
  void UpdateOxygenLevel(float deltaTime);
  /// One step of catching its breath.
  void RefillOxygenLevelUpdate(float deltaTime);
  void RefillOxygenAmount(float amount);

 private:
  void Stroke();
  bool IsBreakingSurface() const;
  void Drown();
  void ShowOxygenLevel() const;

  Ref<WaterController> _waterController;
  float _animatedLookDirection = 0;  // 1 is nose down
  bool _altSwimUpAnimation = false;
  float _oxygenLevel = MAX_OXYGEN_LEVEL;
};

}  // namespace Qel
