// Floating on a damped spring and paddling about. This state also knows which water the bear is in,
// and so answers for every state whether it is deep enough to swim.
#pragma once

#include "game/player/states/PlayerStateBase.h"

namespace Qel {

class PlayerStateSwimSurface : public PlayerStateBase {
 public:
  static constexpr float SWIM_SPEED = 5;

  using PlayerStateBase::PlayerStateBase;

  void OnEnterState(State previousState) override;
  void OnExitState(State nextState) override;
  void UpdateState(float deltaTime) override;
  void UpdateDesiredVelocity(Vec3& velocity, float deltaTime) override;
  void UpdateAdditionalForce(Vec2& force, Vec3& velocity, float deltaTime) override;
  void OnAnimationUpdate() override;

  bool IsInSwimmableBounds() const;
  void MarkSwimStartTime();
  /// The current's push, which builds up over the first second of a swim.
  Vec3 GetWaterForce();
  /// Lets the current, if there is one, carry a bear that leaves the water a little farther.
  void CarryOutWithCurrent(Vec3 lift);

  /// The water that the bear is in, or null.
  void SetWater(WaterController* water);
  WaterController* GetWater() const { return waterController; }

 private:
  Vec3 GetSwimmingCenterPosition() const;
  float GetPlayerHeightRelativeToSurface() const;
  void MovePlayerToSurface(float surfaceOffset);
  bool ShouldBePlacedUnderwater(State previousState) const;
  float GetSwimDuration() const { return TickTime() - _swimStartTime; }
  float GetParticleHeight() const;
  void Splash(float verticalSpeed) const;
  void JumpOut();
  void DiveUnder();
  void UpdateRipples();

  Ref<WaterController> waterController;
  float _swimStartTime = 0;
  bool _hasSurfaced = false;
  float _nextWaveTime = 0;
  Vec2 _waterFlowForce{0, 0};
};

}  // namespace Qel
