/*
 * Runs a boss that charges across its arena in its shell, from wall to wall until its count of
 * bounces runs out, then lies stunned and open to a stomp before the next series.
 * PrepareShellCharge opens a series; the first reachable controller picks each line and sends it,
 * and every client moves its own copy in ShellChargeRoutine. HandleWallHit leads to another charge
 * or to the stun, whose end schedules the next series. What moves is characterRoot, while the
 * boss's own object stays at the arena's centre.
 */
#include "game/creatures/bosses/TurtleBoss.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/world/Type.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/camera/cinematic/CinematicTrigger.h"
#include "game/camera/cinematic/CutsceneAnimationController.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/helpers/FastMath.h"
#include "game/creatures/bosses/DamageFlash.h"
#include "game/online/vote/VoteTrigger.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

constexpr float MIN_DISTANCE = 0.00001f;
constexpr float STOMP_DETECTOR_HEIGHT = 3;
constexpr Vec3 CHARGE_PROBE_LIFT{0, 2.2f, 0};
constexpr float CHARGE_PROBE_RADIUS = 2;
constexpr float CHARGE_PROBE_LENGTH = 200;
constexpr float MIN_CHARGE_LENGTH = 20;  // a bear nearer than this is not worth the charge
constexpr float BOUNCE_LIFT = 3;
constexpr float SMOKE_RATE = 30;
constexpr float ROCK_INTERVAL = 0.25f;
constexpr float ROCK_SPREAD = 0.4f;
constexpr float MIN_ROCK_RADIUS = 15;
constexpr float MAX_ROCK_RADIUS = 30;
constexpr float DEATH_CINEMATIC_DELAY = 4;
// About 2.2 and 4.5 units. The gap between them keeps the camera from flipping back and forth when
// the bear stands near one limit.
constexpr float FIXED_CAMERA_NEAR = 5;  // squared distances
constexpr float FIXED_CAMERA_FAR = 20;
constexpr Vec3 FIXED_CAMERA_LIFT{0, 4, 0};

// Gives zero when the points lie above one another, where there is no direction to normalise.
// Callers allow for it: a charge falls back to the arena's centre, and an ejected bear flies
// straight up.
Vec3 FlatDirection(Vec3 from, Vec3 to) {
  const Vec3 flat = Horizontal(to - from);
  return Length(flat) > MIN_DISTANCE ? Normalized(flat) : VEC_ZERO;
}

}  // namespace

void TurtleBoss::Describe(Type<TurtleBoss>& type) {
  type.Extends<BossBase>()
      .Field("MOVE_SPEED_PER_HEALTH", &TurtleBoss::MOVE_SPEED_PER_HEALTH)
      .Field("BOUNCES_PER_HEALTH", &TurtleBoss::BOUNCES_PER_HEALTH)
      .Field("STUN_DURATION_PER_HEALTH", &TurtleBoss::STUN_DURATION_PER_HEALTH)
      .Field("FALLING_ROCK_COUNT_PER_HEALTH", &TurtleBoss::FALLING_ROCK_COUNT_PER_HEALTH)
      .Field("fallingRocksHolder", &TurtleBoss::fallingRocksHolder, Required)
      .Field("fallingRockTemplate", &TurtleBoss::fallingRockTemplate, Required)
      .Field("damageTrigger", &TurtleBoss::damageTrigger, Required)
      .Field("stompDetector", &TurtleBoss::stompDetector, Required)
      .Field("deadBody", &TurtleBoss::deadBody)
      .Field("bossStartPositionAnchor", &TurtleBoss::bossStartPositionAnchor, Required)
      .Field("arenaCameraBoundsRadius", &TurtleBoss::arenaCameraBoundsRadius)
      .Field("cameraFocusPoint", &TurtleBoss::cameraFocusPoint)
      .Field("stunParticles", &TurtleBoss::stunParticles)
      .Field("slideClouds", &TurtleBoss::slideClouds)
      .Operation("BounceOnBoss", &TurtleBoss::BounceOnBoss)
      .With(RemoteCall("RpcApplyShellCharge", &TurtleBoss::RpcApplyShellCharge))
      .With(RemoteCall("RpcApplyStartStun", &TurtleBoss::RpcApplyStartStun))
      .With(RemoteCall("RpcApplyTurtleState", &TurtleBoss::RpcApplyTurtleState));
}

// The introduction

void TurtleBoss::InitializeBoss() {
  _currentState = TurtleBossState::Inactive;
  // The boss's object must stand at the arena's centre in the scene: this point is the fallback
  // aim of a charge, the base height of the first bounce, the place an ejected bear is thrown
  // toward and the middle of the camera's bounds.
  _arenaCenterPosition = GetObject().Position();
  damageTrigger->GetObject().SetActive(false);
  stompDetector->SetActive(false);
  if (deadBody) deadBody->SetActive(false);
  EnableSmokeParticles(false);
}

void TurtleBoss::ApplyBossRoomEntered() {
  _currentState = TurtleBossState::IntroCutscene;
  hasPlayerEnteredRoom = true;
  SetBossActive(true);
  if (introCutscene) introCutscene->PlayAnimation();
  if (voteTeleporter) Destroy(voteTeleporter->GetObject());
  OnEnteredBossRoomApplied.Raise();
}

void TurtleBoss::BounceOnBoss() {
  if (_hasPlayerBouncedOnBoss || _currentState != TurtleBossState::IntroCutscene) return;
  _hasPlayerBouncedOnBoss = true;
  if (game) {
    for (PlayerBearController* bear : game->GetAlivePlayerCharactersList()) {
      const Vec3 at = bear->GetMotorPosition();
      // The fall is stopped first, so that a bear's earlier speed does not add to the force or
      // take from it.
      bear->StopVelocity();
      bear->SetPosition({at.x, _arenaCenterPosition.y + BOUNCE_LIFT, at.z});
      bear->SetAdditionalForce(BOUNCE_ON_BOSS_ADDITONAL_FORCE);
    }
  }
  if (characterAnimator) characterAnimator->SetTrigger("wakeUp");
}

// A bounce seen on another client may have been missed here, by a hair, and then this client would
// never be ready: it wakes with the others.
void TurtleBoss::OnRemoteMemberReady() {
  if (_hasPlayerBouncedOnBoss || _currentState != TurtleBossState::IntroCutscene) return;
  _hasPlayerBouncedOnBoss = true;
  if (characterAnimator) characterAnimator->SetTrigger("wakeUp");
}

void TurtleBoss::ApplyBossFightStart() {
  JoinBossFight();
  ScheduleShellCharge(START_STUN_ANIM_DURATION);
  characterRoot->SetPosition(bossStartPositionAnchor->Position());
}

// The first series is left to the controller's word, which follows.
void TurtleBoss::JoinBossFight() {
  isBossFightActive = true;
  if (cinematicManager) cinematicManager->EndCinematic();
  SetInvulnerable(true);
  if (cameraManager) cameraManager->SetFocusCamTarget(cameraFocusPoint);
  if (characterAnimator) characterAnimator->SetBool("stun", false);
  OnBossFightStartApplied.Raise();
}

void TurtleBoss::ScheduleShellCharge(float delay) {
  // One series may be pending at a time: a stomp during the rest starts the wait afresh instead of
  // adding a second series. _nextSeriesTime is kept beside the call so that TellNewcomer can work
  // out what is left.
  _nextSeriesCall.Stop();
  _nextSeriesTime = Time::Now() + delay;
  _nextSeriesCall = QELUtils::Invoke(*this, delay, [this] { PrepareShellCharge(); });
}

void TurtleBoss::TellNewcomer(RoomMember& newcomer) {
  const float now = Time::Now();
  // Means seconds since the start in a charge, but seconds left in a stun: a charge begun 3
  // seconds ago sends 3, a stun with 2 to go sends 2. Durations are sent, not times, so the
  // newcomer can count them from its own clock.
  float time = 0;
  if (_currentState == TurtleBossState::ShellCharge) time = now - _shellChargeStartTime;
  if (_stunRoutine.IsRunning()) time = _stunEndTime - now;
  const float restTime = _nextSeriesCall.IsRunning() ? _nextSeriesTime - now : 0;
  Rpc(newcomer, &TurtleBoss::RpcApplyTurtleState, static_cast<int>(_currentState),
      characterRoot->Position(), _chargeTarget, _chargeSpeed, _willCurrentShellChargeHitPillar,
      _remainingWallBounces, std::max(time, 0.0f), std::max(restTime, 0.0f));
}

// The newcomer's copy carries on from where the controller's is, with timers of its own, as if it
// had seen it all; only the rocks of a stun under way do not fall again.
void TurtleBoss::RpcApplyTurtleState(int state, Vec3 position, Vec3 target, float speed,
                                     bool willHitPillar, int remainingWallBounces, float time,
                                     float restTime, const MessageInfo& info) {
  // JoinBossFight must have run here first, or the fight is not active and the state is dropped. A
  // NaN could pass through std::min below into the timers, so times that are not finite are
  // refused.
  if (!IsFromDecider(info) || !isBossFightActive || health <= 0 || !std::isfinite(time) ||
      !std::isfinite(restTime))
    return;
  characterRoot->SetPosition(position);
  _remainingWallBounces = remainingWallBounces;
  switch (static_cast<TurtleBossState>(state)) {
    case TurtleBossState::ShellCharge:
      SetInvulnerable(true);
      RpcApplyShellCharge(position, target, speed, willHitPillar, info);
      // Must follow the call, which sets the start to now on entering the charge; moved back, it
      // keeps the turtle at the speed it had already reached.
      _shellChargeStartTime = Time::Now() - time;
      return;
    case TurtleBossState::Stunned:
      // Still stompable while it rests after the stun, as on every other client.
      _currentState = TurtleBossState::Stunned;
      SetInvulnerable(false);
      if (time > 0) {
        if (characterAnimator) characterAnimator->SetBool("stun", true);
        _stunEndTime = Time::Now() + std::min(time, GetStunDuration());
        _stunRoutine = StartRoutine(StunRoutine(std::min(time, GetStunDuration())));
        return;
      }
      break;
    default: break;
  }
  if (restTime > 0 && !isBossPaused) ScheduleShellCharge(restTime);
}

// Only a stunned turtle may be stomped. The receiver is left standing where the back was, under the
// boss's own object, which never moves, so that it stays still under the bear.
void TurtleBoss::SetInvulnerable(bool invulnerable) {
  BossBase::SetInvulnerable(invulnerable);
  EnableStompDetector(!invulnerable);
}

void TurtleBoss::EnableStompDetector(bool enable) {
  if (enable) {
    stompDetector->SetActive(true);
    stompDetector->SetParent(&GetObject());
    return;
  }
  // While off, the detector travels with the shell. Switching it on leaves it where the turtle
  // then is, so characterRoot must be moved before SetInvulnerable(false).
  stompDetector->SetActive(false);
  stompDetector->SetParent(characterRoot);
  stompDetector->SetLocalPosition(VEC_UP * STOMP_DETECTOR_HEIGHT);
  stompDetector->SetLocalRotation(NO_ROTATION);
}

// Charges

void TurtleBoss::PrepareShellCharge() {
  // Every client refills its own count, though only the first reachable controller acts on it.
  _remainingWallBounces = GetBounceCount();
  SetInvulnerable(true);
  if (IsFirstReachableController()) HandleStartShellCharge();
}

void TurtleBoss::HandleStartShellCharge() {
  const ChargeLine charge = CalculateNewShellChargeParameters();
  Rpc(RpcTarget::All, &TurtleBoss::RpcApplyShellCharge, charge.start, charge.target.target,
      GetMoveSpeed(), charge.target.willHitPillar);
}

TurtleBoss::ChargeLine TurtleBoss::CalculateNewShellChargeParameters() const {
  const Vec3 start = characterRoot->Position();
  return {start, FindShellChargeTarget(PickRandomPlayer(), start)};
}

TurtleBoss::ChargeTarget TurtleBoss::FindShellChargeTarget(const PlayerControllerBase* player,
                                                           Vec3 start) const {
  const Vec3 aim = player ? player->GetMotorPosition() : _arenaCenterPosition;
  const Vec3 direction = FlatDirection(start, aim);
  if (direction == VEC_ZERO) return {_arenaCenterPosition};
  // The sphere starts one unit ahead and 2.2 up, so with a radius of 2 its underside clears the
  // start's height by 0.2. Its distance is then applied from start itself: a hit after 40 ends the
  // charge at 40, one unit short of the sphere's centre at the touch.
  const auto hit =
      Physics::SphereCast(start + CHARGE_PROBE_LIFT + direction, CHARGE_PROBE_RADIUS, direction,
                          CHARGE_PROBE_LENGTH, LayerMask::Of({0}), Triggers::Ignore);
  if (!hit) return {_arenaCenterPosition};
  // The length to the first hit is tested, not the distance to the bear. The second try has no
  // player, so it aims at the centre, takes a short line as it is and cannot recurse again.
  if (player && hit->distance < MIN_CHARGE_LENGTH) return FindShellChargeTarget(nullptr, start);
  return {start + direction * hit->distance, hit->collider->GetObject().HasTag("GuardianBlock")};
}

void TurtleBoss::RpcApplyShellCharge(Vec3 start, Vec3 target, float speed, bool willHitPillar,
                                     const MessageInfo& info) {
  if (!IsFromDecider(info) || health <= 0) return;
  // Entered once for a series: a bounce keeps the start time, so the turtle does not build up its
  // speed again after each wall.
  if (_currentState != TurtleBossState::ShellCharge) EnterShellChargeState();
  // The next charge may arrive before this client's turtle has reached the wall. Its routine is
  // about to be stopped and would never report the hit, so the hit is raised here.
  if (_isRunningChargeRoutine) OnHitWall.Raise(_willCurrentShellChargeHitPillar);
  _shellChargeRoutine.Stop();
  _isRunningChargeRoutine = false;
  _chargeTarget = target;
  _chargeSpeed = speed;
  _shellChargeRoutine = StartRoutine(ShellChargeRoutine(start, target, speed, willHitPillar));
}

Routine TurtleBoss::ShellChargeRoutine(Vec3 start, Vec3 target, float speed, bool willHitPillar) {
  _isRunningChargeRoutine = true;
  _willCurrentShellChargeHitPillar = willHitPillar;
  const float distance = Length(Horizontal(target - start));
  float progress = 0;
  while (progress < 1 - MIN_DISTANCE) {
    // Start and end may meet, with no bear to aim at: then it arrives at once.
    progress = distance <= MIN_DISTANCE
                   ? 1
                   : Clamp01(progress + Time::Delta() * speed * GetSpeedupFactor() / distance);
    characterRoot->SetPosition(start + (target - start) * progress);
    co_await NextFrame();
  }
  // Cleared before HandleWallHit, whose call may come straight back to this client: with the flag
  // still set, the same wall hit would be raised twice.
  _isRunningChargeRoutine = false;
  HandleWallHit(willHitPillar);
}

// A cubic ease over the first half second of a series: 0 at the start, 0.875 after a quarter of a
// second, 1 from half a second on. Travel and spin both use it, so they gather speed together.
float TurtleBoss::GetSpeedupFactor() const {
  const float x = Clamp01(2 * (Time::Now() - _shellChargeStartTime));
  return 1 - (1 - x) * (1 - x) * (1 - x);
}

void TurtleBoss::EnterShellChargeState() {
  _currentState = TurtleBossState::ShellCharge;
  _shellChargeStartTime = Time::Now();
  EnableSmokeParticles(true);
  damageTrigger->GetObject().SetActive(true);
  OnStartShellCharge.Raise();
}

void TurtleBoss::ExitShellChargeState() {
  if (_isRunningChargeRoutine) OnHitWall.Raise(_willCurrentShellChargeHitPillar);
  _shellChargeRoutine.Stop();
  _isRunningChargeRoutine = false;
  damageTrigger->GetObject().SetActive(false);
  EnableSmokeParticles(false);
  OnStopShellCharge.Raise();
}

// A pillar counts as two walls.
void TurtleBoss::HandleWallHit(bool hitPillar) {
  _remainingWallBounces -= hitPillar ? 2 : 1;
  if (IsFirstReachableController()) {
    // From 5, a wall leaves 4, a pillar 2 and another pillar 0, which brings the stun. A pillar
    // with 1 left gives -1, hence the test for more than 0.
    if (_remainingWallBounces > 0) {
      HandleStartShellCharge();
    } else {
      HandleApplyStartStun();
    }
  }
  OnHitWall.Raise(hitPillar);
}

void TurtleBoss::ApplyBossUpdate() {
  if (_currentState == TurtleBossState::ShellCharge) {
    const float turn = Time::Delta() * SHELL_ROTATION_SPEED * GetSpeedupFactor();
    characterRoot->SetRotation(characterRoot->Rotation() * Euler(0, turn, 0));
  }
  PreventCameraSpin();
}

// The stun

void TurtleBoss::HandleApplyStartStun() {
  Rpc(RpcTarget::All, &TurtleBoss::RpcApplyStartStun,
      CompressedVector3{
          NetworkCompressor::CompressVector3InLevelBounds(characterRoot->Position())});
}

void TurtleBoss::RpcApplyStartStun(const CompressedVector3& position, const MessageInfo& info) {
  if (!IsFromDecider(info) || health <= 0) return;
  // Closing the charge first reports a wall that this client had not reached yet. The controller's
  // place is then set before the stomp detector is dropped and the rocks are spread, since both
  // start from characterRoot.
  if (_currentState == TurtleBossState::ShellCharge) ExitShellChargeState();
  _currentState = TurtleBossState::Stunned;
  characterRoot->SetPosition(NetworkCompressor::DecompressVector3InLevelBounds(position.bytes));
  SetInvulnerable(false);
  if (characterAnimator) characterAnimator->SetBool("stun", true);
  damageTrigger->GetObject().SetActive(false);
  SpawnFallingRocks();
  _stunRoutine.Stop();
  _stunEndTime = Time::Now() + GetStunDuration();
  _stunRoutine = StartRoutine(StunRoutine(GetStunDuration()));
}

// Splits the time left into the opening clip and the loop. If a stun took 6 seconds and its
// opening 1, a fresh one would wait 1 and loop for 5, while a newcomer told of 3 would go straight
// into a loop of 3.
Routine TurtleBoss::StunRoutine(float remaining) {
  const float loop = std::min(remaining, GetStunDuration() - START_STUN_ANIM_DURATION);
  if (remaining > loop) co_await Seconds(remaining - loop);
  PlayStunParticle(loop);
  _isStunLoopPlaying = true;
  OnStunLoopStart.Raise();
  co_await Seconds(loop);
  GoBackInShell();
}

void TurtleBoss::GoBackInShell() {
  ExitStun();
  if (characterAnimator) characterAnimator->SetBool("stun", false);
  ScheduleShellCharge(BACK_IN_SHELL_WAIT_DURATION);
}

void TurtleBoss::ExitStun() {
  _stunRoutine.Stop();
  ClearStunParticles();
  RemoveFallingRocks();
  _isStunLoopPlaying = false;
  OnStunLoopStop.Raise();
}

void TurtleBoss::SpawnFallingRocks() {
  RemoveFallingRocks();
  _fallingRocksRoutine = StartRoutine(FallingRocksRoutine());
}

Routine TurtleBoss::FallingRocksRoutine() {
  const int count = GetFallingRockCount();
  const Vec3 turtle = characterRoot->Position();
  const Vec3 players =
      game && !game->GetAlivePlayerCharactersList().empty() ? GetAveragePlayerPosition() : turtle;
  // The rocks fall round the point midway between the turtle and the bears, over a radius that
  // grows with their distance: 50 units give 20, 10 give the least of 15 and 100 the most of 30.
  // With no bear alive, the turtle's own place is the middle.
  Vec3 center = (players + turtle) / 2.0f;
  center.y = fallingRocksHolder->Position().y;
  const float radius =
      Clamp(ROCK_SPREAD * Distance(players, turtle), MIN_ROCK_RADIUS, MAX_ROCK_RADIUS);
  const std::vector<Vec2> points = FastMath::SunflowerDistribution(count);
  for (const Vec2& point : points) {
    co_await Seconds(ROCK_INTERVAL);
    Instantiate(*fallingRockTemplate, center + Vec3{point.x * radius, 0, point.y * radius},
                NO_ROTATION, fallingRocksHolder);
  }
}

void TurtleBoss::RemoveFallingRocks() {
  // The routine goes first, or it would drop more rocks after the clearing. Counting down keeps
  // the indices right even if Destroy takes a child out at once.
  _fallingRocksRoutine.Stop();
  for (int i = fallingRocksHolder->ChildCount() - 1; i >= 0; --i)
    Destroy(fallingRocksHolder->Child(i));
}

// Damage and death

void TurtleBoss::ApplyBossDamaged(int newHealthValue) {
  Log::Info("DMG {}", health);
  health = newHealthValue;
  PlayDamageAnimation();
  EjectLocalPlayer();
  OnBossHealthUpdate.Raise(health);
  GoBackInShell();
}

void TurtleBoss::PlayDamageAnimation() { StartRoutine(FlashDamageColor(mainMaterial)); }

void TurtleBoss::EjectLocalPlayer() {
  // Each client throws its own bear and no other. The push is toward the arena's centre, whichever
  // side of the turtle the bear is on.
  if (!localPlayer) return;
  localPlayer->StopVelocity();
  const Vec3 direction = FlatDirection(localPlayer->GetMotorPosition(), _arenaCenterPosition);
  localPlayer->SetAdditionalForce(
      {direction.x * PLAYER_EJECT_FORCE, PLAYER_EJECT_FORCE, direction.z * PLAYER_EJECT_FORCE},
      0.5f);
}

void TurtleBoss::ApplyBossDead() {
  // Comes before StopAllRoutines, which alone would leave the stun's particles, rocks and loop in
  // place. The death cinematic is scheduled after that stop, out of its reach.
  ExitStun();
  StopAllRoutines();
  _currentState = TurtleBossState::DeathCutscene;
  if (characterAnimator) characterAnimator->SetTrigger("dead");
  if (cameraManager) {
    cameraManager->EnableFixedCamera(false);
    cameraManager->SetFocusCamTarget(nullptr);
  }
  _useFixedCamera = false;
  QELUtils::Invoke(*this, DEATH_CINEMATIC_DELAY, [this] { PlayDeathCinematic(); });
  health = 0;
  OnBossHealthUpdate.Raise(0);
}

void TurtleBoss::ShowBeatenBoss() {
  if (deadBody) deadBody->SetActive(true);
}

void TurtleBoss::PlayDeathCinematic() {
  // The key's place is read from the turtle before the boss is destroyed. deadBody must not be a
  // child of the boss, or it would go with it.
  SpawnKey(characterRoot->Position() + VEC_UP);
  if (cameraManager) {
    cameraManager->EnableFixedCamera(false);
    cameraManager->SetFocusCamTarget(nullptr);
  }
  if (deathCinematic) deathCinematic->TriggerCinematic();
  SetMainColor(COLOR_WHITE);
  if (deadBody) deadBody->SetActive(true);
  Destroy(GetObject());
}

// Pausing while no bear is alive

void TurtleBoss::ApplyPauseBoss() {
  BossBase::ApplyPauseBoss();
  ExitShellChargeState();
  // Stopping the routines alone would leave the stun's loop playing.
  if (_isStunLoopPlaying || _currentState == TurtleBossState::Stunned) ExitStun();
  _currentState = TurtleBossState::Inactive;
  if (characterAnimator) characterAnimator->SetBool("stun", false);
}

void TurtleBoss::ApplyResumeBoss() {
  BossBase::ApplyResumeBoss();
  _currentState = TurtleBossState::Stunned;
  // Moved before PrepareShellCharge, which on the controller reads characterRoot at once as the
  // start of the first line.
  characterRoot->SetPosition(fallingRocksHolder->Position());
  PrepareShellCharge();
  if (cameraManager) cameraManager->SetFocusCamTarget(cameraFocusPoint);
}

// Effects and the camera

void TurtleBoss::EnableSmokeParticles(bool enable) {
  if (!slideClouds) return;
  slideClouds->rate = enable ? SMOKE_RATE : 0;
  if (enable && !slideClouds->IsPlaying()) slideClouds->Play();
}

void TurtleBoss::PlayStunParticle(float duration) {
  if (!stunParticles) return;
  ClearStunParticles();
  stunParticles->duration = duration;
  stunParticles->lifetime = {duration, duration};
  stunParticles->Play();
}

void TurtleBoss::ClearStunParticles() {
  if (!stunParticles) return;
  stunParticles->Clear();
  stunParticles->Stop();
}

// Up close, the player's camera would whirl round with the shell: a still one takes over. It keeps
// its place unless a pillar or the rim comes between it and the bear.
void TurtleBoss::PreventCameraSpin() {
  if (!localPlayer || !cameraManager) return;
  const float distance =
      SqrLength(Horizontal(characterRoot->Position() - localPlayer->GetPosition()));
  if (distance < FIXED_CAMERA_NEAR && !_useFixedCamera) {
    _useFixedCamera = true;
    cameraManager->SetFocusCamTarget(nullptr);
    cameraManager->EnableFixedCamera(true);
    // Chosen once, on the switch: above where the focus camera is, drawn in to the arena's bounds
    // with its height kept. With bounds of 30, a place 40 out moves in to 30.
    Vec3 place = cameraManager->focusCamera->GetObject().Position() + FIXED_CAMERA_LIFT;
    const Vec3 offset = Horizontal(place - _arenaCenterPosition);
    if (Length(offset) > arenaCameraBoundsRadius) {
      const Vec3 bounded = _arenaCenterPosition + Normalized(offset) * arenaCameraBoundsRadius;
      place = {bounded.x, place.y, bounded.z};
    }
    _fixedCameraPlace = place;
  } else if (distance > FIXED_CAMERA_FAR && _useFixedCamera) {
    _useFixedCamera = false;
    cameraManager->SetFocusCamTarget(cameraFocusPoint);
    cameraManager->EnableFixedCamera(false);
  }
  // Worked out each frame from the chosen place, not from the last result, so the camera can go
  // back there once the view is clear.
  if (_useFixedCamera)
    cameraManager->SetFixedCameraPosition(
        cameraManager->playerCameraController->KeepBearInSight(_fixedCameraPlace));
}

}  // namespace Qel
