/*
 * Fights a single bear with a timer, a fixed cycle of attacks and one routine for each attack.
 * HandleBossUpdate starts the next attack once none is under way and nextAttack has come, then
 * turns the rat toward targetRot. An attack steers the rat through rotToPlayer and rotSpeed, and
 * gives both back in EndAttack. Each attack sets nextAttack from its own start, so its length is
 * part of the wait.
 */
#include "game/creatures/bosses/RatBossLegacy.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/camera/cinematic/CutsceneAnimationController.h"
#include "game/core/flow/GameManager.h"
#include "game/core/helpers/FastMath.h"
#include "game/player/PlayerBearController.h"
#include "game/sound/AudioManager.h"

namespace Qel {
namespace {

constexpr float FIRST_ATTACK_DELAY = 3;
constexpr float RESUME_ATTACK_DELAY = 2;
constexpr float TURN_SPEED = 40, FAST_TURN_SPEED = 80;  // degrees a second
constexpr float SLAM_LEAD = 1.5f;  // seconds of the bear's running that it aims ahead
constexpr float SLAM_DROP = 1.5f, SLAM_OPENING = 1, SLAM_NEXT = 5;
constexpr int SLAM_REWIND = 2;  // entries: the slam, and the attack before it
constexpr float SWEEP_WINDUP = 1.5f, SWEEP_DURATION = 6, SWEEP_NEXT = 10;
// The less health is left, the wider the sweep: the peak is 30 - 5 * 3 = 15 degrees a second at 3
// health, and 25 at 1.
constexpr float SWEEP_BASE = 30, SWEEP_PER_HEALTH = 5;  // degrees a second at the peak
constexpr float SPIN_WINDUP = 1, SPIN_DURATION = 6, SPIN_SPEED = 225, SPIN_NEXT = 10;
constexpr float DUST_SETTLE = 2;
constexpr float DEATH_DELAY = 3;
// The posts turn see-through while the camera looks along a diagonal.
constexpr float BEAM_CLEAR_FROM = 35, BEAM_CLEAR_TO = 55;

}  // namespace

void RatBossLegacy::Describe(Type<RatBossLegacy>& type) {
  using Self = RatBossLegacy;
  // The two Required objects are used below without a test, while the beams, the wall, the dust
  // and the end cutscene are tested first. The scene's rotSpeed holds until the first attack or
  // pause; from then on the constants above replace it.
  type.Extends<BossLegacy>()
      .Field("rotSpeed", &Self::rotSpeed)
      .Field("headDamageBox", &Self::headDamageBox, Required)
      .Field("headCollision", &Self::headCollision, Required)
      .Field("invisibleWall", &Self::invisibleWall)
      .Field("headCollisionSoundEvent", &Self::headCollisionSoundEvent)
      .Field("beams", &Self::beams)
      .Field("beamOpaque", &Self::beamOpaque)
      .Field("beamTransparent", &Self::beamTransparent)
      .Field("endCutscene", &Self::endCutscene)
      .Field("focusTarget", &Self::focusTarget)
      .Field("tailDustParticles", &Self::tailDustParticles)
      .Operation("EnterRoom", &Self::EnterRoom);
}

void RatBossLegacy::InitializeBoss() {
  if (tailDustParticles) tailDustParticles->GetObject().SetActive(false);
}

void RatBossLegacy::EnterRoom() {
  if (cameraManager) cameraManager->SetFocusCamTarget(focusTarget.Get());
}

void RatBossLegacy::HandleBossRoomEntered() {
  if (cinematicManager) cinematicManager->StartCinematicQueue(startCinematics);
  ShowBossName();
}

void RatBossLegacy::HandleBossFightStart() {
  isInCinmeratic = false;
  characterAnimator->SetBool("activated", true);
  nextAttack = Time::Now() + FIRST_ATTACK_DELAY;
}

// Each frame

void RatBossLegacy::HandleBossUpdate() {
  if (currentAttack == 0 && Time::Now() >= nextAttack) StartNextAttack();
  Object& self = GetObject();
  if (rotToPlayer && localPlayer) targetRot = YawToward(localPlayer->GetPosition());
  // A speed of 0 leaves the rotation to Sweep and TailSpin, which write it themselves; turning
  // here as well would pull the rat back to its target.
  if (rotSpeed > 1) self.SetRotation(TurnToward(self.Rotation(), Euler(0, targetRot, 0), rotSpeed));
  UpdateBeams();
}

void RatBossLegacy::UpdateBeams() {
  if (!beams || !cameraManager || !cameraManager->mainCamera) return;
  // The remainder folds the diagonals into one: a yaw of 225 gives 45 and clears the posts, while
  // 180 gives 0 and does not.
  const float yaw = std::fmod(EulerAngles(cameraManager->mainCamera->GetObject().Rotation()).y, 90);
  const auto& wanted = yaw > BEAM_CLEAR_FROM && yaw < BEAM_CLEAR_TO ? beamTransparent : beamOpaque;
  if (wanted && beams->SharedMaterial() != wanted) beams->SetMaterial(wanted);
}

void RatBossLegacy::StartNextAttack() {
  currentAttack = attackSequence[sequenceIndex];
  // Moved on before the attack runs, so during an attack the index already names the one after it.
  // The rewind in HeadSlam counts on that.
  sequenceIndex = (sequenceIndex + 1) % static_cast<int>(attackSequence.size());
  characterAnimator->SetInteger("attack", currentAttack);
  switch (currentAttack) {
    case 1: StartRoutine(HeadSlam()); break;
    case 2: StartRoutine(Sweep()); break;
    case 3: StartRoutine(TailSpin()); break;
    default: break;
  }
}

void RatBossLegacy::EndAttack() {
  characterAnimator->SetInteger("attack", 0);
  currentAttack = 0;
  rotSpeed = TURN_SPEED;
  rotToPlayer = true;
}

// The attacks

Routine RatBossLegacy::HeadSlam() {
  const int startHealth = health;
  rotToPlayer = false;
  nextAttack = Time::Now() + SLAM_NEXT;
  if (localPlayer) {
    const Rigidbody* body = localPlayer->Get<Rigidbody>();
    const Vec3 lead = body ? body->Velocity() * SLAM_LEAD : VEC_ZERO;
    // The aim is fixed here for the whole slam. A bear running at 4 units a second is led by 6,
    // and at 80 degrees a second the rat can turn 120 before the head lands.
    targetRot = YawToward(localPlayer->GetMotorPosition() + lead);
  }
  rotSpeed = FAST_TURN_SPEED;
  // Until the head lands it has no size to be struck, and the box that hurts is on; at the landing
  // they change places.
  headCollision->SetLocalScale(VEC_ZERO);
  headDamageBox->SetActive(true);

  co_await Seconds(SLAM_DROP);
  if (cameraManager) cameraManager->ShakeScreen(0.8f, 1);
  isInvulnerable = false;
  headDamageBox->SetActive(false);
  if (audioManager) audioManager->Create2DSoundEvent(headCollisionSoundEvent);
  Tweens::Scale(*headCollision, VEC_ONE, SLAM_OPENING)
      .From({0, 1, 1})
      .SetEase(Ease::InQuad)
      .InSteps();

  co_await Seconds(SLAM_OPENING);
  isInvulnerable = true;
  if (health == startHealth) {
    const int count = static_cast<int>(attackSequence.size());
    // The slam in entry 11 has moved the index on to 0; (0 - 2 + 12) % 12 is 10, the sweep before
    // it. Adding count keeps the remainder from going negative.
    sequenceIndex = (sequenceIndex - SLAM_REWIND + count) % count;
  }
  EndAttack();
}

// Finds the sweep's object by its place, so it must stay the rat's third child in the scene. With
// fewer children the sweep goes on without it.
Object* RatBossLegacy::SweepObject() const {
  return GetObject().ChildCount() > 2 ? &GetObject().Child(2) : nullptr;
}

Routine RatBossLegacy::Sweep() {
  nextAttack = Time::Now() + SWEEP_NEXT;
  rotSpeed = FAST_TURN_SPEED;
  if (Object* sweep = SweepObject()) sweep->SetActive(true);

  co_await Seconds(SWEEP_WINDUP);
  rotToPlayer = false;
  rotSpeed = 0;
  const float sweepSpeed = SWEEP_BASE - SWEEP_PER_HEALTH * static_cast<float>(health);
  for (float t = 0; t < SWEEP_DURATION;) {
    t += Time::Delta();
    const float yaw = EulerAngles(GetObject().Rotation()).y;
    GetObject().SetRotation(Euler(0, yaw + Time::Delta() * FastMath::Sin(t) * sweepSpeed, 0));
    co_await NextFrame();
  }
  if (Object* sweep = SweepObject()) sweep->SetActive(false);
  EndAttack();
}

Routine RatBossLegacy::TailSpin() {
  nextAttack = Time::Now() + SPIN_NEXT;
  co_await Seconds(SPIN_WINDUP);
  rotToPlayer = false;
  rotSpeed = 0;
  if (tailDustParticles) tailDustParticles->GetObject().SetActive(true);
  for (float t = 0; t < SPIN_DURATION; t += Time::Delta()) {
    const float yaw = EulerAngles(GetObject().Rotation()).y;
    // Over the 6 seconds this makes 1350 degrees, or three and three quarter turns.
    GetObject().SetRotation(Euler(0, yaw + SPIN_SPEED * Time::Delta(), 0));
    co_await NextFrame();
  }
  EndAttack();
  // A routine of its own, so that the rat turns back to the bear at once. It ends about 9 seconds
  // after the spin began, before the next attack at 10.
  StartRoutine(SettleTailDust());
}

Routine RatBossLegacy::SettleTailDust() {
  if (!tailDustParticles) co_return;
  const float distanceRate = tailDustParticles->rateOverDistance;
  tailDustParticles->rate = 0;
  co_await Seconds(DUST_SETTLE);
  tailDustParticles->rateOverDistance = distanceRate;
  tailDustParticles->GetObject().SetActive(false);
}

// Beaten

void RatBossLegacy::HandleBossDeath() {
  characterAnimator->SetTrigger("dead");
  headDamageBox->SetActive(false);
  headCollision->SetActive(false);
  if (cameraManager) cameraManager->SetFocusCamTarget(nullptr);
  if (endCutscene) endCutscene->PlayAnimation();
  GetObject().SetRotation(NO_ROTATION);
  StartRoutine(FinishDeath());
}

Routine RatBossLegacy::FinishDeath() {
  co_await Seconds(DEATH_DELAY);
  if (Object* particles = FindObject("Boss Death Particles"))
    if (auto* system = particles->Get<ParticleSystem>()) system->Play();
  if (invisibleWall) invisibleWall->SetActive(false);
  // The key takes its place from the rat, so it is spawned before the rat is destroyed.
  SpawnKey(GetObject().Position() + VEC_UP);
  co_await NextFrame();
  Destroy(GetObject());
}

// Paused while its bear is down

void RatBossLegacy::HandleBossPaused() {
  if (Object* sweep = SweepObject()) sweep->SetActive(false);
  EndAttack();
  if (tailDustParticles) tailDustParticles->GetObject().SetActive(false);
}

void RatBossLegacy::HandleBossResumed() {
  EnterRoom();
  currentAttack = 0;
  // sequenceIndex is kept, so the cycle goes on from where it was instead of starting over.
  nextAttack = Time::Now() + RESUME_ATTACK_DELAY;
  if (localPlayer) {
    targetRot = YawToward(localPlayer->GetPosition());
    GetObject().SetRotation(Euler(0, targetRot, 0));
  }
}

}  // namespace Qel
