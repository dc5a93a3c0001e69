// Something that a bear can be doing. In each physics step the bear calls its current state in the
// order of the hooks below; a change of state holds for the rest of that step. A state's routines
// run on the bear. Times are tick times, and directions in the ground plane are (x, z).
#pragma once

#include "game/player/PlayerBearController.h"
#include "game/player/states/PlayerStateMachine.h"

namespace Qel {

class PlayerStateBase {
 public:
  explicit PlayerStateBase(PlayerStateMachine& machine, bool motorRuns = true);
  virtual ~PlayerStateBase() = default;

  /// Only TryGoToState asks.
  virtual bool CanEnterState(PlayerStateType /*previousState*/) const { return true; }
  virtual void OnEnterState(PlayerStateType /*previousState*/) {}
  virtual void OnExitState(PlayerStateType /*nextState*/) {}

  /// Before the motor moves; also while it is off.
  virtual void UpdateState(float /*deltaTime*/) {}
  /// Where the bear should turn to; by default, where the player steers.
  virtual void UpdateDirection(Vec2& direction);
  /// `velocity` is the bear's own, as the last step left it.
  virtual void UpdateDesiredVelocity(Vec3& velocity, float /*deltaTime*/) { velocity = VEC_ZERO; }
  /// The force is added to the velocity afterwards. By default only steering against it wears it
  /// down.
  virtual void UpdateAdditionalForce(Vec2& force, Vec3& velocity, float deltaTime);
  virtual float GetDesiredAnimatorSpeedParameter(float /*deltaTime*/) const { return 0; }

  /// In every frame, after the animator has posed the bones.
  virtual void OnAnimationUpdate() {}
  /// A bouncy surface has thrown the bear back.
  virtual void OnPlayerBounceOnSurface() {}

  /// Whether the motor runs in this state.
  const bool usePhysics;

 protected:
  using State = PlayerStateType;

  PlayerAnimController& Anim() const { return *myPlayer.animController; }
  PlayerSoundController& Sfx() const { return *myPlayer.sfxController; }
  PlayerAttackController& Attack() const { return *myPlayer.attackController; }
  CharacterMotor& Motor() const { return *myPlayer.motor; }
  Vec3 Forward() const { return myPlayer.GetObject().Forward(); }
  float TickTime() const { return myPlayer.GetTickTime(); }
  void GoTo(State state) const { stateMachine.GoToState(state); }

  /// Goes to SwimSurface when the water is deep enough, and says whether it did.
  bool TryStartSwimming() const;
  /// Goes to Climb when there is something to climb, and says whether it did.
  bool TryStartClimbing() const;
  /// No ground or wall within that distance in front of the bear's head.
  bool IsClearAhead(float distance) const;
  /// Drops straight down with no top speed, and lies still on the ground.
  void FallLimply(Vec3& velocity, float deltaTime) const;
  /// Far enough that a hanging bear does not catch the same ledge again.
  void DropOffLedge() const;

  PlayerStateMachine& stateMachine;
  PlayerBearController& myPlayer;
  const PlayerInputController& inputController;
};

}  // namespace Qel
