/*
 * Holds what the states share: default steering, the wearing down of outside forces, and tests
 * that move on to another state. The TryStart helpers change state at once, so a caller that gets
 * true should do no more work for its old state.
 */
#include "game/player/states/PlayerStateBase.h"

#include "engine/motor/CharacterMotor.h"
#include "engine/physics/Physics.h"
#include "game/core/QELUtils.h"
#include "game/core/helpers/VectorExtensions.h"
#include "game/player/states/basic/PlayerStateInAir.h"
#include "game/player/states/traversal/PlayerStateClimb.h"
#include "game/player/states/traversal/PlayerStateSwimSurface.h"

namespace Qel {
namespace {

constexpr float COUNTER_FORCE_MIN_ANGLE = 90;
constexpr float MIN_ADDITONAL_FORCE = 1;
constexpr float LEDGE_DROP = 0.55f;

}  // namespace

PlayerStateBase::PlayerStateBase(PlayerStateMachine& machine, bool motorRuns)
    : usePhysics(motorRuns),
      stateMachine(machine),
      myPlayer(machine.GetParentPlayer()),
      inputController(myPlayer.inputController) {}

void PlayerStateBase::UpdateDirection(Vec2& direction) {
  const Vec2 steering = myPlayer.GetSmoothedMoveDirection();
  // Without steering the old direction stays, and a zero vector is never normalized.
  if (!QELUtils::IsNearZero(steering)) direction = Normalized(steering);
}

void PlayerStateBase::UpdateAdditionalForce(Vec2& force, Vec3& velocity, float deltaTime) {
  if (QELUtils::IsNearZero(force)) return;
  const float strength = Length(force);
  const Vec2 steering = ToFlatVector2(velocity);
  if (Angle(force, steering) > COUNTER_FORCE_MIN_ANGLE) {
    if (myPlayer.CanCounterAdditionalForce()) {
      velocity = {0, velocity.y, 0};  // the force is still in its mandatory time
    } else {
      // The strength cancels out, so the loss is the steering speed times deltaTime: steering at 5
      // against a force of 10 for 0.02 s leaves 9.9.
      force = Lerp(force, Vec2(0), Length(steering) / strength * deltaTime);
    }
  }
  // The strength was measured before the loss above, so a force that has just sunk below 1 is
  // dropped in the next step.
  if (strength < MIN_ADDITONAL_FORCE) force = Vec2(0);
}

bool PlayerStateBase::TryStartSwimming() const {
  if (!stateMachine.swimSurfaceState.IsInSwimmableBounds()) return false;
  GoTo(State::SwimSurface);
  return true;
}

bool PlayerStateBase::TryStartClimbing() const {
  if (!stateMachine.climbState.ShouldBeClimbing()) return false;
  GoTo(State::Climb);
  return true;
}

bool PlayerStateBase::IsClearAhead(float distance) const {
  return !Physics::Raycast(myPlayer.GetHeadPosition(), Forward(), distance,
                           myPlayer.GetGroundLayers());
}

void PlayerStateBase::FallLimply(Vec3& velocity, float deltaTime) const {
  // Any sideways speed is dropped too, so the bear falls straight down.
  velocity = myPlayer.IsGrounded()
                 ? VEC_ZERO
                 : VEC_UP * (velocity.y - PlayerStateInAir::PLAYER_GRAVITY * deltaTime);
}

void PlayerStateBase::DropOffLedge() const {
  Motor().MoveTo(Motor().Position() + VEC_DOWN * LEDGE_DROP);
}

}  // namespace Qel
