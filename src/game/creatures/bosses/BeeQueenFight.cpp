/*
 * Runs the queen's fight as one chain of coroutines. StartFight launches AttackLoop, which awaits
 * one attack at a time, so two attacks never overlap. Movement and turning are split: Move and the
 * laser sweep write her position directly, while the Face methods only set targetRot and OnFrame
 * turns her towards it. OnStart has to run before StartFight, because it records the axis and the
 * laser's resting place that the attacks work from.
 */
#include "game/creatures/bosses/BeeQueenFight.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/creatures/bosses/HiveFightCamera.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

constexpr float OPENING_MOVE = 1.5f;  // seconds to her place on the axis
constexpr float OPENING_PAUSE = 0.5f;
constexpr float BETWEEN_ATTACKS = 1;
constexpr float LAST_ATTACK_BEFORE = 0.9f;  // of the climb's progress
constexpr float RETURN_MOVE = 0.5f;
constexpr int LASER_EVERY = 3;
constexpr float RISE_ABOVE_AXIS = 5;
constexpr float RISE_MOVE = 0.5f;
// PlatformAttack aims one second of the bear's velocity ahead, which matches this dive. Change one
// and the other has to follow, or she lands early or late.
constexpr float DIVE_MOVE = 1;
constexpr float MARKER_LIFT = 0.1f;
constexpr float SMASH_SHAKE = 1.5f;
constexpr float SMASH_SHAKE_TIME = 1;
constexpr float LASER_DROP = 8.5f;  // her laser sweeps this far below the bear's height
constexpr float LASER_GROWTH = 2;   // of its length a second
constexpr float LASER_PROBE = 5;
constexpr float LASER_BELOW_FOOTING = 8;
constexpr float LASER_FOLLOW = 4;
constexpr float LASER_RETRACT_RATE = 2;
constexpr float LASER_RETRACT_REACH = 14;
constexpr float KNOCKBACK_PUSH = 25;
constexpr float KNOCKBACK_LIFT = 20;
constexpr float MIN_DIRECTION = 0.00001f;

}  // namespace

void BeeQueenFight::Describe(Type<BeeQueenFight>& type) {
  type.Field("destroyPlatform", &BeeQueenFight::destroyPlatform)
      .Field("targetAnimation", &BeeQueenFight::targetAnimation)
      .Field("fightCameraController", &BeeQueenFight::fightCameraController)
      .Field("platformsHolder", &BeeQueenFight::platformsHolder)
      .Field("laser", &BeeQueenFight::laser, Required)
      .Field("groundLayerMask", &BeeQueenFight::groundLayerMask)
      .Operation("StartFight", &BeeQueenFight::StartFight)
      .Operation("DisplayBossName", &BeeQueenFight::DisplayBossName)
      .Operation("KnockbackPlayer", &BeeQueenFight::KnockbackPlayer)
      .Operation("PauseBoss", &BeeQueenFight::PauseBoss)
      .Operation("ResumeBoss", &BeeQueenFight::ResumeBoss);
}

// Records the resting pose before anything moves. Starting targetRot at her present rotation keeps
// OnFrame from turning her until an attack asks for it.
void BeeQueenFight::OnStart() {
  if (GetObject().ChildCount() > 0) anim = GetObject().Child(0).Get<Animator>();
  if (anim) anim->SetEnabled(false);
  startPos = GetObject().Position();
  laserStartPos = laser->LocalPosition();
  laser->SetActive(false);
  targetRot = GetObject().Rotation();
  // She waits out of sight until the climb begins.
  GetObject().SetActive(false);
}

void BeeQueenFight::OnFrame() {
  if (!activated || paused) return;
  // Covers a share of the remaining turn each frame, so she eases in: at 0.02 seconds a frame the
  // share is 4 * 0.02, or 8 percent.
  GetObject().SetRotation(Slerp(GetObject().Rotation(), targetRot, TURN_RATE * Time::Delta()));
}

void BeeQueenFight::StartFight() {
  // The flag is not cleared again here, so a second call cannot start a second loop beside the
  // first.
  if (activated || !localPlayer) return;
  target = &localPlayer->GetObject();
  activated = true;
  if (anim) anim->SetEnabled(true);
  StartRoutine(AttackLoop());
}

void BeeQueenFight::DisplayBossName() {
  QELUtils::Invoke(*this, BOSS_NAME_DELAY, [] {
    if (game) game->ShowBossName("char_queen");
  });
}

void BeeQueenFight::KnockbackPlayer() {
  auto* body = Get<CapsuleCollider>();
  if (!body || !body->IsEnabled() || !localPlayer) return;
  Vec3 away = Horizontal(localPlayer->GetPosition() - GetObject().Position());
  // A bear right above or below her gives no direction to push in, so it gets the lift alone. One
  // standing due +x of her gets (25, 20, 0).
  away = Length(away) > MIN_DIRECTION ? Normalized(away) : VEC_ZERO;
  localPlayer->SetAdditionalForce(
      {KNOCKBACK_PUSH * away.x, KNOCKBACK_LIFT, KNOCKBACK_PUSH * away.z});
}

void BeeQueenFight::PauseBoss() {
  // AttackLoop reads this only between attacks, while OnFrame stops turning her at once.
  paused = true;
  SetCharge(false);
}

// Lets her turn again. It starts no new loop, so the attacks go on only if AttackLoop has not yet
// seen the pause.
void BeeQueenFight::ResumeBoss() { paused = false; }

// Where she goes

Vec3 BeeQueenFight::GetCenterPos() const {
  if (!target) return startPos;
  return {startPos.x, target->Position().y, startPos.z};
}

// Compares squared distances, so SEARCH_START is a reach of about 224 units. On a tie the earlier
// child wins. The 0 for an empty holder is no valid child, which is why GetNeareastPlatform checks
// the count first.
int BeeQueenFight::FindNearestPlatformIndex(Vec3 point) const {
  int nearest = 0;
  float best = SEARCH_START;
  for (int i = 0; i < platformsHolder->ChildCount(); ++i) {
    const float distance = SqrDistance(platformsHolder->Child(i).Position(), point);
    if (distance < best) {
      best = distance;
      nearest = i;
    }
  }
  return nearest;
}

Object* BeeQueenFight::GetNeareastPlatform(Vec3 point) const {
  if (platformsHolder->ChildCount() == 0) return nullptr;
  return &platformsHolder->Child(FindNearestPlatformIndex(point));
}

// Her attacks

Routine BeeQueenFight::AttackLoop() {
  co_await Move(startPos, OPENING_MOVE, false);
  co_await Seconds(OPENING_PAUSE);
  while (!paused && fightCameraController && fightCameraController->GetT() < LAST_ATTACK_BEFORE) {
    co_await Seconds(BETWEEN_ATTACKS);
    // Counts 0 and 1 give platform attacks, 2 the laser, 3 and 4 platforms, 5 the laser again. A
    // platform attack that finds nothing to smash counts as well.
    if (attackCount % LASER_EVERY == LASER_EVERY - 1)
      co_await LaserAttack();
    else
      co_await PlatformAttack();
    ++attackCount;
  }
  co_await Move(startPos, RETURN_MOVE, false);
}

Routine BeeQueenFight::PlatformAttack() {
  co_await Move(GetCenterPos() + VEC_UP * RISE_ABOVE_AXIS, RISE_MOVE, false);
  // Where the bear will be in a second. Once every platform is gone there is nothing to smash.
  Vec3 aim = GetCenterPos();
  if (target && localPlayer) aim = localPlayer->GetPosition() + localPlayer->GetCurrentVelocity();
  Ref<Object> platform = GetNeareastPlatform(aim);
  if (!platform) co_return;

  if (targetAnimation)
    Instantiate(*targetAnimation, platform->Position() + VEC_UP * MARKER_LIFT, NO_ROTATION,
                platform.Get());
  Face(platform->Position());
  SetCharge(true);
  co_await Move(platform->Position(), DIVE_MOVE, true);

  SetCharge(false);
  // The dive takes a second, in which the platform may have gone by other means, so the reference
  // is tested again. The shake and the flight back happen either way.
  if (platform) {
    if (destroyPlatform) Instantiate(*destroyPlatform, platform->Position(), platform->Rotation());
    Destroy(*platform);
  }
  if (cameraManager) cameraManager->ShakeScreen(SMASH_SHAKE, SMASH_SHAKE_TIME);
  Face(GetCenterPos());
  co_await Move(GetCenterPos(), DIVE_MOVE, true);
  FaceYaw(CameraSideYaw());
}

Routine BeeQueenFight::LaserAttack() {
  if (!target) co_return;
  // Radians either side of the camera's yaw. It grows by one a second, so the sweep from -1 to 1
  // takes two seconds and covers about 115 degrees.
  float aim = -1;
  FaceYaw(CameraSideYaw(-1));
  laser->SetLocalPosition(laserStartPos);
  laser->SetLocalScale(VEC_ZERO);
  laser->SetActive(true);
  co_await Move(GetCenterPos() + VEC_DOWN * LASER_DROP, RISE_MOVE, false);

  // Stretches the beam along its own y over half a second; the exact full scale is set afterwards
  // because the loop stops short of it.
  for (float s = 0; s < 1; s += LASER_GROWTH * Time::Delta()) {
    laser->SetLocalScale({1, s, 1});
    co_await EndOfFrame();
  }
  laser->SetLocalScale(VEC_ONE);

  // Only the height of this point changes during the sweep. While the ray finds no ground within 5
  // units, as in a high jump, the last height stands.
  Vec3 hold = GetObject().Position();
  while (aim < 1) {
    FaceYaw(CameraSideYaw(aim));
    if (localPlayer) {
      const auto hit =
          Physics::Raycast(localPlayer->GetPosition(), VEC_DOWN, LASER_PROBE, groundLayerMask);
      if (hit) hold.y = hit->point.y - LASER_BELOW_FOOTING;
    }
    const Vec3 position = GetObject().Position();
    // Closes part of the gap each frame, 20 percent at 0.05 seconds. The clamp stops a frame
    // longer than a quarter of a second from carrying her past the point.
    GetObject().SetPosition(position + (hold - position) * Clamp01(LASER_FOLLOW * Time::Delta()));
    co_await EndOfFrame();
    aim += Time::Delta();
  }

  // Slides the beam forward out of its place for half a second before hiding it. The next laser
  // attack puts it back at laserStartPos.
  for (float progress = 0; progress < 1; progress += LASER_RETRACT_RATE * Time::Delta()) {
    laser->SetLocalPosition(laserStartPos + VEC_FORWARD * (LASER_RETRACT_REACH * progress));
    co_await EndOfFrame();
  }
  laser->SetActive(false);
  FaceYaw(CameraSideYaw());
}

// Stops at the first frame at or after its end, wherever that leaves her.
Routine BeeQueenFight::Move(Vec3 goal, float duration, bool pow) {
  const float end = Time::Now() + duration;
  const Vec3 start = GetObject().Position();
  while (Time::Now() < end) {
    float p = 1 - (end - Time::Now()) / duration;
    // Squaring makes a slow start and a fast end: halfway through the time she has covered a
    // quarter of the way.
    if (pow) p *= p;
    GetObject().SetPosition(Lerp(start, goal, Clamp01(p)));
    co_await EndOfFrame();
  }
}

void BeeQueenFight::FaceYaw(float yaw) { targetRot = Euler(0, yaw, 0); }

void BeeQueenFight::Face(Vec3 point) {
  const Vec3 toward = Horizontal(point - GetObject().Position());
  if (Length(toward) > MIN_DIRECTION) targetRot = LookRotation(toward);
}

float BeeQueenFight::CameraSideYaw(float extra) const {
  const float theta = fightCameraController
                          ? fightCameraController->GetT() * fightCameraController->GetLength()
                          : 0;
  // The climb's progress times its length is taken as an angle in radians. At progress 0 the yaw
  // is 180; an extra of -1 gives about 237 and an extra of 1 about 123.
  return 180 - (extra + theta) * RAD_TO_DEG;
}

void BeeQueenFight::SetCharge(bool charge) {
  if (anim) anim->SetBool("charge", charge);
}

}  // namespace Qel
