// One of each of a bear's states, and which of them is current. There is no table of transitions:
// each state tests its own exits, and the bear enters states when the world demands it.
#pragma once

#include <array>
#include <memory>

#include "game/player/PlayerStateType.h"

namespace Qel {

class PlayerBearController;
class PlayerStateAttack;
class PlayerStateBase;
class PlayerStateClimb;
class PlayerStateDamage;
class PlayerStateDead;
class PlayerStateDive;
class PlayerStateEmoteLoop;
class PlayerStateFired;
class PlayerStateGrounded;
class PlayerStateHiding;
class PlayerStateInAir;
class PlayerStateInactive;
class PlayerStateKnock;
class PlayerStateLedgeGrab;
class PlayerStateLongJump;
class PlayerStatePropHunt;
class PlayerStateQuicksand;
class PlayerStateStomp;
class PlayerStateSwimSurface;
class PlayerStateSwimUnderwater;
class PlayerStateVehicle;
class PlayerStateWall;

class PlayerStateMachine {
  // These come first, because making the states below uses them.
  PlayerBearController& _parentPlayer;
  std::array<std::unique_ptr<PlayerStateBase>, PLAYER_STATE_COUNT> _states;
  PlayerStateType _currentStateType = PlayerStateType::Inactive;

 public:
  /// It starts in Inactive, without entering it.
  explicit PlayerStateMachine(PlayerBearController& parentPlayer);
  ~PlayerStateMachine();

  PlayerBearController& GetParentPlayer() const { return _parentPlayer; }
  PlayerStateBase& GetState(PlayerStateType type) const { return *_states[static_cast<int>(type)]; }
  PlayerStateBase& GetCurrentState() const { return GetState(_currentStateType); }
  PlayerStateType GetCurrentStateType() const { return _currentStateType; }
  bool IsCurrentState(PlayerStateType type) const { return _currentStateType == type; }

  /// Going to the current state leaves it and enters it again. A state may call this while it is
  /// being entered or left.
  void GoToState(PlayerStateType toState);
  /// The same, unless that state refuses.
  bool TryGoToState(PlayerStateType toState);
  /// Swimming, standing or falling: whichever suits where the bear is.
  void GoToNextAppropriateState();

  PlayerStateInactive& inactiveState;
  PlayerStateGrounded& groundedState;
  PlayerStateInAir& inAirState;
  PlayerStateAttack& attackState;
  PlayerStateLongJump& longJumpState;
  PlayerStateDive& diveState;
  PlayerStateStomp& stompState;
  PlayerStateKnock& knockState;
  PlayerStateSwimSurface& swimSurfaceState;
  PlayerStateSwimUnderwater& swimUnderwaterState;
  PlayerStateClimb& climbState;
  PlayerStateLedgeGrab& ledgeGrabState;
  PlayerStateWall& wallSlideState;
  PlayerStateVehicle& vehicleState;
  PlayerStateFired& firedState;
  PlayerStateDamage& damageState;
  PlayerStateDead& deadState;
  PlayerStatePropHunt& propHuntState;
  PlayerStateEmoteLoop& emoteLoopState;
  PlayerStateHiding& hidingState;
  PlayerStateQuicksand& quicksandState;

 private:
  template <class State>
  State& AddState(PlayerStateType type);
};

}  // namespace Qel
