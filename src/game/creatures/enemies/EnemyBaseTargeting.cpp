// Whom an enemy chases, and where it strolls when there is nobody.
#include "engine/base/Random.h"
#include "engine/net/Net.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/helpers/VectorExtensions.h"
#include "game/creatures/enemies/EnemyBase.h"
#include "game/online/sync/NetworkPlayerController.h"

namespace Qel {
namespace {

/// A chase goes on this far beyond the range at which it begins.
constexpr float STOP_AGGRO_RANGE_PADDING = 5;
// The pause between strolls is the time it would take to run this far.
constexpr int MIN_STROLL_PAUSE = 20;
constexpr int TOP_STROLL_PAUSE = 40;

}  // namespace

// The position outlives a chase: once player is cleared, the old strolling point counts again
// until a new one is picked.
Vec3 EnemyTarget::GetTargetPosition() const {
  return player ? player->GetEnemyTargetPosition() : position;
}

// Changes no state by itself: the choice goes out as a remote call, and the state changes in
// RpcUpdatePlayerTarget, here as on the other clients.
void EnemyBase::UpdateTarget() { UpdateTargetPlayer(TryGetNewPlayerTarget()); }

PlayerBearController* EnemyBase::TryGetNewPlayerTarget() {
  PlayerBearController* prey = target.player;
  // The wider range keeps a chase from flickering at the border: with aggroRange 20 a bear at 23
  // is kept, as 23 < 25, but would not be picked afresh. Prey that fails a test can be replaced in
  // the same step.
  const bool keepsPrey = prey && IsPlayerInRange(*prey, Square(GetStopAggroRange())) &&
                         CanSeePlayer(*prey) && IsTargetPlayerValid(*prey);
  return keepsPrey ? prey : TryGetTargetPlayerInAggroRange();
}

// The first in the list, not the nearest.
PlayerBearController* EnemyBase::TryGetTargetPlayerInAggroRange() {
  if (!game) return nullptr;
  for (PlayerBearController* bear : game->GetAlivePlayerCharactersList()) {
    if (IsPlayerInRange(*bear, Square(aggroRange)) && IsTargetPlayerValid(*bear) &&
        CanSeePlayer(*bear))
      return bear;
  }
  return nullptr;
}

void EnemyBase::UpdateTargetPlayer(PlayerBearController* newPlayerTarget) {
  AnnounceTarget(newPlayerTarget);
  // The pause also runs out during a chase, so a stroll can begin as soon as the bear is lost.
  if (!target.player && nextRandomPositionTime < Time::Now()) PickRoamingPoint();
}

void EnemyBase::AnnounceTarget(PlayerBearController* bear) {
  // A bear that has left the room reads as none, but losing it is still news.
  if (Ref(bear) == target.player) return;
  Rpc(RpcTarget::All, &EnemyBase::RpcUpdatePlayerTarget,
      bear ? bear->Get<NetworkPlayerController>() : nullptr);
}

void EnemyBase::RpcUpdatePlayerTarget(NetworkPlayerController* player) {
  // Set before the state, so that whatever the change sets off finds the new target.
  target.player = player ? player->playerController : nullptr;
  if (!target.player) return SetStateUnlessDead(EnemyState::Roaming);

  const RoomMember* preyOwner = player->View().Owner();
  // Just the controller hands itself over, and the prey's client decides from then on.
  if (preyOwner && IsFirstReachableController()) View().TransferOwnership(*preyOwner);
  SetStateUnlessDead(EnemyState::Aggro);
  isWithinActiveRange = true;
}

float EnemyBase::GetStopAggroRange() const { return aggroRange + STOP_AGGRO_RANGE_PADDING; }

bool EnemyBase::IsPlayerInRange(const PlayerControllerBase& player, float sqrRange) const {
  return SqrDistance(player.GetEnemyTargetPosition(), GetPosition()) < sqrRange;
}

bool EnemyBase::IsChasingWithin(float range) const {
  return IsState(EnemyState::Aggro) &&
         SqrDistance(GetPosition(), GetTargetPosition()) < Square(range);
}

bool EnemyBase::IsTargetPlayerValid(const PlayerControllerBase& player) const {
  return !player.IsPlayerDead();
}

// A second range test, to a point one unit above the bear's position, where IsPlayerInRange
// measures to its target position. Prey must pass both.
bool EnemyBase::CanSeePlayer(const PlayerControllerBase& player) const {
  const Vec3 eyePoint = player.GetPosition() + player.GetObject().Up();
  const float range = IsState(EnemyState::Aggro) ? GetStopAggroRange() : aggroRange;
  return SqrDistance(GetPosition(), eyePoint) <= Square(range) && HasSightOf(player, eyePoint);
}

bool EnemyBase::HasSightOf(const PlayerControllerBase& player, Vec3 eyePoint) const {
  if (IsState(EnemyState::Roaming) &&
      Physics::Linecast(GetPosition() + VEC_UP, eyePoint, GetGroundLayers()))
    return false;
  // Only the bear's own client can tell; elsewhere IsLocalPlayer is false and the bear stays
  // visible. One that repels enemies is seen even then.
  const bool isWatchingCinematic = player.IsLocalPlayer() && CinematicManager::IsCinematicRunning();
  return !isWatchingCinematic || player.IsRepellingEnemies();
}

// Roaming

void EnemyBase::PickRoamingPoint() {
  nextRandomPositionTime = GetNextRandomPositionTime();
  // The controller too strolls to the value that went through compression, so all copies share one
  // goal.
  Rpc(RpcTarget::All, &EnemyBase::RpcUpdateRoamingPositionTarget,
      Compress(GetRandomTargetPosition()));
}

void EnemyBase::RpcUpdateRoamingPositionTarget(const CompressedVector3& point) {
  target.position = Decompress(point);
}

float EnemyBase::GetNextRandomPositionTime() const {
  // At speed 8 the pause lies between 20 / 8 = 2.5 and 40 / 8 = 5 seconds. The speed must not be
  // zero.
  return Time::Now() +
         static_cast<float>(Chance().Range(MIN_STROLL_PAUSE, TOP_STROLL_PAUSE)) / speed;
}

Vec3 EnemyBase::GetRandomTargetPosition() const {
  const Vec3 point = lastCalmPos + ToFlatVector3XZ(Chance().InsideUnitCircle()) * randomMoveRange;
  // A blocked point is replaced by its own position, so it stands still until the next pause is
  // over.
  return IsWayBlocked(point) ? GetPosition() : point;
}

bool EnemyBase::IsWayBlocked(Vec3 place) const {
  return Physics::Linecast(GetPosition() + VEC_UP, place + VEC_UP, GetGroundLayers()).has_value();
}

}  // namespace Qel
