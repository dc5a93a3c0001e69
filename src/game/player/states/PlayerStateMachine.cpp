/*
 * Owns one object for each state, built once and used again on every entry, so whatever a state
 * remembers lasts until its own hooks reset it. A change of state runs in a fixed order: the old
 * state's exit, the new current type, the motor's switch, then the new state's entry.
 */
#include "game/player/states/PlayerStateMachine.h"

#include "engine/motor/CharacterMotor.h"
#include "game/player/states/action/PlayerStateAttack.h"
#include "game/player/states/action/PlayerStateDive.h"
#include "game/player/states/action/PlayerStateLongJump.h"
#include "game/player/states/action/PlayerStateStomp.h"
#include "game/player/states/basic/PlayerStateGrounded.h"
#include "game/player/states/basic/PlayerStateInAir.h"
#include "game/player/states/basic/PlayerStateInactive.h"
#include "game/player/states/hurt/PlayerStateDamage.h"
#include "game/player/states/hurt/PlayerStateDead.h"
#include "game/player/states/hurt/PlayerStateKnock.h"
#include "game/player/states/special/PlayerStateEmoteLoop.h"
#include "game/player/states/special/PlayerStateFired.h"
#include "game/player/states/special/PlayerStateHiding.h"
#include "game/player/states/special/PlayerStatePropHunt.h"
#include "game/player/states/special/PlayerStateQuicksand.h"
#include "game/player/states/special/PlayerStateVehicle.h"
#include "game/player/states/traversal/PlayerStateClimb.h"
#include "game/player/states/traversal/PlayerStateLedgeGrab.h"
#include "game/player/states/traversal/PlayerStateSwimSurface.h"
#include "game/player/states/traversal/PlayerStateSwimUnderwater.h"
#include "game/player/states/traversal/PlayerStateWall.h"

namespace Qel {

// Fills the slot for the type and returns the same object under its own class, so the named
// members and GetState lead to one state. The reference stays good for as long as the slot is not
// filled again.
template <class State>
State& PlayerStateMachine::AddState(PlayerStateType type) {
  auto& slot = _states[static_cast<int>(type)];
  slot = std::make_unique<State>(*this);
  return static_cast<State&>(*slot);
}

// The states are built while the machine is only partly made, and their base constructor already
// asks it for the parent player. Members are initialized in the order of their declaration, so
// _parentPlayer and _states must be declared before the state references.
PlayerStateMachine::PlayerStateMachine(PlayerBearController& parentPlayer)
    : _parentPlayer(parentPlayer),
      inactiveState(AddState<PlayerStateInactive>(PlayerStateType::Inactive)),
      groundedState(AddState<PlayerStateGrounded>(PlayerStateType::Grounded)),
      inAirState(AddState<PlayerStateInAir>(PlayerStateType::InAir)),
      attackState(AddState<PlayerStateAttack>(PlayerStateType::Attack)),
      longJumpState(AddState<PlayerStateLongJump>(PlayerStateType::LongJump)),
      diveState(AddState<PlayerStateDive>(PlayerStateType::Dive)),
      stompState(AddState<PlayerStateStomp>(PlayerStateType::Stomp)),
      knockState(AddState<PlayerStateKnock>(PlayerStateType::Knock)),
      swimSurfaceState(AddState<PlayerStateSwimSurface>(PlayerStateType::SwimSurface)),
      swimUnderwaterState(AddState<PlayerStateSwimUnderwater>(PlayerStateType::SwimUnderwater)),
      climbState(AddState<PlayerStateClimb>(PlayerStateType::Climb)),
      ledgeGrabState(AddState<PlayerStateLedgeGrab>(PlayerStateType::LedgeGrab)),
      wallSlideState(AddState<PlayerStateWall>(PlayerStateType::WallSlide)),
      vehicleState(AddState<PlayerStateVehicle>(PlayerStateType::Vehicle)),
      firedState(AddState<PlayerStateFired>(PlayerStateType::Fired)),
      damageState(AddState<PlayerStateDamage>(PlayerStateType::Damage)),
      deadState(AddState<PlayerStateDead>(PlayerStateType::Dead)),
      propHuntState(AddState<PlayerStatePropHunt>(PlayerStateType::PropHunt)),
      emoteLoopState(AddState<PlayerStateEmoteLoop>(PlayerStateType::EmoteLoop)),
      hidingState(AddState<PlayerStateHiding>(PlayerStateType::Hiding)),
      quicksandState(AddState<PlayerStateQuicksand>(PlayerStateType::Quicksand)) {}

// Defined here, where the state classes are complete, as deleting them through unique_ptr
// requires.
PlayerStateMachine::~PlayerStateMachine() = default;

void PlayerStateMachine::GoToState(PlayerStateType toState) {
  // This holds for every target, so a change to Dead also has to come while the bear still counts
  // as alive.
  if (!_parentPlayer.IsAlive()) return;
  const PlayerStateType previous = _currentStateType;
  // Leaving would throw away the disguise that was just put on.
  const bool isNewDisguise = toState == PlayerStateType::PropHunt && previous == toState;
  // Other states that are entered again from themselves do run their exit and then their entry.
  if (!isNewDisguise) GetCurrentState().OnExitState(toState);

  // Set before the entry hook, which may itself call GoToState: the inner call then leaves the
  // right state, and its result stands.
  _currentStateType = toState;
  PlayerStateBase& next = GetState(toState);
  if (_parentPlayer.motor->IsEnabled() != next.usePhysics) {
    // A rider is carried off with its capsule off: what it leaves on the way must hear of it once
    // the bear is down again.
    if (toState == PlayerStateType::Vehicle) _parentPlayer.GetCapsule().SwitchOffKeepingContacts();
    // Before OnEnterState, so that the new state finds the motor as its usePhysics asks.
    _parentPlayer.EnableKinematicMotor(next.usePhysics);
  }
  next.OnEnterState(previous);
}

bool PlayerStateMachine::TryGoToState(PlayerStateType toState) {
  if (!GetState(toState).CanEnterState(_currentStateType)) return false;
  GoToState(toState);
  // True means that the state was willing; for a bear that is not alive, GoToState has still
  // changed nothing.
  return true;
}

void PlayerStateMachine::GoToNextAppropriateState() {
  // Water is tested before ground, so a bear that touches the bottom in water deep enough to swim
  // still swims.
  if (swimSurfaceState.IsInSwimmableBounds()) return GoToState(PlayerStateType::SwimSurface);
  GoToState(_parentPlayer.IsGrounded() ? PlayerStateType::Grounded : PlayerStateType::InAir);
}

}  // namespace Qel
