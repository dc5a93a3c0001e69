/*
 * Runs the yeti fight: an introduction, a cycle of snowballs and ground waves broken by stuns, and
 * a death that leaves a key. AttackLoop sets the pace, choosing the next state and starting a
 * separate routine for each attack, while ApplyBossUpdate reads that state every frame to move the
 * wall, the camera's focus and the yeti's gaze. One client picks the snowball's target and sends
 * it to all. Damage and resuming restart the loop; pausing and death also clear the waves and the
 * snowball, which run outside it.
 */
#include "game/creatures/bosses/YetiBoss.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/camera/cinematic/CinematicTrigger.h"
#include "game/camera/cinematic/CutsceneAnimationController.h"
#include "game/core/QELUtils.h"
#include "game/creatures/bosses/DamageFlash.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/online/vote/VoteTrigger.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

constexpr float BOSS_NAME_DELAY = 1.66f;  // seconds into the introduction, with a shake
constexpr float INTRO_SHAKE_AMPLITUDE = 1;
constexpr float SHAKE_DURATION = 1;
constexpr float STUN_RECOVERY = 1;  // seconds after a stun before the next attack
// Both pushes go to the local bear on each client; the push at a stun's end uses KNOCKBACK_FORCE
// instead.
constexpr float HIT_KNOCKBACK_FORCE = 18;
constexpr float DEATH_KNOCKBACK_FORCE = 15;

// Covers a share of the remaining way, so the steps shrink near the target: from 0 towards 10 at
// 0.25 gives 2.5, then 4.375. The clamp keeps a long frame from overshooting.
float MoveToward(float current, float target, float share) {
  return current + (target - current) * std::clamp(share, 0.0f, 1.0f);
}

}  // namespace

void YetiBoss::Describe(Type<YetiBoss>& type) {
  type.Extends<BossBase>()
      .Field("ATTACK_DELAY_PER_HEALTH", &YetiBoss::ATTACK_DELAY_PER_HEALTH)
      .Field("ANIM_SPEED_PER_HEALTH", &YetiBoss::ANIM_SPEED_PER_HEALTH)
      .Field("groundAttackTemplate", &YetiBoss::groundAttackTemplate, Required)
      .Field("snowballAnchor", &YetiBoss::snowballAnchor, Required)
      .Field("snowBallTransform", &YetiBoss::snowBallTransform, Required)
      .Field("yetiProtectionRootTransform", &YetiBoss::yetiProtectionRootTransform, Required)
      .Field("yetiProtectionColliderTransform", &YetiBoss::yetiProtectionColliderTransform,
             Required)
      .Field("cameraFocusPoint", &YetiBoss::cameraFocusPoint, Required)
      .Field("entranceBlockerCollider", &YetiBoss::entranceBlockerCollider)
      .Field("keySpawnAnchor", &YetiBoss::keySpawnAnchor, Required)
      .Field("stunParticles", &YetiBoss::stunParticles, Required)
      .Operation("PlayDeathCinematic", &YetiBoss::PlayDeathCinematic)
      .Operation("PlayStunParticle", &YetiBoss::PlayStunParticle)
      .Operation("StopStunLoop", &YetiBoss::StopStunLoop)
      .Operation("ClearStunParticles", &YetiBoss::ClearStunParticles)
      .Operation("EnableBodyPartsColliders", &YetiBoss::EnableBodyPartsColliders)
      .With(RemoteCall("RpcThrowSnowball", &YetiBoss::RpcThrowSnowball));
}

// The introduction

void YetiBoss::InitializeBoss() { _currentState = YetiBossState::Inactive; }

void YetiBoss::ApplyBossRoomEntered() {
  _currentState = YetiBossState::IntroCutscene;
  hasPlayerEnteredRoom = true;
  SetBossActive(true);
  if (roomEntranceTrigger) roomEntranceTrigger->GetObject().SetActive(false);
  if (introCinematic) introCinematic->TriggerCinematic();
  if (entranceBlockerCollider) entranceBlockerCollider->SetEnabled(true);
  QELUtils::Invoke(*this, BOSS_NAME_DELAY, [this] {
    if (cameraManager) cameraManager->ShakeScreen(INTRO_SHAKE_AMPLITUDE, SHAKE_DURATION);
    ShowBossName();
  });
  if (voteTeleporter) Destroy(voteTeleporter->GetObject());
  OnEnteredBossRoomApplied.Raise();
}

void YetiBoss::ApplyBossFightStart() {
  isBossFightActive = true;
  if (cinematicManager) cinematicManager->EndCinematic();
  SetInvulnerable(true);
  if (characterAnimator) {
    characterAnimator->SetSpeed(AnimationSpeed());
    characterAnimator->SetBool("activated", true);
  }
  // Kept because the focus point moves each frame, and ApplyResumeBoss needs this first place
  // again.
  cameraPosition = cameraFocusPoint->Position();
  if (cameraManager) {
    cameraManager->SetFixedCamTarget(cameraFocusPoint.Get());
    cameraManager->EnableFixedCamera(true);
    cameraManager->SetFixedCameraPosition(cameraPosition);
  }
  snowBallTransform->SetParent(nullptr);
  cameraFocusPoint->SetParent(nullptr);
  groundAttacks = {};
  StartAttackLoop();
  OnBossFightStartApplied.Raise();
}

// The attack cycle, on every client

void YetiBoss::StartAttackLoop() {
  // Two loops at once would both advance sequenceIndex and nextStun, so the old one goes first.
  // sequenceIndex is left alone: a restart carries on in the sequence and does not begin it again.
  lastAttackRoutine.Stop();
  lastAttackRoutine = StartRoutine(AttackLoop());
}

Routine YetiBoss::AttackLoop() {
  while (!isBossPaused) {
    // _currentState still holds the previous round here, so the recovery also comes first when a
    // hit or ApplyResumeBoss starts a new loop in the Stunned state.
    if (_currentState == YetiBossState::Stunned) co_await Seconds(STUN_RECOVERY);
    // The stun comes when the count is below 0, not at 0: a nextStun of 2 allows attacks at 2, 1
    // and 0, three in all, and then the stun.
    if (nextStun < 0) {
      _currentState = YetiBossState::Stunned;
      characterRoot->SetRotation(NO_ROTATION);
    } else {
      _currentState = ATTACK_SEQUENCE[sequenceIndex];
      sequenceIndex = (sequenceIndex + 1) % static_cast<int>(ATTACK_SEQUENCE.size());
      --nextStun;
    }
    // The animator gets the state's distance from Stunned in the enum, so a stun is 0, and
    // reordering the enum would change the numbers of the attacks.
    SetAttack(static_cast<int>(_currentState) - static_cast<int>(YetiBossState::Stunned));

    float extra = 0;
    switch (_currentState) {
      case YetiBossState::Stunned:
        _isStunLoopPlaying = true;
        OnStunLoopStart.Raise();
        SetInvulnerable(false);
        stunParticles->Play();
        co_await Seconds(STUN_DURATION);
        // Until this line nextStun stays negative, so a stun cut short leaves a count that would
        // begin another one; ApplyBossDamaged and ApplyResumeBoss both replace it.
        nextStun = STUN_AFTER_STUN;
        if (localPlayer &&
            Distance(localPlayer->GetPosition(), characterRoot->Position()) < STUN_KNOCKBACK_RANGE)
          KnockbackPlayer(*localPlayer, KNOCKBACK_FORCE);
        StopPendingStunLoop();
        continue;
      case YetiBossState::ThrowingSnowball:
        // The loop runs on every client, so one alone rolls the random target; separate rolls
        // could send the ball at different bears on different screens.
        if (IsFirstReachableController()) {
          PlayerBearController* target = PickRandomPlayer();
          Rpc(RpcTarget::All, &YetiBoss::RpcThrowSnowball,
              target ? target->Get<NetworkPlayerController>() : nullptr);
        }
        extra = SNOWBALL_ATTACK_FULL_DURATION;
        break;
      case YetiBossState::VerticalGroundHit:
        StartRoutine(ForwardWaveRoutine());
        extra = FORWARD_ATTACK_FULL_DURATION;
        break;
      case YetiBossState::HorizontalGroundHit:
        StartRoutine(SideWavesRoutine());
        extra = SIDES_ATTACK_FULL_DURATION;
        break;
      default: continue;
    }
    // The attack runs in its own routine, so this wait is what spaces it from the next. A faster
    // animation shortens both parts: a delay of 1 and an extra of 3 at speed 2 wait 2 seconds.
    co_await Seconds((GetDelayBetweenAttacks() + extra) / AnimationSpeed());
  }
}

void YetiBoss::SetAttack(int attack) const {
  if (characterAnimator) characterAnimator->SetInteger("attack", attack);
}

// The snowball

// A throw at nobody, or at a bear who has gone, is no throw: the cycle goes on without it.
void YetiBoss::RpcThrowSnowball(NetworkPlayerController* player, const MessageInfo& info) {
  if (!IsFromDecider(info) || !isBossFightActive || isBossPaused) return;
  if (!player || !player->playerController) return;
  StartRoutine(SnowballRoutine(player->playerController.Get()));
}

Routine YetiBoss::SnowballRoutine(Ref<PlayerControllerBase> target) {
  // While _targetPlayer is set, ApplyBossUpdate turns the yeti to _lookPosition and not to the
  // local bear. The gaze therefore eases from the local bear to the target here, and back again
  // during the flight, so that it does not jump at either end.
  _targetPlayer = target;
  const auto localPosition = [] { return localPlayer ? localPlayer->GetPosition() : VEC_ZERO; };
  float t = 0;
  float duration = SNOWBALL_ATTACK_INITIAL_DELAY / AnimationSpeed();
  while (t < duration) {
    if (_targetPlayer)
      _lookPosition =
          Lerp(localPosition(), _targetPlayer->GetPosition(), std::clamp(t / duration, 0.0f, 1.0f));
    t += Time::Delta();
    co_await NextFrame();
  }

  t = 0;
  duration = THROW_SNOWBALL_DELAY / AnimationSpeed();
  while (t < duration) {
    snowBallTransform->SetLocalScale(Vec3(std::clamp(SNOWBALL_SCALE_FACTOR * t, 0.0f, 1.0f)));
    snowBallTransform->SetPosition(snowballAnchor->Position());
    if (_targetPlayer) _lookPosition = _targetPlayer->GetPosition();
    t += Time::Delta();
    co_await NextFrame();
  }

  // The direction is set once, at release, and the ball then flies straight on. A zero vector has
  // no direction to look in, hence the length test.
  if (_targetPlayer) {
    const Vec3 toward = _targetPlayer->GetPosition() - snowBallTransform->Position();
    if (Length(toward) > 0) snowBallTransform->SetRotation(LookRotation(toward));
  }
  SetAttack(-1);
  OnThrowSnowball.Raise();

  // t runs on from the aiming phase, so SNOWBALL_LIFESPAN covers aiming as well as flight. With a
  // throw delay of 1, a lifespan of 5 and an animation speed of 2, the flight begins near t = 0.5,
  // the share stays 0 until t = 1 and reaches 0.5 at t = 3.
  while (t < SNOWBALL_LIFESPAN) {
    if (_targetPlayer) {
      const float share = std::clamp(
          (t - THROW_SNOWBALL_DELAY) / (SNOWBALL_LIFESPAN - THROW_SNOWBALL_DELAY), 0.0f, 1.0f);
      _lookPosition = Lerp(_targetPlayer->GetPosition(), localPosition(), share);
    }
    snowBallTransform->Move(snowBallTransform->Forward() * SNOWBALL_SPEED * Time::Delta());
    t += Time::Delta();
    co_await NextFrame();
  }
  snowBallTransform->SetPosition(SNOWBALL_PARKING);
  _targetPlayer = nullptr;
}

void YetiBoss::ParkSnowball() {
  snowBallTransform->SetPosition(characterRoot->Position() + SNOWBALL_PARKING);
  _targetPlayer = nullptr;
}

// The waves

Routine YetiBoss::ForwardWaveRoutine() {
  // A faster animation shortens the wind-up, while the wave's travel keeps its own time and speed.
  co_await Seconds(FORWARD_ATTACK_INITIAL_DELAY / AnimationSpeed());
  groundAttacks[0] = &Instantiate(*groundAttackTemplate, FORWARD_ATTACK_INITIAL_POSITION,
                                  Euler(FORWARD_ATTACK_INITIAL_ROTATION));
  if (cameraManager)
    cameraManager->ShakeScreen(FORWARD_ATTACK_CAMERA_SHAKE_AMPLITUDE, SHAKE_DURATION);
  SetAttack(-1);
  OnHitGround.Raise();
  float elapsed = 0;
  while (elapsed < FORWARD_ATTACK_DURATION) {
    // ClearGroundAttacks can empty the slot during the wave's travel, so it is tested again each
    // frame.
    if (groundAttacks[0])
      groundAttacks[0]->Move(VEC_FORWARD * FORWARD_ATTACK_SPEED * Time::Delta());
    elapsed += Time::Delta();
    co_await EndOfFrame();
  }
  if (groundAttacks[0]) Destroy(*groundAttacks[0]);
}

Routine YetiBoss::SideWavesRoutine() {
  co_await Seconds(SIDES_ATTACK_INITIAL_DELAY / AnimationSpeed());
  groundAttacks[1] = &Instantiate(*groundAttackTemplate, LEFT_ATTACK_INITIAL_POSITION,
                                  Euler(LEFT_ATTACK_INITIAL_ROTATION));
  groundAttacks[2] = &Instantiate(*groundAttackTemplate, RIGHT_ATTACK_INITIAL_POSITION,
                                  Euler(RIGHT_ATTACK_INITIAL_ROTATION));
  if (cameraManager)
    cameraManager->ShakeScreen(SIDES_ATTACK_CAMERA_SHAKE_AMPLITUDE, SHAKE_DURATION);
  SetAttack(-1);
  OnHitGround.Raise();
  float elapsed = 0;
  while (elapsed < SIDES_ATTACK_DURATION) {
    if (groundAttacks[1] && groundAttacks[2]) {
      groundAttacks[1]->Move(-VEC_RIGHT * SIDES_ATTACK_SPEED * Time::Delta());
      groundAttacks[2]->Move(VEC_RIGHT * SIDES_ATTACK_SPEED * Time::Delta());
    }
    elapsed += Time::Delta();
    co_await EndOfFrame();
  }
  if (groundAttacks[1] && groundAttacks[2]) {
    Destroy(*groundAttacks[1]);
    Destroy(*groundAttacks[2]);
  }
}

void YetiBoss::ClearGroundAttacks() {
  for (Ref<Object>& wave : groundAttacks) {
    if (wave) Destroy(*wave);
    wave = nullptr;
  }
}

// Each frame

void YetiBoss::ApplyBossUpdate() {
  const float share = WALL_SPEED * Time::Delta();
  // During a stun the wall eases to WALL_DOWN and its collider slides aside; in any other state
  // both ease back.
  const bool isStunned = _currentState == YetiBossState::Stunned;
  const float wallHeight = yetiProtectionRootTransform->Position().y;
  yetiProtectionRootTransform->SetPosition(
      {WALL_PLACE.x, MoveToward(wallHeight, isStunned ? WALL_DOWN : WALL_PLACE.y, share),
       WALL_PLACE.z});
  const float blockerOffset = yetiProtectionColliderTransform->LocalPosition().z;
  yetiProtectionColliderTransform->SetLocalPosition(
      {0, 0, MoveToward(blockerOffset, isStunned ? WALL_COLLIDER_AWAY : 0, share)});

  const Vec3 yeti = characterRoot->Position();
  if (localPlayer) cameraFocusPoint->SetPosition((localPlayer->GetPosition() + yeti) / 2.0f);

  if (_currentState == YetiBossState::Inactive || isStunned ||
      _currentState == YetiBossState::DeathCutscene)
    return;
  const Vec3 look = _targetPlayer || !localPlayer ? _lookPosition : localPlayer->GetPosition();
  // Yaw is measured from the z axis, hence x before z: an offset of 3 in both gives 45 degrees.
  // TURN_SHARE then scales it, so a share of 0.5 would turn the yeti 22.5.
  const float yaw = std::atan2(look.x - yeti.x, look.z - yeti.z) * RAD_TO_DEG;
  characterRoot->SetRotation(Euler(0, yaw * TURN_SHARE, 0));
}

// Damage and death

void YetiBoss::ApplyBossDamaged(int newHealthValue) {
  health = newHealthValue;
  PlayDamageAnimation();
  if (characterAnimator) characterAnimator->SetSpeed(AnimationSpeed());
  if (localPlayer) KnockbackPlayer(*localPlayer, HIT_KNOCKBACK_FORCE);
  // Each hit puts more attacks before the next stun, and health must already hold the new value.
  // With a base of 3, a first count of 4 and 2 extra per hit, health 2 gives 6, which means seven
  // attacks.
  nextStun = FIRST_STUN_AFTER + EXTRA_ATTACKS_PER_HIT * (BASE_HEALTH - health);
  // The restart drops the rest of the stun together with the clean-up at its end, so the lines
  // below clear the effects themselves.
  StartAttackLoop();
  ClearStunParticles();
  _isStunLoopPlaying = false;
  OnStunLoopStop.Raise();
  OnBossHealthUpdate.Raise(health);
}

void YetiBoss::PlayDamageAnimation() { StartRoutine(FlashDamageColor(mainMaterial)); }

// Stopping the routines would leave the waves and the snowball where they are, still harmful.
void YetiBoss::ApplyBossDead() {
  ClearStunParticles();
  _isStunLoopPlaying = false;
  OnStunLoopStop.Raise();
  // Comes before the parking and clearing, so that no snowball or wave routine moves anything
  // afterwards.
  StopAllRoutines();
  ParkSnowball();
  ClearGroundAttacks();
  if (localPlayer) KnockbackPlayer(*localPlayer, DEATH_KNOCKBACK_FORCE);
  if (characterAnimator) {
    characterAnimator->SetSpeed(1);
    characterAnimator->SetTrigger("dead");
  }
  yetiProtectionRootTransform->SetActive(false);
  if (auto* collider = Get<Collider>()) collider->SetEnabled(false);
  _currentState = YetiBossState::DeathCutscene;
  if (cameraManager) {
    cameraManager->EnableFixedCamera(false);
    cameraManager->SetFocusCamTarget(nullptr);
  }
  if (deathCutscene) deathCutscene->PlayAnimation();
  health = 0;
  OnBossHealthUpdate.Raise(0);
}

void YetiBoss::PlayDeathCinematic() {
  SpawnKey(keySpawnAnchor->Position());
  if (deathCinematic) deathCinematic->TriggerCinematic();
  if (entranceBlockerCollider) entranceBlockerCollider->SetEnabled(false);
  EnableBodyPartsColliders();
  if (cameraManager) cameraManager->EnableFixedCamera(false);
  if (yetiProtectionColliderTransform) Destroy(*yetiProtectionColliderTransform);
  SetMainColor(COLOR_WHITE);
  Destroy(*this);
}

void YetiBoss::EnableBodyPartsColliders() {
  // The parts are looked for directly under the first child; without a child there is nothing to
  // enable.
  if (GetObject().ChildCount() == 0) return;
  for (Object* part : GetObject().Child(0).Children()) {
    if (auto* collider = part->Get<Collider>()) collider->SetEnabled(true);
  }
}

// Pausing while no bear is alive

void YetiBoss::ApplyPauseBoss() {
  BossBase::ApplyPauseBoss();
  StopPendingStunLoop();
  ParkSnowball();
  ClearGroundAttacks();
}

void YetiBoss::ApplyResumeBoss() {
  BossBase::ApplyResumeBoss();
  // A count of 1 or less is renewed, including the negative one of an interrupted stun. Setting
  // Stunned below starts no stun by itself; it makes the new loop wait STUN_RECOVERY before it
  // goes on.
  if (nextStun <= 1) nextStun = STUN_AFTER_STUN;
  _currentState = YetiBossState::Stunned;
  SetAttack(0);
  if (cameraManager) {
    cameraManager->SetFixedCamTarget(characterRoot.Get());
    cameraManager->SetFixedCameraPosition(cameraPosition);
  }
  StartAttackLoop();
}

// A stun cut short by a pause still owes its loop a stop, or the dizzy sound would play on.
void YetiBoss::StopPendingStunLoop() {
  // Reads and clears the flag in one step, so a started loop gets at most one stop from here, and
  // a pause outside a stun raises nothing.
  if (!std::exchange(_isStunLoopPlaying, false)) return;
  ClearStunParticles();
  OnStunLoopStop.Raise();
}

// Effects

void YetiBoss::PlayStunParticle(float duration) {
  // Leftovers of an earlier stun go first, since the new duration is also set as the particles'
  // lifetime.
  ClearStunParticles();
  stunParticles->duration = duration;
  stunParticles->lifetime = {duration, duration};
  stunParticles->Play();
}

void YetiBoss::StopStunLoop() {
  ClearStunParticles();
  OnStunLoopStop.Raise();
}

void YetiBoss::ClearStunParticles() {
  if (!stunParticles) return;
  stunParticles->Clear();
  stunParticles->Stop();
}

}  // namespace Qel
