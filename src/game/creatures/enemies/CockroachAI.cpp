/*
 * Roams around a spawn point and sometimes dashes past its prey. UpdateTarget announces the prey
 * and, when the time for a new course has come, picks a roaming point or rolls for a dash. The
 * dash starts and ends through RpcAttackPlayer, which sets the flag and direction on all clients;
 * the steering methods read them, and BeforeMotorUpdate ends the dash on arrival.
 */
#include "game/creatures/enemies/CockroachAI.h"

#include "engine/base/Random.h"
#include "engine/world/Type.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

constexpr float ATTACK_OFFSET_DISTANCE = 5;
// Squared, so arrival means within about 1.7 units.
constexpr float ARRIVAL_SQR_DISTANCE = 3;

}  // namespace

void CockroachAI::Describe(Type<CockroachAI>& type) {
  type.Extends<EnemyBase>()
      .Field("attackChance", &CockroachAI::attackChance)
      .Field("minimumAttackDistance", &CockroachAI::minimumAttackDistance)
      .Field("cookie", &CockroachAI::cookie)
      .Field("cookieProbability", &CockroachAI::cookieProbability)
      .Field("moveSoundLoopStart", &CockroachAI::moveSoundLoopStart)
      .Field("moveSoundLoopStop", &CockroachAI::moveSoundLoopStop)
      .With(RemoteCall("RpcAttackPlayer", &CockroachAI::RpcAttackPlayer));
}

void CockroachAI::OnCreate() {
  EnemyBase::OnCreate();
  sqrDistanceThresholdToBeNextToTarget = ARRIVAL_SQR_DISTANCE;
  OnMoveStart.Subscribe(this, [this] { PostSound(moveSoundLoopStart); });
  OnMoveStop.Subscribe(this, [this] { PostSound(moveSoundLoopStop); });
}

void CockroachAI::RpcSetRandomSeed(int seed) {
  EnemyBase::RpcSetRandomSeed(seed);
  // All clients get the same seed and so agree on who carries the cookie. At 100 the seeds 0, 100,
  // 200 and so on do; at zero or less nobody does, and the test also keeps the remainder from
  // dividing by zero.
  if (cookie) cookie->SetActive(cookieProbability > 0 && seed % cookieProbability == 0);
}

void CockroachAI::HandleRoamingStart() {
  EnemyBase::HandleRoamingStart();
  // Must follow the base call, which sets this to the present position.
  lastCalmPos = spawnPosition;
  isAttacking = false;
}

void CockroachAI::KillEnemy() {
  isAttacking = false;
  if (auto* box = Get<BoxCollider>()) box->SetEnabled(false);
  EnemyBase::KillEnemy();
}

// Any client on which the dash has arrived may call it off.
void CockroachAI::BeforeMotorUpdate(float deltaTime) {
  if (IsDashing() && SqrDistance(GetPosition(), GetDashPoint()) < ARRIVAL_SQR_DISTANCE)
    Rpc(RpcTarget::All, &CockroachAI::RpcAttackPlayer, false);
  EnemyBase::BeforeMotorUpdate(deltaTime);
}

void CockroachAI::UpdateTarget() {
  AnnounceTarget(TryGetNewPlayerTarget());
  // A dash keeps its course even when the time for a new one has passed.
  if (nextRandomPositionTime >= Time::Now() || IsDashing()) return;
  if (!target.player) return PickRoamingPoint();

  // Its prey is never run down from off the screen. Taking prey may also have passed control on.
  if (!HasPrey() || !IsVisibleByCamera() || !IsFirstReachableController()) return;
  if (RollForDash()) {
    Rpc(RpcTarget::All, &CockroachAI::RpcAttackPlayer, true);
  } else {
    PickRoamingPoint();
  }
}

bool CockroachAI::RollForDash() const {
  // The distance is squared: the default 20 asks for prey more than about 4.5 units away.
  return Chance().Range(0, attackChance) == 0 &&
         SqrDistance(GetPosition(), target.GetTargetPosition()) > minimumAttackDistance;
}

void CockroachAI::RpcAttackPlayer(bool attackState) {
  isAttacking = attackState;
  // The direction is fixed at the start. Taken anew each frame, it would flip once the cockroach
  // had passed its prey.
  if (isAttacking) attackDirection = DirectionToTarget();
}

// It guards a place: the range is measured from its spawn point.
bool CockroachAI::CanSeePlayer(const PlayerControllerBase& player) const {
  const Vec3 eyePoint = player.GetPosition() + VEC_UP;
  return SqrDistance(spawnPosition, eyePoint) <= Square(aggroRange) && HasSightOf(player, eyePoint);
}

Vec3 CockroachAI::GetDashPoint() const {
  // For prey at x = 10 and a dash along x, the goal is x = 15. It shifts as the prey moves.
  return target.GetTargetPosition() + attackDirection * ATTACK_OFFSET_DISTANCE;
}

Vec3 CockroachAI::GetTargetPosition() const {
  // Takes its own height for the goal, so that the heading stays level.
  return WithY(IsDashing() ? GetDashPoint() : target.position, GetPosition().y);
}

Vec3 CockroachAI::GetDesiredVelocity() {
  verticalVelocity = 0;
  // Moves along targetRotation, not along the way the body faces at the moment.
  return targetRotation * VEC_FORWARD * FleeFactor() * FacingFactor(DirectionToTarget()) * speed;
}

}  // namespace Qel
