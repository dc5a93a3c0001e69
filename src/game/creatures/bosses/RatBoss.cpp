/*
 * Runs a boss fight as a state machine that every client plays out for itself, while remote calls
 * from one deciding client say when the introduction starts, whom the rat faces and which attack
 * comes next. From Waiting, ApplyBossUpdate sends the next entry of the attack cycle, the call
 * starts a routine on each client, and FinishAttack steps the cycle and returns to Waiting.
 * Turning is shared: routines set _targetRotation, _rotationSpeed and _rotateTowardsPlayer, and
 * ApplyBossUpdate carries the turn out. Only the end of a head slam leaves the rat open to damage.
 * ClearAttack undoes what an interrupted attack left switched on.
 */
#include "game/creatures/bosses/RatBoss.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/camera/cinematic/CinematicTrigger.h"
#include "game/camera/cinematic/CutsceneAnimationController.h"
#include "game/core/QELUtils.h"
#include "game/core/helpers/FastMath.h"
#include "game/creatures/bosses/DamageFlash.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/online/vote/VoteTrigger.h"
#include "game/player/PlayerBearController.h"
#include "game/player/travel/TeleportTrigger.h"

namespace Qel {
namespace {

using State = RatBoss::RatBossState;

constexpr float BOSS_NAME_DELAY = 2;  // seconds into the introduction
constexpr float SLAM_SHAKE_AMPLITUDE = 0.8f;
constexpr float SLAM_SHAKE_DURATION = 1;
constexpr float SLAM_LEAD = 1.5f;  // seconds ahead of its target that a slam aims
// Degrees a second, less an amount for each point of health left, so the rat sweeps faster as it
// weakens. The same holds for the spin below.
constexpr float STOMP_BASE_SPEED = 30, STOMP_SPEED_PER_HEALTH = 5;
constexpr float SPIN_BASE_SPEED = 260, SPIN_SPEED_PER_HEALTH = 20;
constexpr float MIN_TURN_SPEED = 1;  // at or below which it does not turn
// The beams stand on the diagonals; looking along one, the camera would see nothing but it.
constexpr float BEAM_CLEAR_FROM = 35, BEAM_CLEAR_TO = 55;
// The animator's value for no attack; the attacks use their distance from Waiting in the state
// enum.
constexpr int ATTACK_NONE = 0;

// Must not exceed the number of entries in ATTACK_SEQUENCE: StepSequence wraps by it and
// ApplyBossUpdate indexes without a further check.
constexpr int CYCLE_LENGTH = 12;

// Tests the plain number that arrives by remote call before it is cast to a state, so that no
// other state can be started as an attack.
bool IsAttack(int state) {
  return state == static_cast<int>(State::HeadSlam) || state == static_cast<int>(State::PawStomp) ||
         state == static_cast<int>(State::TailSpin);
}

float LocalYaw(const Object& object) { return EulerAngles(object.LocalRotation()).y; }

}  // namespace

void RatBoss::Describe(Type<RatBoss>& type) {
  using Self = RatBoss;
  // The attack routines use headDamageBox, headCollision and handsShadow without a null check and
  // so rely on Required. The optional fields are tested where they are used.
  type.Extends<BossBase>()
      .Field("headDamageBox", &Self::headDamageBox, Required)
      .Field("headCollision", &Self::headCollision, Required)
      .Field("handsShadow", &Self::handsShadow, Required)
      .Field("tailDustParticles", &Self::tailDustParticles, Required)
      .Field("invisibleWall", &Self::invisibleWall)
      .Field("beams", &Self::beams)
      .Field("beamOpaque", &Self::beamOpaque)
      .Field("beamTransparent", &Self::beamTransparent)
      .Field("entranceTeleporter", &Self::entranceTeleporter)
      .Field("focusTarget", &Self::focusTarget)
      .Operation("HandleEnableTriggerActivated", &Self::HandleEnableTriggerActivated)
      .Operation("OnDeathCutsceneFinished", &Self::OnDeathCutsceneFinished)
      .Operation("EnableBossCamera", &Self::EnableBossCamera)
      .Operation("EnableTailParticles", &Self::EnableTailParticles)
      .With(RemoteCall("RpcApplyBossCutsceneStart", &Self::RpcApplyBossCutsceneStart))
      .With(RemoteCall("RpcApplyNewTargetPlayer", &Self::RpcApplyNewTargetPlayer))
      .With(RemoteCall("RpcCheckForAttackStart", &Self::RpcCheckForAttackStart));
}

// The introduction

void RatBoss::InitializeBoss() {
  _currentState = State::Inactive;
  EnableTailParticles(false);
}

void RatBoss::ApplyBossRoomEntered() {
  // RpcApplyBossCutsceneStart accepts only this state, so it has to be set before the introduction
  // can be called.
  _currentState = State::Inactive;
  hasPlayerEnteredRoom = true;
  SetBossActive(false);
  if (roomEntranceTrigger) roomEntranceTrigger->GetObject().SetActive(false);
  // Each client moves only its own bear.
  if (entranceTeleporter && localPlayer) entranceTeleporter->TeleportPlayer(*localPlayer);
  if (voteTeleporter) Destroy(voteTeleporter->GetObject());
}

void RatBoss::HandleEnableTriggerActivated() {
  // The trigger may fire on several clients; this lets one of them send the call for all.
  if (IsFirstReachableController()) Rpc(RpcTarget::All, &RatBoss::RpcApplyBossCutsceneStart);
}

void RatBoss::RpcApplyBossCutsceneStart(const MessageInfo& info) {
  // A repeated call finds the state already at IntroCutscene and is dropped, so the cinematic does
  // not start twice.
  if (!IsFromDecider(info) || _currentState != State::Inactive || isBossFightActive || health <= 0)
    return;
  _currentState = State::IntroCutscene;
  SetBossActive(true);
  EnableBossCamera(true);
  if (introCinematic) introCinematic->TriggerCinematic();
  QELUtils::Invoke(*this, BOSS_NAME_DELAY, [this] { ShowBossName(); });
  OnEnteredBossRoomApplied.Raise();
}

// With the next attack due at 0, the first starts at once.
void RatBoss::ApplyBossFightStart() {
  isBossFightActive = true;
  if (cinematicManager) cinematicManager->EndCinematic();
  // Stays so until HeadSlamRoutine opens its hit window.
  SetInvulnerable(true);
  _currentState = State::Waiting;
  TargetRandomPlayer();
  OnBossFightStartApplied.Raise();
}

// Whoever comes in during the fight sees the rat up and waiting for its next call.
void RatBoss::JoinBossFight() {
  SetBossActive(true);
  EnableBossCamera(true);
  ApplyBossFightStart();
}

// Before the fight, a newcomer has missed the rat's climb; during it, whom it faces.
void RatBoss::TellNewcomer(RoomMember& newcomer) {
  if (!isBossFightActive && _currentState == State::IntroCutscene)
    Rpc(newcomer, &RatBoss::RpcApplyBossCutsceneStart);
  if (isBossFightActive && _targetPlayer)
    Rpc(newcomer, &RatBoss::RpcApplyNewTargetPlayer, _targetPlayer->Get<NetworkPlayerController>());
}

void RatBoss::EnableBossCamera(bool enable) {
  if (cameraManager) cameraManager->SetFocusCamTarget(enable ? focusTarget.Get() : nullptr);
}

void RatBoss::EnableTailParticles(bool enable) {
  if (!tailDustParticles) return;
  if (enable)
    tailDustParticles->Play();
  else
    tailDustParticles->Stop();
}

// Targeting

void RatBoss::TargetRandomPlayer() {
  // Only the deciding client draws, so all clients face the same bear. The target is not set here
  // but in the remote call, and no call goes out if nobody can be picked or the draw repeats the
  // present target.
  if (!IsFirstReachableController()) return;
  PlayerBearController* picked = PickRandomPlayer();
  if (!picked || Ref<PlayerControllerBase>(picked) == _targetPlayer) return;
  Rpc(RpcTarget::All, &RatBoss::RpcApplyNewTargetPlayer, picked->Get<NetworkPlayerController>());
}

void RatBoss::RpcApplyNewTargetPlayer(NetworkPlayerController* player, const MessageInfo& info) {
  if (!IsFromDecider(info)) return;
  // Without a player the target becomes null; code that reads _targetPlayer tests it first.
  ApplyNewTargetPlayer(player ? player->playerController.Get() : nullptr);
}

void RatBoss::ApplyNewTargetPlayer(PlayerControllerBase* player) { _targetPlayer = player; }

// Each frame

void RatBoss::ApplyBossUpdate() {
  // A paused rat starts nothing: with nobody alive, an attack would run on past the resume.
  if (!isBossPaused && _currentState == State::Waiting && Time::Now() > _nextAttackTime &&
      IsFirstReachableController())
    Rpc(RpcTarget::All, &RatBoss::RpcCheckForAttackStart,
        static_cast<int>(ATTACK_SEQUENCE[_sequenceIndex]));
  // While this is off, _targetRotation keeps its last value, which is how a head slam holds the
  // yaw it aimed at.
  if (_rotateTowardsPlayer && _targetPlayer)
    _targetRotation = YawToward(_targetPlayer->GetMotorPosition());
  // Stomp and spin set the speed to 0 to turn the rat themselves; without this test the two
  // rotations would work against each other.
  if (_rotationSpeed > MIN_TURN_SPEED) TurnToward(_targetRotation, _rotationSpeed * Time::Delta());
  UpdateBeams();
}

float RatBoss::YawToward(Vec3 target) const {
  const Vec3 from = GetObject().Position();
  // Yaw counted from +z toward +x, with height ignored: a target straight along +x gives 90, one
  // along +z gives 0.
  return std::atan2(target.x - from.x, target.z - from.z) * RAD_TO_DEG;
}

void RatBoss::TurnToward(float yaw, float maxDegrees) {
  Object& rat = GetObject();
  rat.SetRotation(RotateTowards(rat.Rotation(), Euler(0, yaw, 0), maxDegrees));
}

void RatBoss::UpdateBeams() const {
  const Camera* camera = Camera::Main();
  if (!beams || !camera) return;
  // Folds the camera's yaw into one quarter turn, as the four diagonals look alike: 225 leaves 45
  // and shows the transparent beams, while 180 leaves 0 and shows the opaque ones. fmod keeps the
  // sign, so -50 is raised to 40 on the next line.
  const float yaw = std::fmod(EulerAngles(camera->GetObject().Rotation()).y, 90.0f);
  const float along = yaw < 0 ? yaw + 90 : yaw;
  const auto& wanted =
      along > BEAM_CLEAR_FROM && along < BEAM_CLEAR_TO ? beamTransparent : beamOpaque;
  // The material is set only when it differs, not every frame; a missing one leaves the beams as
  // they are.
  if (wanted && beams->SharedMaterial() != wanted) beams->SetMaterial(wanted);
}

// The attacks

void RatBoss::RpcCheckForAttackStart(int state, const MessageInfo& info) {
  // The fight may have ended while the call was on its way, so a late one must not start an attack
  // on a dead rat.
  if (!IsFromDecider(info) || !IsAttack(state) || !isBossFightActive || health <= 0) return;
  StartAttack(static_cast<State>(state));
}

void RatBoss::StartAttack(State attack) {
  // A call that overtakes an attack still running here ends that one first.
  if (_attackRoutine.IsRunning()) {
    _attackRoutine.Stop();
    // A stopped routine does not reach its own closing lines, so its hitboxes, shadow, dust and
    // vulnerability are reset here.
    ClearAttack();
  }
  switch (attack) {
    case State::HeadSlam: _attackRoutine = StartRoutine(HeadSlamRoutine()); break;
    case State::PawStomp: _attackRoutine = StartRoutine(PawStompRoutine()); break;
    case State::TailSpin: _attackRoutine = StartRoutine(TailSpinRoutine()); break;
    default: break;
  }
}

Routine RatBoss::HeadSlamRoutine() {
  _currentState = State::HeadSlam;
  // Compared at the end to tell whether a hit landed during this slam.
  const int healthBefore = health;
  _rotateTowardsPlayer = false;
  // The animator number is the distance from Waiting, so reordering the state enum changes which
  // animation plays.
  SetAttack(static_cast<int>(State::HeadSlam) - static_cast<int>(State::Waiting));
  // Counted from the start of the attack, not its end. The next one also needs the state to be
  // back at Waiting, so a short interval cannot cut this one off.
  _nextAttackTime = Time::Now() + SLAM_NEXT_ATTACK;
  if (_targetPlayer) {
    // Aims at where the bear will be if it keeps its velocity: at 4 units a second along x, 6
    // units further on. The aim is taken once, so changing direction afterwards dodges the slam.
    const Vec3 ahead =
        _targetPlayer->GetMotorPosition() + _targetPlayer->GetCurrentVelocity() * SLAM_LEAD;
    _targetRotation = YawToward(ahead);
  }
  _rotationSpeed = ATTACK_TURN_SPEED;
  // The solid head is shrunk away while the damage box is active; the two swap roles once the slam
  // lands.
  headCollision->SetLocalScale(VEC_ZERO);
  headDamageBox->SetActive(true);
  co_await Seconds(SLAM_DAMAGE_TIME);

  if (cameraManager) cameraManager->ShakeScreen(SLAM_SHAKE_AMPLITUDE, SLAM_SHAKE_DURATION);
  // The hit window opens here and lasts SLAM_HIT_WINDOW seconds; the damage box goes off with it,
  // so a bear can approach the head.
  SetInvulnerable(false);
  headDamageBox->SetActive(false);
  headCollision->SetLocalScale({0, 1, 1});
  // Kept in a member so that ClearAttack can kill the growth; otherwise it would go on scaling the
  // head after an interrupted slam.
  _headGrowth =
      Tweens::Scale(*headCollision, VEC_ONE, SLAM_HIT_WINDOW).SetEase(Ease::InQuad).InSteps();
  co_await Seconds(SLAM_HIT_WINDOW);

  SetInvulnerable(true);
  // A slam that missed goes back one step, so the attack before it comes again, then the slam.
  FinishAttack(health == healthBefore ? -1 : 1);
}

Routine RatBoss::PawStompRoutine() {
  _currentState = State::PawStomp;
  _nextAttackTime = Time::Now() + OTHER_NEXT_ATTACK;
  SetAttack(static_cast<int>(State::PawStomp) - static_cast<int>(State::Waiting));
  handsShadow->SetActive(true);
  // _rotateTowardsPlayer is left alone during the windup, so a rat that is following its target
  // goes on doing so, at the attack's turn speed.
  _rotationSpeed = ATTACK_TURN_SPEED;
  co_await Seconds(STOMP_WINDUP);

  // From here the loop below owns the rotation, and ApplyBossUpdate must not turn the rat as well.
  _rotateTowardsPlayer = false;
  _rotationSpeed = 0;
  // With 3 health left this is 30 - 15 = 15, with 1 left it is 25.
  const float speed = STOMP_BASE_SPEED - STOMP_SPEED_PER_HEALTH * static_cast<float>(health);
  float t = 0;
  while (t < STOMP_DURATION) {
    t += Time::Delta();
    Object& rat = GetObject();
    // The sine starts near 0, so the sweep builds up instead of jumping to full speed. Scaling by
    // the frame time keeps the speed independent of the frame rate.
    rat.SetLocalRotation(Euler(0, LocalYaw(rat) + Time::Delta() * FastMath::Sin(t) * speed, 0));
    co_await EndOfFrame();
  }
  handsShadow->SetActive(false);
  FinishAttack(1);
}

Routine RatBoss::TailSpinRoutine() {
  _currentState = State::TailSpin;
  SetAttack(static_cast<int>(State::TailSpin) - static_cast<int>(State::Waiting));
  _nextAttackTime = Time::Now() + OTHER_NEXT_ATTACK;
  co_await Seconds(SPIN_WINDUP);

  // Set together with RotationStart, so that ClearAttack knows whether a matching RotationStop is
  // still owed.
  _isRotating = true;
  RotationStart.Raise();
  _rotateTowardsPlayer = false;
  _rotationSpeed = 0;
  EnableTailParticles(true);
  const float end = Time::Now() + SPIN_DURATION;
  // With 3 health left it spins at 260 - 60 = 200 degrees a second, with 1 left at 240.
  const float speed = SPIN_BASE_SPEED - SPIN_SPEED_PER_HEALTH * static_cast<float>(health);
  while (Time::Now() < end) {
    Object& rat = GetObject();
    rat.SetLocalRotation(Euler(0, LocalYaw(rat) + Time::Delta() * speed, 0));
    co_await EndOfFrame();
  }
  _isRotating = false;
  RotationStop.Raise();
  EnableTailParticles(false);
  FinishAttack(1);
}

// The common end of the three attacks. The sequence step is 1 to move on or -1 to repeat, and the
// state returns to Waiting last, once the rest is ready for the next attack.
void RatBoss::FinishAttack(int sequenceStep) {
  SetAttack(ATTACK_NONE);
  _rotationSpeed = WAITING_TURN_SPEED;
  _rotateTowardsPlayer = true;
  TargetRandomPlayer();
  StepSequence(sequenceStep);
  _currentState = State::Waiting;
}

// Each client steps its own index from the attacks that it is told of, so one who came in late
// may be behind; wrapped, it always names an attack of the cycle.
void RatBoss::StepSequence(int step) {
  // In C++ the remainder of a negative number is negative, hence the second wrap: from 0 a step of
  // -1 gives -1, then 11. From 11 a step of 1 gives 0.
  _sequenceIndex = ((_sequenceIndex + step) % CYCLE_LENGTH + CYCLE_LENGTH) % CYCLE_LENGTH;
}

// Resets the leftovers of all three attacks without asking which one ran, so it also works when
// none did. It does not stop the routine, nor touch the state, the animator or the turning;
// callers see to those.
void RatBoss::ClearAttack() {
  if (std::exchange(_isRotating, false)) RotationStop.Raise();
  _headGrowth.Kill();
  headDamageBox->SetActive(false);
  headCollision->SetLocalScale(VEC_ONE);
  handsShadow->SetActive(false);
  EnableTailParticles(false);
  SetInvulnerable(true);
}

void RatBoss::SetAttack(int attack) const {
  if (characterAnimator) characterAnimator->SetInteger("attack", attack);
}

// Damage and death

// Every bear is thrown back, wherever it stands.
void RatBoss::ApplyBossDamaged(int newHealthValue) {
  // HeadSlamRoutine reads this value when its window closes, and a change there counts as a hit.
  health = newHealthValue;
  PlayDamageAnimation();
  if (localPlayer) KnockbackPlayer(*localPlayer, HIT_KNOCKBACK_FORCE);
  OnBossHealthUpdate.Raise(health);
}

void RatBoss::PlayDamageAnimation() { StartRoutine(FlashDamageColor(mainMaterial)); }

void RatBoss::ApplyBossDead() {
  _currentState = State::DeathCutscene;
  // Comes before ClearAttack, so that no routine can switch a hitbox or the vulnerability back on
  // afterwards.
  StopAllRoutines();
  ClearAttack();
  _rotateTowardsPlayer = false;
  _rotationSpeed = 0;
  if (localPlayer) KnockbackPlayer(*localPlayer, DEATH_KNOCKBACK_FORCE);
  headCollision->SetActive(false);
  // A damage flash may have been stopped halfway, which would leave its colour on the material.
  SetMainColor(COLOR_WHITE);
  if (characterAnimator) characterAnimator->SetTrigger("dead");
  // With _rotationSpeed at 0, nothing in ApplyBossUpdate turns the rat away from this facing
  // during the cutscene.
  GetObject().SetRotation(NO_ROTATION);
  if (deathCutscene) deathCutscene->PlayAnimation();
  // From now on RpcCheckForAttackStart refuses attacks that arrive late.
  health = 0;
  OnBossHealthUpdate.Raise(0);
}

void RatBoss::OnDeathCutsceneFinished() {
  if (_currentState != State::DeathCutscene) return;
  EnableBossCamera(false);
  if (invisibleWall) invisibleWall->SetActive(false);
  SpawnKey(GetObject().Position() + VEC_UP);
  // The rat goes a frame later, so this call can finish while its object still exists.
  QELUtils::InvokeAfterFrames(*this, 1, [this] { Destroy(GetObject()); });
}

// Opens the way only: no cutscene is played and no key is spawned.
void RatBoss::ShowBeatenBoss() {
  if (invisibleWall) invisibleWall->SetActive(false);
}

// Pausing while no bear is alive

// Most bears fall in the middle of a slam: it must not stay open, nor hurt, nor keep its loop on.
void RatBoss::ApplyPauseBoss() {
  BossBase::ApplyPauseBoss();
  if (!isBossFightActive) return;
  ClearAttack();
  SetAttack(ATTACK_NONE);
  _currentState = State::Waiting;
  // The rat may still finish turning to the last yaw it was given, but it no longer follows
  // anyone.
  _rotationSpeed = WAITING_TURN_SPEED;
  _rotateTowardsPlayer = false;
}

void RatBoss::ApplyResumeBoss() {
  BossBase::ApplyResumeBoss();
  if (!isBossFightActive) return;
  EnableBossCamera(true);
  _currentState = State::Waiting;
  // The old due time may have passed during the pause; without a new one an attack could start at
  // once on bears that have just come back.
  _nextAttackTime = Time::Now() + RESUME_DELAY;
  TargetRandomPlayer();
  if (!_targetPlayer) return;
  _targetRotation = YawToward(_targetPlayer->GetMotorPosition());
  // Sets the facing outright as well as the goal, so the rat does not have to swing round from
  // where it stopped.
  GetObject().SetRotation(Euler(0, _targetRotation, 0));
}

}  // namespace Qel
