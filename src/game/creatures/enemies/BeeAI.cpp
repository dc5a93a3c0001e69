/*
 * Steers a flying enemy through a cycle of hunting, charging and hurrying home. UpdateTarget looks
 * at two flags, charging and returning, and announces each change with a remote call to all
 * clients, so that each sets its own flags, timer and sounds. The velocity and rotation methods
 * then read those flags for pace and turning speed. The turning factor is also driven by a tween,
 * so it should be changed through SetRotationSpeedFactor, which stops the tween first.
 */
#include "game/creatures/enemies/BeeAI.h"

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/world/Type.h"
#include "game/online/sync/NetworkClock.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

constexpr float MAX_CHARGE_DETECTION_ANGLE = 10;
constexpr float CHARGE_TURN_FACTOR = 0.2f;
constexpr float HOMEWARD_TURN_FACTOR = 3;
constexpr float TURN_RECOVERY_TIME = 1.5f;
constexpr float HOMEWARD_PACE = 2;
constexpr float MAX_BANK = 15;
constexpr float LEVELLING_SPEED = 100;  // degrees a second
constexpr float MOVEMENT_MAX_AUDIO_SPEED = 15;
// Tenths of a second between strolls.
constexpr int MIN_STROLL_PAUSE = 15;
// Whole tenths are drawn and then divided by 10, so a draw of 25 is a pause of 2.5 seconds.
constexpr int TOP_STROLL_PAUSE = 40;

}  // namespace

void BeeAI::Describe(Type<BeeAI>& type) {
  type.Extends<EnemyBase>()
      .Field("chargeSpeed", &BeeAI::chargeSpeed)
      .Field("chargeRange", &BeeAI::chargeRange)
      .Field("chargeDuration", &BeeAI::chargeDuration)
      .Field("moveSoundLoopStart", &BeeAI::moveSoundLoopStart)
      .Field("moveSoundLoopStop", &BeeAI::moveSoundLoopStop)
      .Field("moveSoundLoopStopSlowly", &BeeAI::moveSoundLoopStopSlowly)
      .Field("chargeSoundEvent", &BeeAI::chargeSoundEvent)
      .Field("movementSpeedParam", &BeeAI::movementSpeedParam)
      .Field("isChargingParam", &BeeAI::isChargingParam)
      .With(RemoteCall("RpcSetChargeStart", &BeeAI::RpcSetChargeStart))
      .With(RemoteCall("RpcSetChargeEnd", &BeeAI::RpcSetChargeEnd))
      .With(
          RemoteCall("RpcHandleReturnedToStartPosition", &BeeAI::RpcHandleReturnedToStartPosition));
}

void BeeAI::OnDisable() {
  PostSound(moveSoundLoopStop);
  EnemyBase::OnDisable();
}

void BeeAI::OnLateFrame() {
  EnemyBase::OnLateFrame();
  if (!isMoving) return;
  // The ratio of squares makes the sound grow slowly at first: speed 7.5 gives 0.25, and 15 or
  // more gives the full 1.
  const float effort = SqrLength(GetCurrentVelocity()) / Square(MOVEMENT_MAX_AUDIO_SPEED);
  Audio::SetParam(movementSpeedParam, std::min(effort, 1.0f), GetObject());
}

void BeeAI::SetEnemyActive(bool active) {
  EnemyBase::SetEnemyActive(active);
  PostSound(active ? moveSoundLoopStart : moveSoundLoopStop);
}

void BeeAI::KillEnemy() {
  // The base has the same test, but its return would not keep the lines below from running again
  // for a dead bee.
  if (isDead) return;
  EnemyBase::KillEnemy();
  SetCharging(false);
  SetRotationSpeedFactor(1);
  _isReturningToStartPosition = false;
  PostSound(moveSoundLoopStopSlowly);
}

// Deciding

void BeeAI::UpdateTarget() {
  // The three branches exclude each other: no new prey is looked for during a charge or on the way
  // home. Home counts as reached by a squared distance, so a randomMoveRange of 25 means within 5
  // units.
  if (_isCharging) {
    if (_chargeEndTime <= Time::Now()) Rpc(RpcTarget::All, &BeeAI::RpcSetChargeEnd);
  } else if (_isReturningToStartPosition) {
    // Against the plain range on purpose: home is well inside the space that it roams.
    if (SqrDistance(GetPosition(), spawnPosition) < randomMoveRange)
      Rpc(RpcTarget::All, &BeeAI::RpcHandleReturnedToStartPosition);
  } else {
    // The charge is decided on the state as it stands before UpdateTargetPlayer hears of this
    // prey.
    PlayerBearController* prey = TryGetNewPlayerTarget();
    if (prey && IsState(EnemyState::Aggro) && IsLinedUpWith(*prey))
      Rpc(RpcTarget::All, &BeeAI::RpcSetChargeStart);
    UpdateTargetPlayer(prey);
  }
}

// Both tests must pass: with the default range the prey is less than 10 units away, and less than
// 10 degrees off the bee's nose on any side.
bool BeeAI::IsLinedUpWith(const PlayerControllerBase& prey) const {
  const Vec3 toPrey = prey.GetEnemyTargetPosition() - GetPosition();
  return SqrLength(toPrey) < Square(chargeRange) &&
         Angle(GetObject().Forward(), toPrey) < MAX_CHARGE_DETECTION_ANGLE;
}

float BeeAI::GetNextRandomPositionTime() const {
  return Time::Now() + static_cast<float>(Chance().Range(MIN_STROLL_PAUSE, TOP_STROLL_PAUSE)) / 10;
}

Vec3 BeeAI::GetRandomTargetPosition() const {
  const Vec3 point = spawnPosition + Chance().InsideUnitSphere() * randomMoveRange;
  // A blocked point is not drawn again; the bee heads for its spawn point instead.
  return IsWayBlocked(point) ? spawnPosition : point;
}

// Charging

void BeeAI::RpcSetChargeStart() {
  // The call may arrive after the bee has died, and would set the charge that KillEnemy has just
  // cleared.
  if (isDead) return;
  SetCharging(true);
  _chargeEndTime = Time::Now() + chargeDuration;
  SetRotationSpeedFactor(CHARGE_TURN_FACTOR);
  PostSound(chargeSoundEvent);
}

// It forgets its prey but stays angry.
void BeeAI::RpcSetChargeEnd() {
  SetCharging(false);
  // With no player in the target, the spawn position is what it flies to.
  target = {.player = nullptr, .position = spawnPosition};
  _isReturningToStartPosition = true;
  // The turn starts wide, at a fifth of the normal rate, and tightens to three times that rate
  // over 1.5 seconds.
  SetRotationSpeedFactor(CHARGE_TURN_FACTOR);
  _turnRecovery =
      Tweens::Field(*this, _rotationSpeedFactor, HOMEWARD_TURN_FACTOR, TURN_RECOVERY_TIME);
}

void BeeAI::RpcHandleReturnedToStartPosition() {
  _isReturningToStartPosition = false;
  // Also stops the tween if the bee is home before its 1.5 seconds are over.
  SetRotationSpeedFactor(1);
}

void BeeAI::SetCharging(bool isCharging) {
  _isCharging = isCharging;
  animator->SetBool("charge", isCharging);
  Audio::SetParam(isChargingParam, isCharging ? 1 : 0, GetObject());
}

void BeeAI::SetRotationSpeedFactor(float factor) {
  // A tween left running would write over the new factor.
  _turnRecovery.Kill();
  _rotationSpeedFactor = factor;
}

// Flying

Vec3 BeeAI::GetDesiredVelocity() {
  // Returning is tested before Aggro because the bee is still angry on its way home and would
  // otherwise fly at pace 1.
  const float pace = _isReturningToStartPosition  ? HOMEWARD_PACE
                     : IsState(EnemyState::Aggro) ? 1
                                                  : CALM_PACE;
  const float forward = FleeFactor() * pace * PaceWobble(NetworkClock::GetNetworkTime()) *
                        (_isCharging ? chargeSpeed : speed);
  return GetObject().Rotation() * Vec3(0, verticalVelocity, forward);
}

Quat BeeAI::GetDesiredRotation(Quat current) {
  // At rest it keeps its yaw and loses pitch and roll, at 100 degrees a second: a full bank of 15
  // is gone in 0.15 seconds.
  targetRotation = isMoving ? GetFlightRotation() : Euler(0, EulerAngles(current).y, 0);
  const float turnSpeed = isMoving ? rotationSpeed * _rotationSpeedFactor : LEVELLING_SPEED;
  return RotateTowards(current, targetRotation, turnSpeed * Time::STEP);
}

Quat BeeAI::GetFlightRotation() const {
  // The wobble runs on the network clock, so that clients weave the bee alike.
  const Quat heading = LookRotation(GetTargetPosition() - GetPosition()) *
                       Euler(0, HeadingWobble(NetworkClock::GetNetworkTime()), 0);
  // Leans by half the turn still to make: 20 degrees off gives a bank of 10, while 40 would give
  // 20 and is held at 15.
  const float bank = std::min(Angle(heading, GetObject().Rotation()) / 2, MAX_BANK);
  const Quat banked = heading * Euler(0, 0, bank);

  const Vec3 forward = GetObject().Forward();
  const auto wall = _isReturningToStartPosition ? FindWall(forward) : std::nullopt;
  // Adds the angle by which the bee is already off head-on to the wall, so one that meets it 30
  // degrees aslant yaws about 30 further the same way.
  return wall ? banked * Euler(0, SignedAngle(-wall->normal, forward, VEC_UP), 0) : banked;
}

}  // namespace Qel
