/*
 * Runs the yeti's fight around one looping routine, AttackLoop, which spends nextStun on attacks
 * from a fixed sequence and stuns the yeti once the count is 0. currentAttack links it to
 * HandleBossUpdate, which raises the wall and turns the yeti during an attack and sinks the wall
 * at 0. HandleBossFightStart has to run first, since it finds the arena that InArena measures
 * from. A hit or a resume restarts the loop but keeps the place in the sequence. Death clears the
 * floor and leads to DisableBoss, by way of the cutscene if there is one.
 */
#include "game/creatures/bosses/YetiBossLegacy.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/camera/cinematic/CutsceneAnimationController.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/player/PlayerBearController.h"
#include "game/sound/AudioManager.h"

namespace Qel {
namespace {

constexpr Vec3 ENTRY_VIEW_OFFSET{0, 10, 15};  // where the bear watches it wake, from the yeti
constexpr float INTRO_SHAKE_DELAY = 1.66f;
constexpr float WAKE_PAUSE = 1;  // before the first attack, and after each stun
constexpr float STUN_DURATION = 7, STUN_KNOCKBACK_RANGE = 6, STUN_KNOCKBACK = 25;
constexpr int ATTACKS_AFTER_STUN = 2, FIRST_STUN_AFTER = 5, EXTRA_ATTACKS_PER_HIT = 3;
constexpr float HIT_KNOCKBACK = 18, DEATH_KNOCKBACK = 15;
constexpr float TURN_SHARE = 0.6f;  // of the yaw toward the bear, while it attacks

// The basin, in the arena's frame: the wall stands across it, the waves come from the yeti's end.
constexpr Vec3 WALL_PLACE{50, -3, -75};
constexpr float WALL_UP = -3, WALL_DOWN = -7;
constexpr float BLOCKER_IN = 0, BLOCKER_AWAY = -12;
constexpr float WALL_SPEED = 4;  // the share of the way it goes in a second
constexpr Vec3 SNOWBALL_PARKING{0, -10, 0};
// SNOWBALL_LIFE counts from the start of the attack, so 0.25 s of delay and 1.75 s of growth leave
// 1 s of flight, about 40 units at SNOWBALL_SPEED.
constexpr float SNOWBALL_DELAY = 0.25f, SNOWBALL_GROWTH = 1.75f, SNOWBALL_LIFE = 3;
constexpr float SNOWBALL_SPEED = 40;
constexpr Vec3 STRAIGHT_WAVE_PLACE{50, -3, -80};
constexpr Vec3 LEFT_WAVE_PLACE{65, -3, -65}, RIGHT_WAVE_PLACE{35, -3, -65};
constexpr Vec3 STRAIGHT_WAVE_ANGLES{-90, 0, 0};
constexpr Vec3 LEFT_WAVE_ANGLES{-90, -90, 0}, RIGHT_WAVE_ANGLES{-90, 90, 0};
constexpr float WAVE_DELAY = 1.5f, WAVE_SPEED = 16;
// Unlike the snowball's, these lives start after WAVE_DELAY: a straight wave covers 2 * 16 = 32
// units and its attack takes 3.5 s, a side wave covers 40 and takes 4 s.
constexpr float STRAIGHT_WAVE_LIFE = 2, DOUBLE_WAVE_LIFE = 2.5f;

// Moves by a share of what is left, so it starts fast and eases in: at 60 frames a second about
// 1/15 of the gap per frame. The clamp makes a frame longer than 0.25 s land on the target instead
// of passing it.
float Approach(float current, float target) {
  return current + (target - current) * std::clamp(WALL_SPEED * Time::Delta(), 0.0f, 1.0f);
}

}  // namespace

void YetiBossLegacy::Describe(Type<YetiBossLegacy>& type) {
  using Self = YetiBossLegacy;
  // The object references marked Required are used below without a test, while stunParticles and
  // purpleBearCutscene may be empty and are tested before use.
  type.Extends<BossLegacy>()
      .Field("groundAttackTemplate", &Self::groundAttackTemplate, Required)
      .Field("snowBallObject", &Self::snowBallObject, Required)
      .Field("stunParticles", &Self::stunParticles)
      .Field("groundCollisionSoundEvent", &Self::groundCollisionSoundEvent)
      .Field("focusPoint", &Self::focusPoint, Required)
      .Field("purpleBearCutscene", &Self::purpleBearCutscene)
      .Field("keySpawnAnchor", &Self::keySpawnAnchor, Required)
      .Operation("DisableBoss", &Self::DisableBoss);
}

// With no arena, because the fight has not started or the yeti has no parent, the place is taken
// as a world position unchanged.
Vec3 YetiBossLegacy::InArena(Vec3 place) const {
  return _arena ? _arena->TransformPoint(place) : place;
}

Quat YetiBossLegacy::InArena(Quat rotation) const {
  return _arena ? _arena->Rotation() * rotation : rotation;
}

// Waking

void YetiBossLegacy::HandleBossRoomEntered() {
  if (localPlayer) localPlayer->SetPosition(GetObject().Position() + ENTRY_VIEW_OFFSET);
  if (cinematicManager) cinematicManager->StartCinematicQueue(startCinematics);
  // The shake comes later than this call, so the camera manager is tested when the callback runs,
  // not when it is set up.
  QELUtils::Invoke(*this, INTRO_SHAKE_DELAY, [] {
    if (cameraManager) cameraManager->ShakeScreen(1, 1);
  });
  ShowBossName();
  if (game) game->ResetEnemiesPos();
}

void YetiBossLegacy::HandleBossFightStart() {
  isInCinmeratic = false;
  characterAnimator->SetBool("activated", true);
  _arena = GetObject().Parent();
  if (Object* protection = FindObject("Yeti Protection")) {
    yetiProtection = protection;
    if (protection->ChildCount() > 0) yetiProtectionCollider = &protection->Child(0);
  }
  _snowballAnchor = characterModelRoot->Find("body/arm_r/hand_r/Snowball Anchor");
  // Taken before HandleBossUpdate starts to move the focus point, so that HandleBossResumed can
  // put the camera back at the same spot.
  camPos = focusPoint->Position();
  if (cameraManager) {
    cameraManager->SetFixedCamTarget(focusPoint.Get());
    cameraManager->EnableFixedCamera(true);
    cameraManager->SetFixedCameraPosition(camPos);
  }
  // The blocker is found by its place among the yeti's children, so reordering them would switch
  // on a different collider.
  if (GetObject().ChildCount() > 1)
    if (auto* blocker = GetObject().Child(1).Get<Collider>()) blocker->SetEnabled(true);
  if (Object* entrance = FindObject("Boss Entrance Collider"))
    if (auto* collider = entrance->Get<Collider>()) collider->SetEnabled(true);
  // Both are moved by world position from here on; detached, they are not carried along when the
  // yeti turns.
  snowBallObject->SetParent(nullptr);
  focusPoint->SetParent(nullptr);
  groundAttacks = {};
  StartAttackLoop();
}

// Each frame

void YetiBossLegacy::HandleBossUpdate() {
  const bool isAttacking = currentAttack != 0;
  if (yetiProtection) {
    const Vec3 wall = InArena(WALL_PLACE);
    const float height = yetiProtection->Position().y;
    // The height is eased while x and z are set outright. The target height is worked out at the
    // arena's origin, which matches the wall's own place as long as the arena is level.
    yetiProtection->SetPosition(
        {wall.x, Approach(height, InArena(Vec3(0, isAttacking ? WALL_UP : WALL_DOWN, 0)).y),
         wall.z});
  }
  if (yetiProtectionCollider) {
    const float reach = Dot(yetiProtectionCollider->LocalPosition(), VEC_FORWARD);
    // Writes the whole local position, so any sideways or vertical offset the blocker had is
    // dropped.
    yetiProtectionCollider->SetLocalPosition(
        VEC_FORWARD * Approach(reach, isAttacking ? BLOCKER_IN : BLOCKER_AWAY));
  }
  if (!localPlayer) return;
  focusPoint->SetPosition((localPlayer->GetPosition() + GetObject().Position()) * 0.5f);
  if (isAttacking) {
    // DeltaAngle folds the yaw into a half turn either way before it is scaled: 350 degrees
    // becomes -10 and then -6, where a plain 0.6 share would give 210.
    const float yaw = DeltaAngle(0, YawToward(localPlayer->GetPosition()));
    GetObject().SetRotation(InArena(Euler(0, TURN_SHARE * yaw, 0)));
  }
}

// The attack cycle

void YetiBossLegacy::StartAttackLoop() {
  // The old routine has to stop first, or two loops would spend nextStun and set currentAttack
  // side by side.
  lastAttackRoutine.Stop();
  lastAttackRoutine = StartRoutine(AttackLoop());
}

Routine YetiBossLegacy::AttackLoop() {
  co_await Seconds(WAKE_PAUSE);
  while (true) {
    // From a count of 5 the yeti makes attacks 2, 1, 3, 2, 1 and is stunned, then makes 2 and 3
    // and is stunned again. The stun itself does not advance sequenceIndex.
    if (nextStun > 0) {
      currentAttack = attackSequence[sequenceIndex];
      sequenceIndex = (sequenceIndex + 1) % static_cast<int>(attackSequence.size());
      --nextStun;
    } else {
      currentAttack = 0;
    }
    // Undoes the turn left by the last attack. During a stun HandleBossUpdate does not turn the
    // yeti, so it stays facing straight ahead.
    GetObject().SetRotation(InArena(NO_ROTATION));
    characterAnimator->SetInteger("attack", currentAttack);
    switch (currentAttack) {
      case 0:
        // It stays open to a punch, through the attacks that follow too, until one lands.
        isInvulnerable = false;
        if (stunParticles) stunParticles->Play();
        co_await Seconds(STUN_DURATION);
        // A hit during the stun restarts the loop before this line, and HandleBossDamaged sets a
        // longer count instead.
        nextStun = ATTACKS_AFTER_STUN;
        if (localPlayer &&
            Distance(localPlayer->GetPosition(), GetObject().Position()) < STUN_KNOCKBACK_RANGE)
          KnockbackLocalPlayer(STUN_KNOCKBACK);
        // currentAttack is still 0 here, so the wall stays down for this second as well.
        co_await Seconds(WAKE_PAUSE);
        break;
      case 1: co_await Snowball(); break;
      case 2: co_await StraightWave(); break;
      default: co_await DoubleWave(); break;
    }
  }
}

Routine YetiBossLegacy::Snowball() {
  co_await Seconds(SNOWBALL_DELAY);
  for (float t = 0; t < SNOWBALL_GROWTH; t += Time::Delta()) {
    if (_snowballAnchor) snowBallObject->SetPosition(_snowballAnchor->Position());
    // Reaches full size after 0.5 s and is then just held in the hand until the throw.
    snowBallObject->SetLocalScale(Vec3(std::clamp(2 * t, 0.0f, 1.0f)));
    co_await NextFrame();
  }
  // Aims once, at where the bear is at the moment of release; the flight is straight, so a bear
  // that keeps moving can dodge it.
  if (localPlayer)
    snowBallObject->SetRotation(
        LookRotation(localPlayer->GetPosition() - snowBallObject->Position()));
  // Tells the animator alone that the attack is released. currentAttack keeps its number, so the
  // wall stays up until the loop moves on.
  characterAnimator->SetInteger("attack", -1);
  for (float t = SNOWBALL_DELAY + SNOWBALL_GROWTH; t < SNOWBALL_LIFE; t += Time::Delta()) {
    snowBallObject->SetPosition(snowBallObject->Position() +
                                snowBallObject->Forward() * SNOWBALL_SPEED * Time::Delta());
    co_await NextFrame();
  }
  // The same snowball serves for the next throw, so it is put out of sight below the floor rather
  // than destroyed.
  ParkSnowball();
}

// Takes place and angles in the arena's frame. The slot, 0 or 1, is where DestroyWaves will find
// the wave.
Object& YetiBossLegacy::MakeWave(int slot, Vec3 place, Vec3 angles) {
  Object& wave = Instantiate(*groundAttackTemplate, InArena(place), InArena(Euler(angles)));
  groundAttacks[slot] = &wave;
  return wave;
}

Routine YetiBossLegacy::StraightWave() {
  co_await Seconds(WAVE_DELAY);
  Object& wave = MakeWave(0, STRAIGHT_WAVE_PLACE, STRAIGHT_WAVE_ANGLES);
  if (cameraManager) cameraManager->ShakeScreen(0.5f, 1);
  characterAnimator->SetInteger("attack", -1);
  if (audioManager) audioManager->Create2DSoundEvent(groundCollisionSoundEvent);
  const Ref<Object> moving = &wave;
  // The direction comes from the arena because the wave is pitched by -90 degrees, so its own
  // forward does not point along the floor.
  const Vec3 ahead = InArena(Quat(NO_ROTATION)) * VEC_FORWARD;
  // The reference is tested before each step, since DestroyWaves may remove the wave while this
  // routine waits for a frame.
  for (float t = 0; t < STRAIGHT_WAVE_LIFE && moving; t += Time::Delta()) {
    moving->SetPosition(moving->Position() + ahead * WAVE_SPEED * Time::Delta());
    co_await NextFrame();
  }
  if (moving) Destroy(*moving);
}

Routine YetiBossLegacy::DoubleWave() {
  co_await Seconds(WAVE_DELAY);
  const Ref<Object> left = &MakeWave(0, LEFT_WAVE_PLACE, LEFT_WAVE_ANGLES);
  const Ref<Object> right = &MakeWave(1, RIGHT_WAVE_PLACE, RIGHT_WAVE_ANGLES);
  if (cameraManager) cameraManager->ShakeScreen(0.8f, 1);
  characterAnimator->SetInteger("attack", -1);
  if (audioManager) audioManager->Create2DSoundEvent(groundCollisionSoundEvent);
  const Vec3 toTheRight = InArena(Quat(NO_ROTATION)) * VEC_RIGHT;
  // Goes on while either wave is left, so losing one does not stop the other.
  for (float t = 0; t < DOUBLE_WAVE_LIFE && (left || right); t += Time::Delta()) {
    const Vec3 step = toTheRight * WAVE_SPEED * Time::Delta();
    if (left) left->SetPosition(left->Position() - step);
    if (right) right->SetPosition(right->Position() + step);
    co_await NextFrame();
  }
  if (left) Destroy(*left);
  if (right) Destroy(*right);
}

void YetiBossLegacy::ParkSnowball() { snowBallObject->SetPosition(InArena(SNOWBALL_PARKING)); }

void YetiBossLegacy::DestroyWaves() {
  for (Ref<Object>& wave : groundAttacks) {
    if (wave) Destroy(*wave);
    wave = nullptr;
  }
}

// Hurt

void YetiBossLegacy::HandleBossDamaged() {
  KnockbackLocalPlayer(HIT_KNOCKBACK);
  // Closes the opening made by the stun, so one stun gives at most one hit.
  isInvulnerable = true;
  // The lower the health, the longer until the next stun: one point below BASE_HEALTH gives 5 + 3
  // = 8 attacks, two points give 11.
  nextStun = FIRST_STUN_AFTER + EXTRA_ATTACKS_PER_HIT * (BASE_HEALTH - health);
  StartAttackLoop();
  if (stunParticles) stunParticles->Clear();
}

void YetiBossLegacy::HandleBossDeath() {
  KnockbackLocalPlayer(DEATH_KNOCKBACK);
  if (stunParticles) stunParticles->Clear();
  characterAnimator->SetTrigger("dead");
  DestroyWaves();
  ParkSnowball();
  if (yetiProtectionCollider) yetiProtectionCollider->SetActive(false);
  if (auto* collider = Get<Collider>()) collider->SetEnabled(false);
  // Without a cutscene to end in it, the fight ends at once.
  purpleBearCutscene ? purpleBearCutscene->PlayAnimation() : DisableBoss();
}

// Relies on HandleBossDeath having cleared the floor. Destroying this component comes last because
// the steps before it use its fields; the model stays.
void YetiBossLegacy::DisableBoss() {
  SpawnKey(keySpawnAnchor->Position());
  Object& model = *characterModelRoot;
  if (model.ChildCount() > 0)
    if (auto* renderer = model.Child(0).Get<Renderer>())
      if (const auto& material = renderer->SharedMaterial()) material->color = COLOR_WHITE;
  if (Object* entrance = FindObject("Boss Entrance Collider"))
    if (auto* collider = entrance->Get<BoxCollider>()) collider->SetEnabled(false);
  if (yetiProtection) Destroy(*yetiProtection);
  // HandleBossDeath switched off the yeti's own collider; those on the model's direct children now
  // make the standing body solid.
  for (Object* part : model.Children())
    for (Collider* collider : part->GetAll<Collider>()) collider->SetEnabled(true);
  if (cameraManager) cameraManager->EnableFixedCamera(false);
  Destroy(*this);
}

// Paused while its bear is down

void YetiBossLegacy::HandleBossPaused() {
  DestroyWaves();
  ParkSnowball();
}

void YetiBossLegacy::HandleBossResumed() {
  // A pause during a stun leaves the count at 0, which would open the resumed fight with another
  // stun. It is raised to 2, while a count of 4 stays 4.
  nextStun = std::max(nextStun, ATTACKS_AFTER_STUN);
  // Keeps the wall down through the pause before the first attack, whatever was under way when the
  // fight was paused.
  currentAttack = 0;
  characterAnimator->SetInteger("attack", 0);
  if (cameraManager) {
    cameraManager->SetFixedCamTarget(&GetObject());
    cameraManager->EnableFixedCamera(true);
    cameraManager->SetFixedCameraPosition(camPos);
  }
  StartAttackLoop();
}

}  // namespace Qel
