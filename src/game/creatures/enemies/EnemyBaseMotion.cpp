// How an enemy walks: its answers to its motor.
#include "engine/animation/Animator.h"
#include "engine/motor/CharacterMotor.h"
#include "engine/net/Net.h"
#include "game/core/helpers/FastMath.h"
#include "game/creatures/enemies/EnemyBase.h"
#include "game/online/sync/NetworkClock.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

constexpr float MAX_VERTICAL_VELOCITY = 30;
constexpr float FLIER_GRAVITY = 0.1f;  // and anything less
constexpr float LEDGE_PROBE_DEPTH = 3;
constexpr float WALL_PROBE_LENGTH = 1;
constexpr float STANDING_SQR_SPEED = 0.5f;
constexpr float PACE_WOBBLE = 0.3f;
constexpr float PACE_WOBBLE_RATE = 0.5f;
constexpr float HEADING_WOBBLE = 20;  // degrees

}  // namespace

// Only the controller picks a target, but isMoving is refreshed on every client, because
// UpdateMotorVelocity reads it there.
void EnemyBase::BeforeMotorUpdate(float) {
  if (isDead) return;
  if (Net::IsInRoom() && IsFirstReachableController()) UpdateTarget();
  UpdateMovingAnimation();
}

void EnemyBase::UpdateMovingAnimation() {
  // Height counts too: prey two units straight overhead gives 4 > 1, and it keeps moving.
  SetMoving(SqrDistance(GetPosition(), GetTargetPosition()) > sqrDistanceThresholdToBeNextToTarget);
  animator->SetBool("walk", isMoving);
}

void EnemyBase::SetMoving(bool moving) {
  if (std::exchange(isMoving, moving) != moving) (moving ? OnMoveStart : OnMoveStop).Raise();
}

bool EnemyBase::IsColliderSolidForMotor(Collider& collider) {
  // A dead body no longer collides with players in its own motion, but floor and walls still hold
  // it.
  return !isDead || !collider.GetObject().HasTag("Player");
}

// Velocity

void EnemyBase::UpdateMotorVelocity(Vec3& velocity, float deltaTime) {
  // Gravity comes first since both branches below use verticalVelocity, so a dead or standing
  // enemy falls too.
  ApplyGravity(deltaTime);
  velocity = isMoving && !isDead ? GetDesiredVelocity() : VEC_UP * verticalVelocity;
  _currentVelocity = velocity;
}

void EnemyBase::ApplyGravity(float deltaTime) {
  if (!IsGrounded()) {
    verticalVelocity = std::max(verticalVelocity - gravity * deltaTime, -MAX_VERTICAL_VELOCITY);
    return;
  }
  // Landing clears the fall, but an upward speed set since the last step survives and lifts it off
  // below.
  verticalVelocity = std::max(verticalVelocity, 0.0f);
  // Without this the motor could hold the body to the ground and swallow a jump. A flier is freed
  // every step.
  if (verticalVelocity > TAKE_OFF_SPEED || std::abs(gravity) < FLIER_GRAVITY)
    motor->ForceUnground();
}

Vec3 EnemyBase::GetDesiredVelocity() {
  const Vec3 direction = DirectionToTarget();
  if (avoidFalling && IsGrounded()) {
    const bool canGoOn = HasGroundAhead(direction);
    // Overrules what UpdateMovingAnimation set, so that it does not walk on the spot at an edge.
    // isMoving stays true.
    animator->SetBool("walk", canGoOn);
    if (!canGoOn) return VEC_UP * verticalVelocity;
  }
  const float pace =
      IsState(EnemyState::Aggro) ? PaceWobble(NetworkClock::GetNetworkTime()) : CALM_PACE;
  // At speed 8 a calm enemy that faces its goal moves at 1 * 1 * 0.2 * 8 = 1.6, and at half that
  // with the goal at its side.
  const float forward = FacingFactor(direction) * FleeFactor() * pace * GetMoveSpeed();
  // The push is along its own forward, not straight at the target, so it walks in curves while it
  // turns.
  return GetObject().Rotation() * Vec3(0, verticalVelocity, forward);
}

// The ray begins one unit up and reaches three down, so a drop of more than two units, one unit
// ahead, counts as a ledge.
bool EnemyBase::HasGroundAhead(Vec3 direction) const {
  const Vec3 above = GetPosition() + direction + VEC_UP;
  return Physics::Raycast(above, VEC_DOWN, LEDGE_PROBE_DEPTH, GetGroundLayers()).has_value();
}

Vec3 EnemyBase::DirectionToTarget() const {
  return Normalized(Horizontal(GetTargetPosition() - GetPosition()));
}

float EnemyBase::FacingFactor(Vec3 direction) const {
  return 1 - Angle(direction, GetObject().Forward()) / 180;
}

// The negative sign makes it back away while it goes on facing the bear.
float EnemyBase::FleeFactor() const {
  return target.player && target.player->IsRepellingEnemies() ? -1.0f : 1.0f;
}

float EnemyBase::PaceWobble(float time) const {
  return 1 + PACE_WOBBLE *
                 FastMath::PerlinNoiseAxis(time * PACE_WOBBLE_RATE, static_cast<float>(randomSeed));
}

// Rotation

void EnemyBase::UpdateMotorRotation(Quat& rotation, float) {
  rotation = GetDesiredRotation(rotation);
}

Quat EnemyBase::GetDesiredRotation(Quat current) {
  if (isRotationLocked) return current;
  const float yaw = YawOf(GetTargetPosition() - GetPosition());
  // Wobble and wall steering need a speed above about 0.7, the root of 0.5, with rise and fall
  // included. Slower than that, it faces the target squarely.
  targetRotation =
      SqrLength(_currentVelocity) > STANDING_SQR_SPEED
          ? SteerAlongWalls(Euler(0, yaw + HeadingWobble(NetworkClock::GetNetworkTime()), 0))
          : Euler(0, yaw, 0);
  return RotateTowards(current, targetRotation, rotationSpeed * Time::STEP);
}

// The heading straight into the wall, turned by a quarter, runs along its face. Which quarter
// depends on the side of its current forward on which the wanted heading lies.
Quat EnemyBase::SteerAlongWalls(Quat heading) const {
  const Vec3 ahead = heading * VEC_FORWARD;
  const auto wall = FindWall(ahead);
  if (!wall) return heading;
  const float side = Sign(SignedAngle(GetObject().Forward(), ahead, VEC_UP));
  return LookRotation(-Horizontal(wall->normal)) * Euler(0, -90 * side, 0);
}

std::optional<RaycastHit> EnemyBase::FindWall(Vec3 direction) const {
  return Physics::Raycast(GetPosition() + VEC_UP, direction, WALL_PROBE_LENGTH, GetGroundLayers());
}

float EnemyBase::HeadingWobble(float time) const {
  return HEADING_WOBBLE * FastMath::PerlinNoiseAxis(time, static_cast<float>(randomSeed));
}

// Place

void EnemyBase::SetPosition(Vec3 position) {
  if (motor && motor->IsEnabled()) {
    motor->SetPosition(position);
  } else {
    GetObject().SetPosition(position);
  }
}

void EnemyBase::MoveToPosition(Vec3 position) {
  if (motor && motor->IsEnabled()) {
    motor->MoveTo(position);
  } else {
    GetObject().SetPosition(position);
  }
}

void EnemyBase::ResetPos() {
  SetPosition(spawnPosition);
  // Otherwise it would stroll back to where it last calmed down.
  lastCalmPos = spawnPosition;
}

void EnemyBase::EnablePhysics(bool enable) {
  motor->SetEnabled(enable);
  GetObject().SetLocalScale(VEC_ONE);
  for (Collider* collider : GetObject().GetAll<Collider>()) collider->SetEnabled(enable);
}

bool EnemyBase::IsGrounded() const { return motor->Grounding().isStableOnGround; }

LayerMask EnemyBase::GetGroundLayers() const { return motor->stableGroundLayers; }

MaterialTypeManager::MaterialType EnemyBase::GetGroundMaterial() const {
  const Collider* ground = motor->Grounding().collider;
  return MaterialTypeManager::GetMaterialType(ground ? &ground->GetObject() : nullptr);
}

CompressedVector3 EnemyBase::Compress(Vec3 position) {
  return {NetworkCompressor::CompressVector3InLevelBounds(position)};
}

Vec3 EnemyBase::Decompress(const CompressedVector3& position) {
  return NetworkCompressor::DecompressVector3InLevelBounds(position.bytes);
}

}  // namespace Qel
