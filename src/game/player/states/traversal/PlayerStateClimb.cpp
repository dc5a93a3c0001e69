/*
 * Moves the bear in the axes of the surface that SetClimbableObject gave it, not in those of the
 * world. Each update tests in turn for a lost surface, the ground, a jump and the top, and most
 * outcomes lead to the in-air state with a push. Leaving stamps the time from which the cooldown
 * runs.
 */
#include "game/player/states/traversal/PlayerStateClimb.h"

#include "engine/motor/CharacterMotor.h"
#include "engine/physics/Physics.h"
#include "game/camera/CameraController.h"
#include "game/core/QELUtils.h"
#include "game/core/helpers/VectorExtensions.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/looks/PlayerSoundController.h"
#include "game/player/states/Framing.h"
#include "game/player/states/basic/PlayerStateGrounded.h"
#include "game/player/states/basic/PlayerStateInAir.h"
#include "game/player/states/traversal/PlayerStateWall.h"
#include "game/world/surfaces/Climbable.h"

namespace Qel {
namespace {

constexpr float CLIMB_SPEED = 4;
constexpr float CLIMB_COOLDOWN = 0.5f;
// Both velocities are in the surface's frame, where +z points into it: the jump goes up and back
// from the wall, the vault up and over the lip.
constexpr Vec3 JUMP_VELOCITY{0, PlayerStateGrounded::NORMAL_JUMP_FORCE, -4};
constexpr Vec3 CLIMB_TOP_VELOCITY{0, 10, 3};
constexpr float CLIMB_TOP_FORCED_DURATION = 0.5f;
constexpr float VERTICAL_PLAYER_OFFSET = 1;  // from the feet to the paws
constexpr float ROOM_ON_TOP = 1;             // both above the lip and beyond it
constexpr float LIFT_OFF_GROUND = 0.1f;
constexpr float DEPTH_AFTER_LEDGE = 0.25f;  // of the feet below the top

}  // namespace

void PlayerStateClimb::SetClimbableObject(Climbable* climbable) {
  _climbableObject = climbable;
  // Null clears the object alone. The old rotation stays, since direction and velocity may still
  // be asked for before the next update drops the bear.
  if (!climbable) return;
  _climbObjectRotation = climbable->GetObject().Rotation();
  _climbObjectTopHeight = climbable->GetTopHeight();
  Sfx().SetClimbMaterial(climbable->GetMaterialClimbableObject());
}

bool PlayerStateClimb::ShouldBeClimbing() const {
  // The time is written on exit, so during a climb the cooldown stays over and just the loss of
  // the object turns this false.
  return _climbableObject && GetTimeSinceLastClimb() > CLIMB_COOLDOWN;
}

bool PlayerStateClimb::IsPlayerAboveClimbTop() const {
  // With the top at 10, this holds once the feet pass 9.
  return _climbObjectTopHeight < Motor().Position().y + VERTICAL_PLAYER_OFFSET;
}

bool PlayerStateClimb::CanClimbOnTop() const {
  // With the top at 10, the ray runs at height 11 from above the bear, 1 forward over the lip. Any
  // hit means there is no room.
  return !Physics::Raycast(WithY(Motor().Position(), _climbObjectTopHeight + ROOM_ON_TOP),
                           _climbObjectRotation * VEC_FORWARD, ROOM_ON_TOP,
                           myPlayer.GetGroundLayers());
}

void PlayerStateClimb::OnEnterState(State previousState) {
  myPlayer.SetAdditionalForce(VEC_ZERO);
  myPlayer.SetRotation(_climbObjectRotation);
  if (CameraController* camera = Framing::CameraOf(myPlayer)) camera->CenterCamera();
  // Starts from the stick as it is now, not from where the last climb left off.
  _smoothClimbDirection = inputController.GetStickDirection();
  if (myPlayer.IsGrounded()) {
    // Without letting go and the small lift, the first update would find the bear grounded and end
    // the climb.
    Motor().ForceUnground();
    Motor().MoveTo(Motor().Position() + VEC_UP * LIFT_OFF_GROUND);
  } else if (previousState == State::LedgeGrab && IsPlayerAboveClimbTop()) {
    // With the top at 10 the feet go to 9.75 and the paws to 10.75, which still counts as above,
    // so the next update can vault.
    Motor().MoveTo(WithY(Motor().Position(), _climbObjectTopHeight - DEPTH_AFTER_LEDGE));
  }
  stateMachine.wallSlideState.ResetLastWallJumpDirection();
  Anim().PlayAnimSmooth("climbing", 0.2f);
}

void PlayerStateClimb::OnExitState(State) {
  stateMachine.inAirState.AllowDoubleJump(true);
  _lastClimbTime = TickTime();
}

void PlayerStateClimb::UpdateState(float) {
  if (!ShouldBeClimbing()) return DropDownFromClimbing();
  if (myPlayer.IsGrounded()) return GoTo(State::Grounded);
  if (inputController.IsJumpInputPressed()) return DoJumpOffWallClimb();
  if (!IsPlayerAboveClimbTop()) return;
  if (CanClimbOnTop()) return DoClimbOnTop();
  // Something blocks the top. The bear slides if a wall will take it, and otherwise goes on
  // climbing.
  if (stateMachine.wallSlideState.CanPlayerAttachToWall()) GoTo(State::WallSlide);
}

void PlayerStateClimb::DropDownFromClimbing() {
  Attack().canAttack = true;
  Anim().PlayAnimSmooth("auto", 0.1f);
  GoTo(State::InAir);
}

void PlayerStateClimb::DoJumpOffWallClimb() {
  Attack().canAttack = false;
  myPlayer.SetAdditionalForce(_climbObjectRotation * JUMP_VELOCITY);
  Sfx().PlayClimbSound();
  Sfx().PlayJumpSound();
  Anim().PlayAnimWithTransition("climb_jump", "auto", 0.5f, 0.1f, 0.1f);
  GoTo(State::InAir);
}

void PlayerStateClimb::DoClimbOnTop() {
  Attack().canAttack = false;
  myPlayer.SetAdditionalForce(_climbObjectRotation * CLIMB_TOP_VELOCITY, CLIMB_TOP_FORCED_DURATION);
  Sfx().PlayClimbSound();
  Sfx().PlayLedgeGrabSound();
  Anim().PlayAnimWithTransition("climb_top", "auto", 0.5f, 0.1f, 0.1f);
  GoTo(State::InAir);
}

void PlayerStateClimb::UpdateDirection(Vec2& direction) {
  direction = ToFlatVector2(_climbObjectRotation * VEC_FORWARD);
}

void PlayerStateClimb::UpdateDesiredVelocity(Vec3& velocity, float deltaTime) {
  QELUtils::SmoothInputDirectionTowardRawDirection(_smoothClimbDirection,
                                                   inputController.GetStickDirection(), deltaTime);
  // Stick x runs across the face and y up it, even where it leans: (0, 0.5) climbs at 2.
  velocity = _climbObjectRotation * Vec3(_smoothClimbDirection * CLIMB_SPEED, 0);
}

void PlayerStateClimb::OnAnimationUpdate() {
  Anim().SetAnimatorSpeedParameter(_smoothClimbDirection.y);
  Anim().SetTurnDirection(_smoothClimbDirection.x);
}

}  // namespace Qel
