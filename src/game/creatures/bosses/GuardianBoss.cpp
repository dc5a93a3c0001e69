/*
 * Runs the guardian as a state machine that goes from Inactive through the introduction to Moving,
 * and from there into an attack or a stun and back. The controller decides and sends remote calls;
 * each client checks the sender and then plays the same routine. OnStep drives the body by
 * _currentState, so a routine takes over just by changing it. The routines also set the times of
 * the next attacks, which Move hands to TryStartAttack. A hit stops both attack routines, or they
 * would end the stun early by setting Moving.
 */
#include "game/creatures/bosses/GuardianBoss.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/net/Net.h"
#include "engine/net/NetView.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/camera/cinematic/CinematicTrigger.h"
#include "game/camera/cinematic/CutsceneAnimationController.h"
#include "game/core/QELUtils.h"
#include "game/creatures/enemies/EnemyBase.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/online/vote/VoteTrigger.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

using State = GuardianBoss::GuardianBossState;

// Below this length an offset gives no usable direction, and dividing by it is avoided.
constexpr float MIN_DISTANCE = 0.00001f;
constexpr float ACTIVATE_DELAY = 2;  // seconds into the rising before it stirs
constexpr float SHAKE_AMPLITUDE = 1;
constexpr float INTRO_SHAKE_DURATION = 2;
constexpr float WAVE_SHAKE_DURATION = 1.5f;
constexpr float DOWNWARD_PULL = -2;  // keeps the walking body on the floor
constexpr float ATTRACTOR_PULL = 1.5f;
constexpr float START_BONUS_DURATION = 0.5f;  // seconds of double speed after a recovery
constexpr float NEAR_ATTACK_LENGTH = 2.5f;
constexpr float GROUND_ATTACK_WINDUP = 3;
constexpr float GROUND_ATTACK_RECOVERY = 1;
constexpr float WAVE_DISTANCE = 15;  // ahead of the guardian
constexpr float GROUND_AFTER_NEAR = 2;
constexpr float NEAR_AFTER_NEAR = 1;
constexpr float DEATH_DELAY = 1;
constexpr Vec3 RESUME_PLAYER_OFFSET{0, 1, 20};
constexpr Vec3 MINION_RIGHT{10, 0, 8};
constexpr Vec3 MINION_LEFT{-10, 0, 8};
constexpr Vec3 MINION_AHEAD{0, 0, 10};

constexpr int ATTACK_NONE = 0;
constexpr int ATTACK_GROUND = 1;
constexpr int ATTACK_NEAR = 2;

}  // namespace

// RpcSpawnMinion is registered under the name SpawnMinion, which is also the name of the local
// method it calls.
void GuardianBoss::Describe(Type<GuardianBoss>& type) {
  using Self = GuardianBoss;
  type.Extends<BossBase>()
      .Field("ATTACK_SEQUENCE", &Self::ATTACK_SEQUENCE)
      .Field("ROTATION_SPEED", &Self::ROTATION_SPEED)
      .Field("MOVE_SPEED_PER_HEALTH", &Self::MOVE_SPEED_PER_HEALTH)
      .Field("guardianCollider", &Self::guardianCollider, Required)
      .Field("groundAttackTemplate", &Self::groundAttackTemplate, Required)
      .Field("minionTemplate", &Self::minionTemplate, Required)
      .Field("bossAttractors", &Self::bossAttractors)
      .Field("attractorRange", &Self::attractorRange)
      .Field("cameraFocusPoint", &Self::cameraFocusPoint)
      .Operation("HandleTombTriggerActivated", &Self::HandleTombTriggerActivated)
      .Operation("OnIntroCutsceneFinished", &Self::OnIntroCutsceneFinished)
      .With(RemoteCall("RpcApplyBossCutsceneStart", &Self::RpcApplyBossCutsceneStart))
      .With(RemoteCall("RpcApplyNewTargetPlayer", &Self::RpcApplyNewTargetPlayer))
      .With(RemoteCall("RpcApplyStartNearAttack", &Self::RpcApplyStartNearAttack))
      .With(RemoteCall("RpcApplyStartGroundAttack", &Self::RpcApplyStartGroundAttack))
      .With(RemoteCall("SpawnMinion", &Self::RpcSpawnMinion));
}

// The introduction

void GuardianBoss::InitializeBoss() {
  _currentState = State::Inactive;
  _startPosition = GetObject().Position();
  // Squared once here so that the pull can compare squared lengths; a range of 6 becomes 36.
  _attractorRangeSqr = attractorRange * attractorRange;
}

void GuardianBoss::ApplyBossRoomEntered() {
  hasPlayerEnteredRoom = true;
  if (introCinematic) introCinematic->TriggerCinematic();
}

void GuardianBoss::ApplyBossFightStart() {
  if (cinematicManager) cinematicManager->EndCinematic();
}

void GuardianBoss::HandleTombTriggerActivated() {
  if (IsFirstReachableController()) Rpc(RpcTarget::All, &GuardianBoss::RpcApplyBossCutsceneStart);
}

void GuardianBoss::RpcApplyBossCutsceneStart(const MessageInfo& info) {
  // The first call leaves Inactive, so a repeat is dropped. A pause during the fight also sets
  // Inactive, which is why isBossFightActive is tested as well.
  if (!IsFromDecider(info) || _currentState != State::Inactive || health <= 0 || isBossFightActive)
    return;
  StartCutscene();
}

void GuardianBoss::StartCutscene() {
  _currentState = State::IntroCutscene;
  SetBossActive(true);
  QELUtils::Invoke(*this, ACTIVATE_DELAY, [this] {
    if (characterAnimator) characterAnimator->SetBool("activated", true);
  });
  if (introCutscene) {
    introCutscene->PlayAnimation();
    if (cameraManager) cameraManager->ShakeScreen(SHAKE_AMPLITUDE, INTRO_SHAKE_DURATION);
  }
  if (cameraFocusPoint && cameraManager) cameraManager->SetFocusCamTarget(cameraFocusPoint);
  if (voteTeleporter) Destroy(voteTeleporter->GetObject());
  OnEnteredBossRoomApplied.Raise();
}

void GuardianBoss::OnIntroCutsceneFinished() {
  // BeginFight moves the state on to Moving, so a second call, or one on a client that joined
  // during the fight, does nothing.
  if (_currentState != State::IntroCutscene) return;
  BeginFight();
}

void GuardianBoss::BeginFight() {
  isBossFightActive = true;
  _currentState = State::Moving;
  if (cinematicManager) cinematicManager->EndCinematic();
  SetInvulnerable(false);
  // With the default timetable the first wave is due 5 s from now. The near attack has no such
  // wait: its time is still 0, so it may come as soon as a bear is close.
  _nextGroundAttack = Time::Now() + NextSequenceDelay();
  if (IsFirstReachableController()) TargetNearestPlayer();
  OnBossFightStartApplied.Raise();
}

// Whoever comes in during the fight finds it walking, where the stream puts it.
void GuardianBoss::JoinBossFight() {
  SetBossActive(true);
  if (characterAnimator) characterAnimator->SetBool("activated", true);
  if (cameraFocusPoint && cameraManager) cameraManager->SetFocusCamTarget(cameraFocusPoint);
  if (voteTeleporter) Destroy(voteTeleporter->GetObject());
  BeginFight();
}

// Targeting

void GuardianBoss::TargetNearestPlayer() {
  // The attack routines call this on every client, and this check leaves the choice to the
  // controller. A message goes out only when the target changes, including the change from some
  // bear to none.
  if (!IsFirstReachableController()) return;
  PlayerBearController* nearest = PickNearestPlayer(true);
  if (nearest && Ref<PlayerControllerBase>(nearest) == _targetPlayer) return;
  if (!nearest && !_targetPlayer) return;
  Rpc(RpcTarget::All, &GuardianBoss::RpcApplyNewTargetPlayer,
      nearest ? nearest->Get<NetworkPlayerController>() : nullptr);
}

void GuardianBoss::RpcApplyNewTargetPlayer(NetworkPlayerController* player,
                                           const MessageInfo& info) {
  if (!IsFromDecider(info)) return;
  // A null player clears the target. The guardian then stands still, and the controller looks for
  // a bear again on each physics step.
  _targetPlayer = player ? Ref<PlayerControllerBase>(player->playerController.Get()) : nullptr;
}

Quat GuardianBoss::GetTargetRotation() const {
  const Object& self = GetObject();
  if (!_targetPlayer) return self.Rotation();
  const Vec3 offset = _targetPlayer->GetMotorPosition() - self.Position();
  // Yaw measured from the +z axis, ignoring height: a bear at offset (5, 0, 5) gives 45 degrees,
  // and one at (10, 0, 0) gives 90.
  return Euler(0, std::atan2(offset.x, offset.z) * RAD_TO_DEG, 0);
}

float GuardianBoss::GetMoveSpeedWithBonus() const {
  // Recover sets _startMoveTime; a recovery at 100 s doubles the speed until 100.5 s. The initial
  // -1 keeps the bonus off when the fight begins.
  const bool bonus = Time::Now() < _startMoveTime + START_BONUS_DURATION;
  return GetBaseMoveSpeed() * (bonus ? 2.0f : 1.0f);
}

// Each physics step

void GuardianBoss::OnStep() {
  if (IsFirstReachableController() && !_targetPlayer && isBossFightActive) TargetNearestPlayer();
  if (_currentState == State::Moving && _targetPlayer && !isBossPaused) return Move();
  // Past this point the guardian must stand: it is attacking, stunned, paused or without a target.
  // An inactive or kinematic body is left alone.
  if (_currentState == State::Inactive || !bossRigidbody || bossRigidbody->IsKinematic()) return;
  bossRigidbody->SetVelocity(VEC_ZERO);
  // During the near attack it faces the bear at once, without the turning limit that applies while
  // it walks.
  if (_currentState == State::NearAttack) GetObject().SetRotation(GetTargetRotation());
}

void GuardianBoss::Move() {
  // At 80 degrees a second, a step of 0.02 s turns it by at most 1.6 degrees, so a bear can outrun
  // its turning.
  const Quat rotation =
      RotateTowards(GetObject().Rotation(), GetTargetRotation(), ROTATION_SPEED * Time::Delta());
  if (bossRigidbody) bossRigidbody->SetRotation(rotation);
  _moveDirection = rotation * Vec3{0, DOWNWARD_PULL, GetMoveSpeedWithBonus()};
  // Adds to _moveDirection, so it must come after the walking velocity is set and before that is
  // handed to the body.
  PullBossTowardAttractors();
  if (bossRigidbody) bossRigidbody->SetVelocity(_moveDirection);
  if (IsFirstReachableController()) TryStartAttack(_nextNearAttack, _nextGroundAttack);
  // Each client pushes only its own bear. The limit is a squared distance: 40 is about 6.3 units.
  if (localPlayer && SqrLength(localPlayer->GetMotorPosition() - GetObject().Position()) <
                         PLAYER_TO_NEAR_SQR_DISTANCE)
    KnockbackPlayer(*localPlayer, KNOCKBACK_FORCE);
}

// At most one attractor pulls: the first in the list that is near enough.
void GuardianBoss::PullBossTowardAttractors() {
  const Vec3 here = GetObject().Position();
  for (const Ref<Object>& attractor : bossAttractors) {
    if (!attractor) continue;
    const Vec3 offset = Horizontal(attractor->Position() - here);
    // Only the level distance counts, so an attractor high above the floor can still pull.
    if (SqrLength(offset) >= _attractorRangeSqr) continue;
    const float length = Length(offset);
    // The pull has the same strength at any distance: an offset of (3, 0, 4) has length 5 and adds
    // (0.9, 0, 1.2).
    if (length > MIN_DISTANCE) _moveDirection += offset / length * ATTRACTOR_PULL;
    return;
  }
}

// Attacks

void GuardianBoss::TryStartAttack(float nextNearAttackTime, float nextGroundAttackTime) {
  const Vec3 target = _targetPlayer ? _targetPlayer->GetMotorPosition() : VEC_ZERO;
  const float now = Time::Now();
  // The squared limit of 200 is about 14.1 units. When both attacks are due the near one wins, but
  // a close bear can still draw a wave while the near attack is waiting.
  if (SqrLength(target - characterRoot->Position()) < NEAR_ATTACK_SQR_DISTANCE_THRESHOLD &&
      nextNearAttackTime < now) {
    Rpc(RpcTarget::All, &GuardianBoss::RpcApplyStartNearAttack);
  } else if (nextGroundAttackTime < now) {
    Rpc(RpcTarget::All, &GuardianBoss::RpcApplyStartGroundAttack);
  }
}

void GuardianBoss::RpcApplyStartNearAttack(const MessageInfo& info) {
  // Drops a start that arrives before the fight is on or after the last hit.
  if (!IsFromDecider(info) || !isBossFightActive || health <= 0) return;
  _nearAttackRoutine.Stop();
  _nearAttackRoutine = StartRoutine(NearAttackRoutine());
}

void GuardianBoss::RpcApplyStartGroundAttack(const MessageInfo& info) {
  if (!IsFromDecider(info) || !isBossFightActive || health <= 0) return;
  _groundAttackRoutine.Stop();
  _groundAttackRoutine = StartRoutine(GroundAttackRoutine());
}

Routine GuardianBoss::NearAttackRoutine() {
  // A start that arrives during a stun or the other attack ends here and changes nothing.
  if (_currentState != State::Moving) co_return;
  _currentState = State::NearAttack;
  if (characterAnimator) characterAnimator->SetInteger("attack", ATTACK_NEAR);
  co_await Seconds(NEAR_ATTACK_LENGTH);
  _currentState = State::Moving;
  if (characterAnimator) characterAnimator->SetInteger("attack", ATTACK_NONE);
  // A swing that ends at 50 s allows the next one after 51 s and a wave after 52 s. This replaces
  // the time from the timetable but leaves _sequenceIndex where it was.
  _nextGroundAttack = Time::Now() + GROUND_AFTER_NEAR;
  _nextNearAttack = Time::Now() + NEAR_AFTER_NEAR;
  TargetNearestPlayer();
}

Routine GuardianBoss::GroundAttackRoutine() {
  if (_currentState != State::Moving) co_return;
  _currentState = State::GroundAttack;
  if (characterAnimator) characterAnimator->SetInteger("attack", ATTACK_GROUND);
  co_await Seconds(GROUND_ATTACK_WINDUP);
  if (cameraManager) cameraManager->ShakeScreen(SHAKE_AMPLITUDE, WAVE_SHAKE_DURATION);
  const Object& self = GetObject();
  // OnStep doesn't turn the guardian in this state, so the wave lands along its present facing.
  // The reference is kept so that a death or a pause can remove the wave.
  _groundAttackInstance = &Instantiate(
      *groundAttackTemplate, self.Position() + self.Forward() * WAVE_DISTANCE, NO_ROTATION);
  co_await Seconds(GROUND_ATTACK_RECOVERY);
  _currentState = State::Moving;
  if (characterAnimator) characterAnimator->SetInteger("attack", ATTACK_NONE);
  // Moves on only when the attack runs to its end, and wraps from the last entry to the first. An
  // attack cut short by a hit leaves the index alone, so Recover waits the same delay again.
  _sequenceIndex = (_sequenceIndex + 1) % static_cast<int>(ATTACK_SEQUENCE.size());
  _nextGroundAttack = Time::Now() + NextSequenceDelay();
  TargetNearestPlayer();
}

float GuardianBoss::NextSequenceDelay() const { return ATTACK_SEQUENCE[_sequenceIndex]; }

// Damage

void GuardianBoss::OnTriggerEnterNonPlayer(Collider& enteringCollider) {
  // A block that touches the guardian while it is stunned does not count as another hit.
  if (!enteringCollider.GetObject().HasTag("GuardianBlock") || _currentState == State::Stunned)
    return;
  RpcDamageBoss();
}

void GuardianBoss::ApplyBossDamaged(int newHealthValue) {
  health = newHealthValue;
  _currentState = State::Stunned;
  // Stays off until Recover or a resume turns it on again.
  guardianCollider->SetEnabled(false);
  if (characterAnimator) {
    characterAnimator->SetInteger("attack", ATTACK_NONE);
    characterAnimator->SetTrigger("hit");
  }
  SnapToNearestAttractor();
  // Comes after the snap, because the angle is measured from where the guardian now stands.
  GetObject().SetRotation(GetTargetRotation());
  // Both routines end by setting Moving, so a running one would cut the stun short.
  _nearAttackRoutine.Stop();
  _groundAttackRoutine.Stop();
  QELUtils::Invoke(*this, STUN_DURATION, [this] { Recover(); });
  OnBossHealthUpdate.Raise(health);
}

void GuardianBoss::SnapToNearestAttractor() {
  const Vec3 here = GetObject().Position();
  const Object* nearest = nullptr;
  float best = 0;
  for (const Ref<Object>& attractor : bossAttractors) {
    if (!attractor) continue;
    // Squared distance is enough to compare. Unlike the pull, this has no range limit and counts
    // height.
    const float distance = SqrLength(attractor->Position() - here);
    if (!nearest || distance < best) {
      nearest = attractor;
      best = distance;
    }
  }
  if (!nearest) return;
  // Goes only half the way: from (0, 0, 0) with the nearest attractor at (8, 0, 4), it ends at (4,
  // 0, 2).
  const Vec3 halfway = (here + nearest->Position()) / 2.0f;
  if (bossRigidbody) bossRigidbody->SetPosition(halfway);
  GetObject().SetPosition(halfway);
}

void GuardianBoss::Recover() {
  _currentState = State::Moving;
  _startMoveTime = Time::Now();
  _nextGroundAttack = Time::Now() + NextSequenceDelay();
  guardianCollider->SetEnabled(true);
  // Only the controller sends minions, two after a hit and a third when one health is left; the
  // other clients get them by remote call.
  if (IsFirstReachableController()) {
    SendMinion(MINION_RIGHT);
    SendMinion(MINION_LEFT);
    if (health == 1) SendMinion(MINION_AHEAD);
    TargetNearestPlayer();
  }
  SetInvulnerable(false);
}

void GuardianBoss::SendMinion(Vec3 offset) {
  const int id = _minionSpawnIndex++;
  Rpc(RpcTarget::All, &GuardianBoss::RpcSpawnMinion, offset, id);
}

// A minion's view must be numbered before it wakes, for its first words, its seed, go out under
// that number; and a number already taken would give two objects one identity.
void GuardianBoss::RpcSpawnMinion(Vec3 offset, int viewID, const MessageInfo& info) {
  // An infinite or NaN offset would give the minion a position that can't be used.
  if (!IsFromDecider(info) || health <= 0 || !std::isfinite(offset.x) || !std::isfinite(offset.y) ||
      !std::isfinite(offset.z))
    return;
  // Numbers matter only in a room: 1999 is still accepted there, 2000 is not.
  if (Net::IsInRoom() &&
      (viewID < FIRST_MINION_ID || viewID > LAST_MINION_ID || Net::FindView(viewID)))
    return;
  // Every client keeps its counter past the highest number seen, so a new controller goes on from
  // there: after 1001 the next is 1002.
  _minionSpawnIndex = std::max(_minionSpawnIndex, viewID + 1);
  SpawnMinion(offset, viewID);
}

void GuardianBoss::SpawnMinion(Vec3 offset, int viewID) {
  // The offset turns with the direction to the target. With the bear toward +x, the offset (10, 0,
  // 8) becomes (8, 0, -10).
  const Quat rotation = GetTargetRotation();
  EnemyBase& minion =
      Instantiate(*minionTemplate, GetObject().Position() + rotation * offset, rotation);
  Object& object = minion.GetObject();
  minion.SetAggroRange(SPAWNED_MINION_AGGRO_RANGE);
  // The guardian's plain walking speed at this moment, without the short bonus after a recovery.
  minion.speed = GetBaseMoveSpeed();
  minion.respawnDelay = 0;
  if (Net::IsInRoom()) {
    // The search includes inactive objects, since the minion is switched on only after this.
    if (NetView* view = object.GetInChildren<NetView>(Inactive::Include)) view->SetId(viewID);
  }
  object.SetActive(true);
}

void GuardianBoss::ApplyBossDead() {
  _currentState = State::Stunned;
  DestroyGroundAttack();
  // Shields the local bear for the second until FinishDeath lifts it again.
  if (localPlayer) localPlayer->SetInvulnerable(true);
  // A kinematic body makes OnStep return early, so nothing sets its velocity during the delay.
  if (bossRigidbody) bossRigidbody->SetKinematic(true);
  if (characterAnimator) characterAnimator->SetTrigger("hit");
  _nearAttackRoutine.Stop();
  _groundAttackRoutine.Stop();
  health = 0;
  OnBossHealthUpdate.Raise(0);
  QELUtils::Invoke(*this, DEATH_DELAY, [this] { FinishDeath(); });
}

// The key's position is read from the guardian, so destroying it comes last.
void GuardianBoss::FinishDeath() {
  _currentState = State::DeathCutscene;
  if (cameraManager) cameraManager->SetFocusCamTarget(nullptr);
  if (deathCinematic) deathCinematic->TriggerCinematic();
  SpawnKey(GetObject().Position() + VEC_UP);
  if (localPlayer) localPlayer->SetInvulnerable(false);
  Destroy(GetObject());
}

void GuardianBoss::DestroyGroundAttack() {
  // The wave also removes itself when its lifespan is over, so there may be nothing left to
  // destroy.
  if (_groundAttackInstance) Destroy(*_groundAttackInstance);
  _groundAttackInstance = nullptr;
}

// Pausing while no bear is alive

void GuardianBoss::ApplyPauseBoss() {
  BossBase::ApplyPauseBoss();
  if (!isBossFightActive) return;
  // Inactive stops OnStep from walking, turning or attacking until the resume.
  _currentState = State::Inactive;
  if (characterAnimator) characterAnimator->SetInteger("attack", ATTACK_NONE);
  DestroyGroundAttack();
}

// A pause cancels whatever was pending, a stun's recovery among it: the body comes back solid and
// open to blows, or it would stay out of reach for the rest of the fight.
void GuardianBoss::ApplyResumeBoss() {
  BossBase::ApplyResumeBoss();
  if (!isBossFightActive) return;
  _currentState = State::Moving;
  // The timetable keeps its place, but the whole delay is counted again from now.
  _nextGroundAttack = Time::Now() + NextSequenceDelay();
  guardianCollider->SetEnabled(true);
  SetInvulnerable(false);
  if (bossRigidbody) {
    bossRigidbody->SetPosition(_startPosition);
    bossRigidbody->SetRotation(NO_ROTATION);
  }
  GetObject().SetPosition(_startPosition);
  GetObject().SetRotation(NO_ROTATION);
  // Each client moves its own bear, to a spot ahead of the guardian, which now faces +z. The
  // squared distance from the start position is 401, beyond the near attack's limit of 200.
  if (localPlayer) localPlayer->SetPosition(_startPosition + RESUME_PLAYER_OFFSET);
  if (cameraFocusPoint && cameraManager) cameraManager->SetFocusCamTarget(cameraFocusPoint);
}

// The owner's word on where it stands.
void GuardianBoss::OnSerializeNetworkView(NetStream& stream, const MessageInfo&) {
  if (stream.IsWriting()) return stream.Write(GetObject().Position());
  // Reads exactly what the owner writes, one Vec3; both sides must change together. A position
  // that isn't finite is dropped, and the guardian stays where it was.
  const Vec3 position = stream.Read<Vec3>();
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
    return;
  if (bossRigidbody) bossRigidbody->SetPosition(position);
  GetObject().SetPosition(position);
}

// The shock wave

void GuardianGroundAttack::Describe(Type<GuardianGroundAttack>& type) {
  using Self = GuardianGroundAttack;
  type.Field("attackCollider", &Self::attackCollider, Required)
      .Field("colliderHeight", &Self::colliderHeight)
      .Field("colliderBorderThickness", &Self::colliderBorderThickness)
      .Field("startRadius", &Self::startRadius)
      .Field("radiusExpansionSpeed", &Self::radiusExpansionSpeed)
      .Field("lifespan", &Self::lifespan);
}

void GuardianGroundAttack::OnStart() {
  _radius = startRadius;
  attackCollider->SetRadius(_radius);
  // With the default values the ring grows from 2 to about 102 units in its 5 s.
  Destroy(GetObject(), lifespan);
}

void GuardianGroundAttack::OnStep() {
  _radius += radiusExpansionSpeed * Time::Delta();
  attackCollider->SetRadius(_radius);
  if (!localPlayer) return;
  const Vec3 center = GetObject().Position();
  const Vec3 bear = localPlayer->GetMotorPosition();
  // The collider is a full sphere, so it is switched off while the bear is within the inner edge.
  // At radius 12 and thickness 2 that edge is at 10: a bear 9 away is spared, one 10 away is not.
  const bool outsideInnerEdge = Distance(bear, center) >= _radius - colliderBorderThickness;
  // With a height of 2, a bear 2.5 above the centre lets the wave pass below it.
  const bool lowEnough = bear.y - center.y <= colliderHeight;
  // Decided on each client for its own bear, and again on every step, so a bear that lands in the
  // ring can still be touched.
  attackCollider->SetEnabled(outsideInnerEdge && lowEnough);
}

}  // namespace Qel
