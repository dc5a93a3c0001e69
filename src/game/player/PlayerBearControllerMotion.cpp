// How the bear moves: what it does in each physics step, and how it is pushed and placed.
#include "engine/motor/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameLayers.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/helpers/VectorExtensions.h"
#include "game/levels/arcade/ArcadeManager.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/states/PlayerStateBase.h"
#include "game/player/states/basic/PlayerStateInAir.h"
#include "game/player/states/traversal/PlayerStateLedgeGrab.h"
#include "game/player/states/traversal/PlayerStateSwimUnderwater.h"
#include "game/world/surfaces/BouncySurface.h"
#include "game/world/triggers/PlayerDetectors.h"

namespace Qel {
namespace {

using State = PlayerStateType;

constexpr float HONEY_SPEED_FACTOR = 0.2f;
constexpr float HONEY_GRIP_RATE = 3;
constexpr float HONEY_RELEASE_RATE = 6;
constexpr float HONEY_LINGER_TIME = 0.1f;

// The upward part of a unit normal is the cosine of the slope, so ground tilted by less than about
// 5.7 degrees counts as level and does not push.
constexpr float LEVEL_GROUND_NORMAL_Y = 0.995f;
constexpr float MAX_SLOPE_PUSH_ANGLE = 25;
constexpr float GROUND_BODY_LAND_FORCE = 200;
constexpr float GROUND_BODY_STAY_FORCE = 25;
constexpr float RUN_CLOUD_INTENSITY = 15;

}  // namespace

// The step

void PlayerBearController::BeforeMotorUpdate(float deltaTime) {
  PlayerControllerBase::BeforeMotorUpdate(deltaTime);
  _stateMachine->GetCurrentState().UpdateState(deltaTime);
  // Oxygen comes back in the other states; a stomp holds it where it is.
  if (!IsInState(State::SwimUnderwater) && !IsStomping())
    _stateMachine->swimUnderwaterState.RefillOxygenLevelUpdate(deltaTime);
  UpdateHoneySpeedFactor(deltaTime);
  if (IsGrabbingObject() && inputController.IsAttackInputPressed()) SetGrabbedObject(nullptr);
  if (game && GetPosition().y < game->outOfBoundHeight && !IsPlayerDead())
    game->OnPlayerFellOutOfBounds(*this);

  // What is no ground is bounced off.
  const bool hasSettled =
      _lastBounceTime + PlayerStateInAir::BOUNCY_WALK_COOLDOWN < Time::StepTime();
  // Decided anew before each motor update, from the cooldown since the last bounce and the present
  // vertical speed. If either says no, the bouncy layer is no ground for this step.
  SetLayerWalkable(LAYER_BOUNCY,
                   hasSettled && BouncySurface::CanPlayerWalkOnBouncySurfaces(playerVelocity.y));
}

// The state chooses the direction, and the bear turns towards it by at most the rotation speed
// times the step: at 600 degrees a second and 0.02 s that is 12 degrees, so a half turn takes 15
// steps.
void PlayerBearController::UpdateMotorRotation(Quat& currentRotation, float deltaTime) {
  _stateMachine->GetCurrentState().UpdateDirection(_currentDirection);
  if (IsPlayerOnMovingPlatform()) {
    // The motor has turned the bear with the platform; without this it would turn back.
    const float platformTurn = SignedAngle(ToFlatVector2(_previousRotation * VEC_FORWARD),
                                           ToFlatVector2(currentRotation * VEC_FORWARD));
    _currentDirection = Rotate(_currentDirection, platformTurn);
  }
  // A zero direction has no yaw to turn to, so the bear keeps its facing; a rotation speed of zero
  // locks it as well.
  if (!QELUtils::IsNearZero(_rotationSpeed) && !QELUtils::IsNearZero(_currentDirection)) {
    const Quat target = Euler(0, YawOf(ToFlatVector3XZ(_currentDirection)), 0);
    currentRotation = RotateTowards(currentRotation, target, _rotationSpeed * deltaTime);
  }
  // Stored after the bear's own turn, so that the difference measured in the next step holds the
  // platform's turn and not this one.
  _previousRotation = currentRotation;
}

void PlayerBearController::UpdateMotorVelocity(Vec3& currentVelocity, float deltaTime) {
  // Leaves currentVelocity as the motor passed it in.
  if (IsInVehicle() || !IsActive()) return;
  // The first call may change the state.
  _stateMachine->GetCurrentState().UpdateDesiredVelocity(playerVelocity, deltaTime);
  _stateMachine->GetCurrentState().UpdateAdditionalForce(_additionalForce, playerVelocity,
                                                         deltaTime);
  // The force goes into the stored velocity and not just into the motor's, so the state's next
  // UpdateDesiredVelocity starts from a value that already contains it.
  playerVelocity += ToFlatVector3XZ(_additionalForce);
  currentVelocity = playerVelocity;
}

void PlayerBearController::AfterMotorUpdate(float deltaTime) {
  UpdateAnimatorSpeed(deltaTime);
  PlayerControllerBase::AfterMotorUpdate(deltaTime);
}

void PlayerBearController::UpdateAnimatorSpeed(float deltaTime) {
  // Climbing sets the speed itself.
  if (IsInState(State::Climb)) return animController->UpdateRunClouds(0);
  const float speed = _stateMachine->GetCurrentState().GetDesiredAnimatorSpeedParameter(deltaTime);
  animController->SetAnimatorSpeedParameter(speed);
  // Clouds grow with the animator speed, 0.8 giving an intensity of 12, and stop in the air or
  // when inactive.
  animController->UpdateRunClouds(IsActive() && IsGrounded() ? RUN_CLOUD_INTENSITY * speed : 0);
}

// Ground

bool PlayerBearController::IsGrounded() const {
  if (!motor->IsEnabled()) return true;
  // A rising bear is not grounded even if the motor still reports ground, as in the first moments
  // of a launch. The ground object must also still exist.
  return PlayerControllerBase::IsGrounded() && playerVelocity.y < FLOAT_EPSILON &&
         GetGroundObject();
}

void PlayerBearController::OnMotorGroundHit(Collider& collider, Vec3 normal, Vec3 point,
                                            HitStabilityReport& report) {
  PlayerControllerBase::OnMotorGroundHit(collider, normal, point, report);
  UpdateSlopeDirection(normal);
  if (auto* detector = collider.Get<IPlayerCollisionDetector>())
    Guarded(collider, [&] { detector->OnPlayerCollision(); });
  PressOnGround(collider);
}

void PlayerBearController::OnPlayerLeaveGround() {
  PlayerControllerBase::OnPlayerLeaveGround();
  // Slopes are measured on ground hits, which stop in the air; without this the last push would
  // outlast the slope.
  _slopeDirection = VEC_ZERO;
}

void PlayerBearController::UpdateSlopeDirection(Vec3 groundNormal) {
  const bool isSlippery = IsOnIce() || IsDiving() || IsInState(State::Quicksand);
  const bool slides = isSlippery && groundNormal.y < LEVEL_GROUND_NORMAL_Y;
  // The level part of the normal points downhill, and the push grows with the angle up to the cap:
  // a slope of 15 degrees multiplies it by 15, one of 40 by 25.
  _slopeDirection = slides ? Horizontal(groundNormal) *
                                 std::min(Angle(groundNormal, VEC_UP), MAX_SLOPE_PUSH_ANGLE)
                           : VEC_ZERO;
}

void PlayerBearController::PressOnGround(Collider& ground) {
  Rigidbody* body = ground.AttachedBody();
  // Fixed and kinematic ground does not answer to forces.
  if (!body || body->IsKinematic()) return;
  // No ground in the previous update means that the bear has just landed, which presses eight
  // times as hard as standing. The force acts at the bear's position, so standing off centre can
  // tilt the body.
  const float force =
      motor->PreviousGrounding().foundAnyGround ? GROUND_BODY_STAY_FORCE : GROUND_BODY_LAND_FORCE;
  body->AddForceAtPosition(VEC_DOWN * force, GetMotorPosition());
}

bool PlayerBearController::IsInHoney() const {
  // OnTriggerStay renews the time while the bear touches honey, and the linger bridges short gaps
  // between contacts. The initial -INFINITE keeps a new bear out of honey.
  return std::abs(GetTickTime() - _lastHoneyTime) < HONEY_LINGER_TIME;
}

void PlayerBearController::UpdateHoneySpeedFactor(float deltaTime) {
  _honeySpeedFactor = IsInHoney()
                          ? Lerp(_honeySpeedFactor, HONEY_SPEED_FACTOR, HONEY_GRIP_RATE * deltaTime)
                          : Lerp(_honeySpeedFactor, 1, HONEY_RELEASE_RATE * deltaTime);
}

// Motion

void PlayerBearController::SetAdditionalForce(Vec3 newForce) {
  // Replaces the earlier level force. A y near zero leaves grounding and vertical speed alone; any
  // other y overwrites the vertical speed, so 12 gives 12 even to a falling bear.
  _additionalForce = ToFlatVector2(newForce);
  if (QELUtils::IsNearZero(newForce.y)) return;
  SetNotGrounded();
  SetVerticalVelocity(newForce.y);
}

void PlayerBearController::StopVelocity() {
  PlayerControllerBase::StopVelocity();
  _additionalForce = Vec2(0);
  SetGrabbedObject(nullptr);
}

void PlayerBearController::EnableKinematicMotor(bool enable) {
  PlayerControllerBase::EnableKinematicMotor(enable);
  if (isLocalPlayer && QELInput::instance) QELInput::SkipFrame();
}

float PlayerBearController::GetRelativeCameraAngle() const {
  return cameraManager ? EulerAngles(cameraManager->mainCamera->GetObject().Rotation()).y : 0;
}

// Place

void PlayerBearController::SetRotation(Quat newRotation) {
  PlayerControllerBase::SetRotation(newRotation);
  // Without this the next UpdateMotorRotation could turn the bear back to its old direction.
  _currentDirection = Normalized(ToFlatVector2(newRotation * VEC_FORWARD));
  // Keeps a moving platform from taking this jump in rotation for its own turn.
  _previousRotation = newRotation;
}

void PlayerBearController::SetSpawnPoint(const Object& spawnPointTransform) {
  // Inactive would switch the capsule off and lose its volumes: those it leaves must hear of it.
  GetCapsule().SwitchOffKeepingContacts();
  _stateMachine->GoToState(State::Inactive);
  PlayerControllerBase::SetSpawnPoint(spawnPointTransform);
  // Comes after the placing, because the default state depends on where the bear is.
  GoToDefaultState();
}

void PlayerBearController::ResetPosition() {
  PlayerControllerBase::ResetPosition();
  if (const CameraManager* camera = GetOwnCamera()) camera->playerCameraController->GotoStartPos();
  if (ArcadeManager::instance) ArcadeManager::instance->ResetArcadeGames();
}

void PlayerBearController::TeleportPlayer(Vec3 newPosition) {
  GoToDefaultState();
  PlayerControllerBase::TeleportPlayer(newPosition);
}

void PlayerBearController::TeleportAndUpdateTriggers(Vec3 position) {
  // Returns before the bear has moved: the new position holds from the next step, so callers must
  // not rely on it at once.
  StartRoutine(TeleportAfterStep(position));
}

Routine PlayerBearController::TeleportAfterStep(Vec3 position) {
  GetCapsule().SwitchOffKeepingContacts();
  co_await NextStep();
  // Moved while the capsule is still off, so that switching it on touches the volumes of the new
  // place and not those of the old.
  SetPosition(position);
  GetCapsule().SetEnabled(true);
}

void PlayerBearController::OffsetPlayer(Vec3 offset) {
  motor->MoveTo(GetMotorPosition() + offset);
  // The ledge state keeps its own anchor, which must shift by the same offset or it would still
  // mark the old place.
  if (IsInState(State::LedgeGrab)) _stateMachine->ledgeGrabState.OffsetAnchor(offset);
}

}  // namespace Qel
