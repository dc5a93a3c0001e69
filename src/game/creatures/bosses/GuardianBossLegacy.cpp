/*
 * Drives a boss that walks after the player on a rigidbody and breaks off for one of two timed
 * attacks. Handlers overridden from the base mark the stages: entry, fight start, update, hit,
 * death, pause and resume. Between them currentAttack acts as a lock: the update starts an attack
 * only while it is 0, the attack's routine holds it at 1 or 2 through its waits, then puts back 0
 * and restarts the footsteps. A hit also returns it to 0 and starts Recover, which 3 s later turns
 * the capsule on again and spawns minions.
 */
#include "game/creatures/bosses/GuardianBossLegacy.h"

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/net/NetView.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/creatures/enemies/EnemyBase.h"
#include "game/player/PlayerBearController.h"
#include "game/sound/AudioManager.h"

namespace Qel {
namespace {

constexpr Vec3 ENTRY_VIEW_OFFSET{0, 25, 35};  // where the bear watches it rise, from the boss
constexpr float ACTIVATION_DELAY = 2;
constexpr float FIRST_STEPS = 0.5f;  // seconds of double speed after a recovery
constexpr float ATTRACTOR_PULL = 1.5f;
// Squared, like the knockback range below, to compare with SqrLength without taking a root: 200 is
// about 14.1 units and 40 about 6.3.
constexpr float NEAR_ATTACK_RANGE_SQ = 200;
constexpr float KNOCKBACK_RANGE_SQ = 40;
constexpr float KNOCKBACK_FORCE = 20;
constexpr float FOOTSTEP_INTERVAL = 1.5f;
constexpr float WAVE_WINDUP = 3, WAVE_AHEAD = 15, WAVE_RECOVERY = 1;
constexpr float SWING_DURATION = 2.5f;
constexpr float GROUND_ATTACK_AFTER_SWING = 2, SWING_AFTER_SWING = 1;
constexpr float RECOVERY = 3;
constexpr float MINION_AGGRO_RANGE = 400;
constexpr float MINION_SPEED = 8;
constexpr Vec3 MINION_AHEAD{0, 0, 10}, MINION_RIGHT{10, 0, 8}, MINION_LEFT{-10, 0, 8};
constexpr float DEATH_DELAY = 1, DEATH_PARTICLES_LIFE = 2;

}  // namespace

void GuardianBossLegacy::Describe(Type<GuardianBossLegacy>& type) {
  using Self = GuardianBossLegacy;
  // Both templates are Required because GroundAttack and SpawnMinion dereference them without a
  // test; the bridge and the attractors may be left unset.
  type.Extends<BossLegacy>()
      .Field("speed", &Self::speed)
      .Field("rotSpeed", &Self::rotSpeed)
      .Field("groundAttackTemplate", &Self::groundAttackTemplate, Required)
      .Field("impactMidSoundEvent", &Self::impactMidSoundEvent)
      .Field("impactLowSoundEvent", &Self::impactLowSoundEvent)
      .Field("minionTemplate", &Self::minionTemplate, Required)
      .Field("bossAttractors", &Self::bossAttractors)
      .Field("attractorRange", &Self::attractorRange)
      .Field("bridge", &Self::bridge);
}

void GuardianBossLegacy::InitializeBoss() {
  for (int i = 0; i < std::min(2, GetObject().ChildCount()); ++i)
    GetObject().Child(i).SetActive(false);
  if (bridge) bridge->SetActive(false);
  startPos = GetObject().Position();
  _capsule = Get<CapsuleCollider>();
  if (_capsule) _capsule->SetEnabled(false);
  // Squared once, since HandleBossUpdate compares it with SqrLength: 6 becomes 36. Running this
  // method a second time would make it 1296.
  attractorRange *= attractorRange;
}

// Rising from the tomb

void GuardianBossLegacy::HandleBossRoomEntered() {
  for (int i = 0; i < std::min(2, GetObject().ChildCount()); ++i)
    GetObject().Child(i).SetActive(true);
  if (localPlayer) {
    localPlayer->StopVelocity();
    localPlayer->SetPosition(GetObject().Position() + ENTRY_VIEW_OFFSET);
  }
  if (Object* trigger = GetObject().Find("Enable Trigger")) trigger->SetActive(false);
  if (cinematicManager) cinematicManager->StartCinematicQueue(startCinematics);
  if (Object* tomb = FindObject("Tomb")) Destroy(*tomb);
  if (Object* particles = FindObject("Boss Spawn Particles"))
    if (auto* system = particles->Get<ParticleSystem>()) system->Play();
  if (cameraManager) cameraManager->ShakeScreen(1, 2);
  QELUtils::Invoke(*this, bossNameDisplayDelay, [this] { ShowBossName(); });
  QELUtils::Invoke(*this, ACTIVATION_DELAY,
                   [this] { characterAnimator->SetBool("activated", true); });
}

// Clearing the guard here, and after each recovery, is what lets the fight be won: the base starts
// a boss guarded and guards it again after every hit.
void GuardianBossLegacy::HandleBossFightStart() {
  isInCinmeratic = false;
  characterAnimator->SetBool("activated", true);
  if (_capsule) _capsule->SetEnabled(true);
  isInvulnerable = false;
  ScheduleNextGroundAttack();
  FocusOnTheBoss();
  // Worked out afresh from health: 3.5 at BASE_HEALTH, and 3.5 + 0.75 * 2 = 5 at two points below.
  // It replaces a speed set through Describe.
  speed = BASE_SPEED + SPEED_PER_HIT * static_cast<float>(BASE_HEALTH - health);
  StartFootsteps();
}

void GuardianBossLegacy::FocusOnTheBoss() const {
  if (cameraManager) cameraManager->SetFocusCamTarget(GetObject().Find("Focus Point"));
}

// Reads the timetable without moving along it, as only GroundAttack advances sequenceIndex. A
// recovery or a resume therefore waits the current entry over again: with the index at 1, 3 s from
// now.
void GuardianBossLegacy::ScheduleNextGroundAttack() {
  nextGroundAttack = Time::Now() + static_cast<float>(attackSequence[sequenceIndex]);
}

void GuardianBossLegacy::SetAttack(int attack) const {
  characterAnimator->SetInteger("attack", attack);
}

// Walking at the bear

void GuardianBossLegacy::HandleBossUpdate() {
  if (!localPlayer || !bossRigidbody) return;
  Object& self = GetObject();
  const Vec3 bear = localPlayer->GetPosition();
  const Quat rotation = TurnToward(self.Rotation(), Euler(0, YawToward(bear), 0), rotSpeed);
  const bool isStarting = Time::Now() - _startMoveTime < FIRST_STEPS;
  // Velocity in its own heading, with a constant 2 downward. For half a second after Recover sets
  // _startMoveTime the forward part doubles, so a speed of 8 gives 16.
  dir = rotation * Vec3(0, -2, isStarting ? speed * 2 : speed);

  if (currentAttack != 0) {
    bossRigidbody->SetVelocity(VEC_ZERO);
  } else {
    // The first attractor in the list that is within range wins, not the nearest. Height is left
    // out, and the pull of 1.5 is added to the walk rather than replacing it.
    for (const Object* attractor : bossAttractors) {
      if (!attractor) continue;
      Vec3 way = attractor->Position() - self.Position();
      way.y = 0;
      if (SqrLength(way) > attractorRange) continue;
      dir += ATTRACTOR_PULL * Normalized(way);
      break;
    }
    bossRigidbody->SetVelocity(dir);
    const float bearDistanceSq = SqrLength(bear - self.Position());
    // The swing is tried first, so a bear that stays within reach gets it even when the shock wave
    // is due.
    if (bearDistanceSq < NEAR_ATTACK_RANGE_SQ && Time::Now() >= nextNearAttack) {
      StartRoutine(NearAttack());
    } else if (Time::Now() >= nextGroundAttack) {
      StartRoutine(GroundAttack());
    }
  }
  // The heading stays fixed during the shock wave; the swing still follows the bear.
  if (currentAttack != 1) self.SetRotation(rotation);
  if (SqrLength(bear - self.Position()) < KNOCKBACK_RANGE_SQ) KnockbackLocalPlayer(KNOCKBACK_FORCE);
}

void GuardianBossLegacy::StartFootsteps() {
  _footsteps.Stop();
  _footsteps = StartRoutine(Footsteps());
}

Routine GuardianBossLegacy::Footsteps() {
  while (currentAttack == 0 && !isBossPaused) {
    co_await Seconds(FOOTSTEP_INTERVAL);
    // Tested again after the wait: an attack or a pause may have begun in those 1.5 s, and a
    // standing boss must not sound a step.
    if (currentAttack != 0 || isBossPaused) break;
    if (audioManager) audioManager->Create2DSoundEvent(impactLowSoundEvent);
    if (cameraManager) cameraManager->ShakeScreen(0.2f, 0.4f);
  }
}

// The attacks

Routine GuardianBossLegacy::GroundAttack() {
  if (currentAttack != 0) co_return;
  currentAttack = 1;
  SetAttack(1);
  co_await Seconds(WAVE_WINDUP);
  if (cameraManager) cameraManager->ShakeScreen(1, 1.5f);
  if (audioManager) audioManager->Create2DSoundEvent(impactMidSoundEvent);
  // The wave lies flat as it is authored, and grows and hurts by itself.
  const Object& self = GetObject();
  groundAttack = &Instantiate(*groundAttackTemplate, self.Position() + self.Forward() * WAVE_AHEAD,
                              Euler(0, EulerAngles(self.Rotation()).y, 0));
  co_await Seconds(WAVE_RECOVERY);
  // Wraps after the last entry, (11 + 1) % 12 being 0, and must move before
  // ScheduleNextGroundAttack reads it.
  sequenceIndex = (sequenceIndex + 1) % static_cast<int>(attackSequence.size());
  ScheduleNextGroundAttack();
  SetAttack(0);
  // Cleared before StartFootsteps, whose loop would end at once while an attack is still set.
  currentAttack = 0;
  StartFootsteps();
}

Routine GuardianBossLegacy::NearAttack() {
  if (currentAttack != 0) co_return;
  currentAttack = 2;
  SetAttack(2);
  co_await Seconds(SWING_DURATION);
  // Both timers count from the end of the swing. If it ends at 10 s, the next swing may come at 11
  // and the wave at 12; a bear still close at 11 draws another swing until 13.5, which moves the
  // wave to 15.5.
  nextGroundAttack = Time::Now() + GROUND_ATTACK_AFTER_SWING;
  SetAttack(0);
  nextNearAttack = Time::Now() + SWING_AFTER_SWING;
  currentAttack = 0;
  StartFootsteps();
}

void GuardianBossLegacy::DestroyGroundAttack() {
  if (groundAttack) Destroy(*groundAttack);
  groundAttack = nullptr;
}

// Hurt

void GuardianBossLegacy::OnTriggerEnterNonPlayer(Collider& enteringCollider) {
  if (isBossFightActive && enteringCollider.GetObject().HasTag("GuardianBlock")) DamageBoss();
}

void GuardianBossLegacy::HandleBossDamaged() {
  speed = BASE_SPEED + SPEED_PER_HIT * static_cast<float>(BASE_HEALTH - health);
}

void GuardianBossLegacy::PlayDamageAnimation() {
  Log::Info("Boss hit ! Health : {}", health);
  currentAttack = 0;
  if (_capsule) _capsule->SetEnabled(false);
  SetAttack(0);
  characterAnimator->SetTrigger("hit");
  Object& self = GetObject();
  // Moves it halfway to the nearest attractor, however far that is: from x 0 with the attractor at
  // x 10 it ends at x 5. Body and object are both set so that they agree.
  if (const Object* attractor = FindNearestAttractor()) {
    const Vec3 halfway = (self.Position() + attractor->Position()) * 0.5f;
    if (bossRigidbody) bossRigidbody->SetPosition(halfway);
    self.SetPosition(halfway);
  }
  if (localPlayer) self.SetRotation(Euler(0, YawToward(localPlayer->GetPosition()), 0));
  StartRoutine(Recover());
}

Routine GuardianBossLegacy::Recover() {
  co_await Seconds(RECOVERY);
  _startMoveTime = Time::Now();
  ScheduleNextGroundAttack();
  if (_capsule) _capsule->SetEnabled(true);
  isInvulnerable = false;
  // Yaw only, so the minion offsets below turn with it and "ahead" means toward the bear. Without
  // a bear its own heading serves.
  const Quat facing = Euler(
      0,
      localPlayer ? YawToward(localPlayer->GetPosition()) : EulerAngles(GetObject().Rotation()).y,
      0);
  if (health == 1) SpawnMinion(MINION_AHEAD, facing);
  SpawnMinion(MINION_RIGHT, facing);
  SpawnMinion(MINION_LEFT, facing);
  StartFootsteps();
}

// Numbered before it wakes, as a networked enemy must be.
void GuardianBossLegacy::SpawnMinion(Vec3 offset, Quat facing) {
  Object& minion = Instantiate(*minionTemplate, GetObject().Position() + facing * offset, facing);
  if (auto* enemy = minion.Get<EnemyBase>()) {
    enemy->SetAggroRange(MINION_AGGRO_RANGE);
    enemy->speed = MINION_SPEED;
    enemy->respawnDelay = 0;
  }
  // The view may sit on a child that is still inactive, hence Include. Numbers run on from one
  // recovery to the next, starting 1900, 1901, so that minions never share one.
  if (NetView* view = minion.GetInChildren<NetView>(Inactive::Include))
    view->SetId(_minionViewId++);
  minion.SetActive(true);
  speed = MINION_SPEED;  // as it always did: each minion hurries its master along
}

// Measures in three dimensions with no range limit, unlike the pull in HandleBossUpdate. A tie
// keeps the earlier entry, and a list with nothing usable gives null.
Object* GuardianBossLegacy::FindNearestAttractor() const {
  Object* nearest = nullptr;
  float nearestDistance = INFINITE;
  for (Object* attractor : bossAttractors) {
    if (!attractor) continue;
    const float distance = Distance(attractor->Position(), GetObject().Position());
    if (distance < nearestDistance) nearest = attractor, nearestDistance = distance;
  }
  return nearest;
}

// Beaten

void GuardianBossLegacy::HandleBossDeath() {
  if (localPlayer) localPlayer->SetInvulnerable(true);
  speed = 0;
  if (bossRigidbody) {
    bossRigidbody->SetVelocity(VEC_ZERO);
    bossRigidbody->SetKinematic(true);
  }
  // This also starts Recover, due in 3 s, while FinishDeath destroys the guardian after 1 s.
  // DEATH_DELAY must stay below RECOVERY, or a beaten boss would call up minions.
  PlayDamageAnimation();
  StartRoutine(FinishDeath());
}

Routine GuardianBossLegacy::FinishDeath() {
  co_await Seconds(DEATH_DELAY);
  DestroyGroundAttack();
  if (cameraManager) cameraManager->SetFocusCamTarget(nullptr);
  if (cinematicManager) cinematicManager->StartCinematicQueue(deathCinematic);
  if (cameraManager && cameraManager->mainCamera) {
    Object& camera = cameraManager->mainCamera->GetObject();
    camera.SetRotation(LookRotation(GetObject().Position() - camera.Position()));
  }
  if (bridge) bridge->SetActive(true);
  SpawnKey(GetObject().Position() + VEC_UP);
  if (Object* particles = FindObject("Boss Spawn Particles")) {
    particles->SetPosition(GetObject().Position());
    if (auto* system = particles->Get<ParticleSystem>()) system->Play();
    Destroy(*particles, DEATH_PARTICLES_LIFE);
  }
  if (localPlayer) localPlayer->SetInvulnerable(false);
  // Destroyed last, since the camera, the key and the particles above are placed by its position.
  Destroy(GetObject());
}

// Paused while its bear is down

void GuardianBossLegacy::HandleBossPaused() {
  // Resets only the animator; currentAttack keeps its value until HandleBossResumed, and Footsteps
  // ends by itself on isBossPaused.
  SetAttack(0);
  DestroyGroundAttack();
}

void GuardianBossLegacy::HandleBossResumed() {
  // sequenceIndex is not reset, so the timetable goes on from the entry it had reached.
  currentAttack = 0;
  ScheduleNextGroundAttack();
  Object& self = GetObject();
  if (bossRigidbody) bossRigidbody->SetPosition(startPos);
  self.SetPosition(startPos);
  self.SetRotation(NO_ROTATION);
  // 20 ahead and 1 up is beyond the 14.1 units of the swing, so the bear isn't struck the moment
  // the fight resumes.
  if (localPlayer) localPlayer->SetPosition(startPos + VEC_FORWARD * 20.0f + VEC_UP);
  FocusOnTheBoss();
  StartFootsteps();
}

}  // namespace Qel
