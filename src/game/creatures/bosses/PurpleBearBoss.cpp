/*
 * Runs a boss that lives upside down, with VEC_DOWN as its up, so that it falls out of the arena
 * upward. _currentState picks who moves it: JumpRoutine and FlyRoutine set its position themselves
 * with the motor off, while in Walk the motor asks UpdateMotorVelocity and UpdateMotorRotation. A
 * projectile hit ends the jumping or the flight and leads to Walk; blows there make it dodge, and
 * CheckFallOut moves the phase on once it drops out. Routines and delayed calls are stopped
 * together before such a change, so an old one can't act in the new state.
 */
#include "game/creatures/bosses/PurpleBearBoss.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/motor/CharacterMotor.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/world/Type.h"
#include "game/camera/cinematic/CutsceneAnimationController.h"
#include "game/core/QELUtils.h"
#include "game/core/helpers/FastMath.h"
#include "game/creatures/bosses/FinalBossParts.h"
#include "game/creatures/bosses/PurpleBearProjectile.h"
#include "game/levels/hive/HiveManager.h"
#include "game/menus/hud/ZavoriTipsUI.h"
#include "game/player/PlayerBearController.h"
#include "game/player/ride/PlayerZavoriController.h"

namespace Qel {
namespace {

constexpr float TURN_SPEED = 300;        // degrees a second, while the motor is off
constexpr float MOTOR_TURN_SPEED = 500;  // and while it walks
constexpr float MIN_DIRECTION = 0.00001f;
constexpr float JUMP_WINDUP = 1;
constexpr float COLLIDER_OFF_INTO_JUMP = 0.5f;
constexpr float JUMP_ARC = 8;
constexpr float LANDING_PAUSE = 0.5f;
constexpr float THROW_WINDUP = 0.5f;
constexpr float AFTER_PURPLE_BALL = 2.5f;
constexpr float AFTER_DEBRIS = 1.5f;
constexpr int TIP_AFTER_JUMP = 5;
constexpr float THROW_AHEAD = 5;
constexpr float CENTER_KEEP_OUT = 11;  // the hole: it walks away from a centre this near
constexpr float CENTER_AROUND = 16;    // and round it, within this, toward a companion beyond
constexpr float FAR_COMPANION_SQR = 100;
// 11 squared, the same distance as CENTER_KEEP_OUT; change the two together.
constexpr float PATH_NEAR_CENTER_SQR = 121;
constexpr float HEAD_FOLLOW = 0.8f;
constexpr float DODGE_TIME = 1;
constexpr float SAME_HEIGHT = 1;  // a blow reaches it only from its own floor
constexpr float WALK_AFTER_HIT = 1;
constexpr float TIP_AFTER_WALK = 2;
constexpr float FLASH_TIME = 0.4f;
constexpr Color HURT_COLOR{1, 0, 0, 1};
constexpr float FLY_START_ABOVE = 30;
constexpr float FLY_HEIGHT = 7;
constexpr float FLY_ENTRANCE_RATE = 0.5f;
constexpr float FLY_RADIUS = 20;
constexpr float FLY_WIDEN_RATE = 0.25f;
constexpr float FLY_NEAR_SQR = 500;
constexpr float FLY_RADIUS_RATE = 8;
constexpr float FLY_FIRST_THROW = 5;
constexpr float FLY_TURN_RATE = 0.5f;
constexpr float FLY_SPEED = 10;
constexpr float FLY_BODY_RADIUS = 19;
constexpr int BOUNCES_AFTER_FIRST_HIT = 2;

// Turns `current` toward `target` by at most `maxDegrees`.
Quat TurnToward(Quat current, Quat target, float maxDegrees) {
  // The absolute value is taken because a quaternion and its negative are the same rotation. The
  // cap at 1 keeps rounding from sending acos out of its domain, and the early return avoids
  // dividing by a zero angle. At 90 degrees apart with 30 allowed, it goes a third of the way.
  const float dot = std::abs(glm::dot(current, target));
  const float angle = 2 * std::acos(std::min(dot, 1.0f)) * 57.29578f;
  if (dot > 0.999999f || angle == 0) return target;
  return Slerp(current, target, std::min(1.0f, maxDegrees / angle));
}

}  // namespace

void PurpleBearBoss::Describe(Type<PurpleBearBoss>& type) {
  type.Field("motor", &PurpleBearBoss::motor, Required)
      .Field("walkSpeed", &PurpleBearBoss::walkSpeed)
      .Field("dodgeSpeed", &PurpleBearBoss::dodgeSpeed)
      .Field("dodgeSpeedCurve", &PurpleBearBoss::dodgeSpeedCurve)
      .Field("debrisProjectile", &PurpleBearBoss::debrisProjectile, Required)
      .Field("purpleProjectile", &PurpleBearBoss::purpleProjectile, Required)
      .Field("corners", &PurpleBearBoss::corners)
      .Field("beeSpawner", &PurpleBearBoss::beeSpawner)
      .Field("endingCutscene", &PurpleBearBoss::endingCutscene)
      .Field("body", &PurpleBearBoss::body)
      .Field("head", &PurpleBearBoss::head)
      .Field("artifact", &PurpleBearBoss::artifact)
      .Field("beeEntranceAnimationHeight", &PurpleBearBoss::beeEntranceAnimationHeight)
      .Operation("Activate", &PurpleBearBoss::Activate)
      .Operation("Stop", &PurpleBearBoss::Stop)
      .Operation("OnPurpleBallDestroyed", &PurpleBearBoss::OnPurpleBallDestroyed);
}

// Set-up

void PurpleBearBoss::OnStart() {
  // If Activate came first it has already done the set-up, and going on would hide the boss in the
  // middle of its fight.
  if (_hasStarted) return;
  SetUp();
  // It waits out of sight until the fight.
  GetObject().SetActive(false);
}

// Once, at its first frame or at an activation that comes before it.
void PurpleBearBoss::SetUp() {
  _hasStarted = true;
  motor->SetController(this);
  if (GetObject().ChildCount() > 0) _animator = GetObject().Child(0).Get<Animator>();
  EnableCharacterController(false, true);
  if (artifact) artifact->GetObject().SetActive(false);
}

// The colour lives in a shared material, so a flash cut short would leave it red; it is reset on
// both enabling and disabling.
void PurpleBearBoss::OnEnable() { SetMaterialColor(COLOR_WHITE); }

void PurpleBearBoss::OnDisable() { SetMaterialColor(COLOR_WHITE); }

void PurpleBearBoss::Activate() {
  if (!_hasStarted) SetUp();
  GetObject().SetActive(true);
  if (HiveManager* hive = HiveManager::Instance())
    _targetZavoriPlayerControllerController = hive->GetZavoriCharacter();
  auto* companion = _targetZavoriPlayerControllerController.Get();
  _lookTarget = companion ? &companion->GetObject() : nullptr;
  if (artifact) artifact->GetObject().SetActive(true);
  // Started after the companion is looked up, since JumpRoutine's loop doesn't run without one.
  StartRoutine(JumpRoutine());
}

void PurpleBearBoss::Stop() {
  StopEverything();
  EnableCharacterController(false, false);
  _currentState = FightState::Inactive;
}

// Its delayed calls are routines of its own, and stop with them.
void PurpleBearBoss::StopEverything() { StopAllRoutines(); }

// The parent of the corner objects doubles as the centre, and its height as the level projectiles
// start from.
Vec3 PurpleBearBoss::ArenaCenter() const { return corners ? corners->Position() : VEC_ZERO; }

Object* PurpleBearBoss::LookTarget() const { return _lookTarget.Get(); }

void PurpleBearBoss::EnableCharacterController(bool enable, bool enableCollider) {
  motor->SetEnabled(enable);
  _isMotorEnabled = enable;
  _yVelocity = 0;
  _currentVelocity = VEC_ZERO;
  // The routines move the object directly while the motor is off, so the motor must be given the
  // present pose before it takes over.
  if (enable) motor->SetPositionAndRotation(GetObject().Position(), GetObject().Rotation());
  motor->Capsule().SetEnabled(enableCollider);
}

// Every frame

void PurpleBearBoss::OnFrame() {
  if (_currentState == FightState::Inactive) return;
  if (!localPlayer || localPlayer->IsPlayerDead()) {
    Stop();
    return;
  }
  // With the motor on, UpdateMotorRotation does the turning instead.
  if (!_isMotorEnabled) TurnTowardLookTarget();
  if (_currentState == FightState::Walk) CheckFallOut();
}

void PurpleBearBoss::TurnTowardLookTarget() {
  Object* target = LookTarget();
  if (!target) return;
  const Quat goal = FacingRotation(target->Position() - GetObject().Position());
  GetObject().SetRotation(TurnToward(GetObject().Rotation(), goal, TURN_SPEED * Time::Delta()));
}

// Its first fall starts its flight; its second ends the fight.
void PurpleBearBoss::CheckFallOut() {
  // Upside down, falling means rising: nothing happens until it is above this height.
  if (GetObject().Position().y <= FALL_OUT_HEIGHT) return;
  ++_currentPhase;
  if (_currentPhase == 2) {
    // Stopped first, as a stop after the next line would end the flight too.
    StopEverything();
    StartRoutine(FlyRoutine());
    OnChangePhase.Raise();
  } else if (_currentPhase == 3) {
    EndBossFight();
  }
}

void PurpleBearBoss::OnLateFrame() {
  auto* companion = _targetZavoriPlayerControllerController.Get();
  if (_currentState != FightState::Walk || IsDodging() || !head || !companion) return;
  const Object* companionHead = companion->GetHeadTransform();
  if (!companionHead) return;
  const Vec3 toward = companionHead->Position() - head->Position();
  if (Length(toward) <= MIN_DIRECTION) return;
  // Goes 0.8 of the way from the head's present pose to the companion's head, with down as the up
  // vector to suit the inverted body.
  head->SetRotation(Slerp(head->Rotation(), LookRotation(toward, VEC_DOWN), HEAD_FOLLOW));
}

Quat PurpleBearBoss::FacingRotation(Vec3 direction) {
  const Vec3 d = Normalized(direction);
  // Height is ignored and the roll of 180 keeps it upside down. A direction of +x gives atan2(1,
  // 0), a yaw of 90 degrees.
  return Euler(0, std::atan2(d.x, d.z) * RAD_TO_DEG, 180);
}

// Squared distance from the centre to the line of travel, seen from above. From (0, 0) toward (20,
// 0) with the centre at (10, 6), the nearest point is (10, 0) and the result 36. A centre behind
// the boss gives INFINITE. The line isn't cut off at the companion, and if both stand on one spot
// the result is the boss's own distance.
float PurpleBearBoss::SqrDistanceFromPathToCenter(Vec3 boss, Vec3 companion, Vec3 center) {
  const Vec2 b(boss.x, boss.z);
  Vec2 u = Vec2(companion.x, companion.z) - b;
  u = Length(u) < MIN_DIRECTION ? Vec2(0) : u / Length(u);
  const Vec2 k(center.x, center.z);
  const float t = Dot(u, k - b);
  if (t < 0) return INFINITE;
  return SqrLength(k - (b + u * t));
}

Vec3 PurpleBearBoss::GetPredictedPosition(float time) const {
  // Straight-line guess from _currentVelocity. During a jump that is zero, so the answer is simply
  // where it is now.
  return (body ? body->Position() : GetObject().Position()) + _currentVelocity * time;
}

bool PurpleBearBoss::IsDodging() const { return Time::Now() < _dodgeTime; }

// The motor, while it walks

void PurpleBearBoss::UpdateMotorRotation(Quat& rotation, float deltaTime) {
  // Facing against the dodge keeps it turned toward the companion while it backs away.
  const Vec3 direction = IsDodging() ? -_dodgeDir : motor->Velocity();
  rotation = TurnToward(rotation, FacingRotation(direction), MOTOR_TURN_SPEED * deltaTime);
}

void PurpleBearBoss::UpdateMotorVelocity(Vec3& velocity, float deltaTime) {
  auto* companion = _targetZavoriPlayerControllerController.Get();
  if (!_isMotorEnabled) return;
  if (!companion) {
    velocity = VEC_ZERO;
    return;
  }
  const Vec3 position = motor->Position();
  if (IsDodging()) {
    // Runs from 0 to 1 over the dodge: 0.25 s in, 0.75 s remain and the curve is read at 0.25. The
    // cap of 1 matches DODGE_TIME; a longer dodge would sit at 0 until its last second.
    const float progress = 1 - std::min(_dodgeTime - Time::Now(), 1.0f);
    velocity = Normalized(_dodgeDir) * dodgeSpeed * dodgeSpeedCurve.Evaluate(progress);
  } else {
    const Vec3 target = companion->GetPosition();
    const Vec3 c = ArenaCenter() - position;
    const float d = Length(c);
    Vec3 direction = target - position;
    if (d < CENTER_KEEP_OUT) {
      direction = -c;
    } else if (d < CENTER_AROUND && SqrDistance(target, position) > FAR_COMPANION_SQR &&
               SqrDistanceFromPathToCenter(position, target, ArenaCenter()) <
                   PATH_NEAR_CENTER_SQR) {
      // Round the hole rather than across it.
      const float side = SignedAngle(c, target - position, VEC_DOWN);
      // Both choices are square to the line to the centre, so it walks round at about the same
      // distance; the sign of the angle picks the side the companion is on. For c = (12, 0, 0)
      // they are (0, 0, -12) and (0, 0, 12).
      direction = side < 0 ? Vec3(c.z, 0, -c.x) : Vec3(-c.z, 0, c.x);
    }
    velocity = Normalized(direction) * walkSpeed;
  }
  // Fall speed is kept apart in _yVelocity because the velocity above is rebuilt on each call and
  // would otherwise lose it.
  const float vertical =
      motor->Grounding().isStableOnGround ? 0 : _yVelocity + _gravity * deltaTime;
  _yVelocity = vertical;
  velocity.y = vertical;
  _currentVelocity = velocity;
}

void PurpleBearBoss::AfterGroundProbe(float) {
  if (_animator) _animator->SetBool("grounded", motor->Grounding().isStableOnGround);
}

// Phase 1: from corner to corner

Routine PurpleBearBoss::JumpRoutine() {
  _currentState = FightState::Jump;
  _projectileBounceCount = 0;
  const int count = corners ? corners->ChildCount() : 0;
  int corner = 0;
  int jumps = 0;
  while (_currentState == FightState::Jump && _targetZavoriPlayerControllerController &&
         count > 0) {
    // A step on from the present corner, wrapped: with 4 corners, from 2 a step of 3 makes 5,
    // which becomes 1.
    corner += Chance().Range(1, count);
    if (corner >= count) corner -= count;
    Object& goal = corners->Child(corner);
    _lookTarget = &goal;
    if (_animator) _animator->SetBool("jumping", true);
    co_await Seconds(JUMP_WINDUP);
    // Scheduled apart because this routine is about to wait in JumpTo. It fires halfway through
    // the one-second jump, and JumpTo turns the collider on again at the end. The delay must stay
    // under 1 s, or it would switch the collider off after landing.
    QELUtils::Invoke(*this, COLLIDER_OFF_INTO_JUMP,
                     [this] { EnableCharacterController(false, false); });
    co_await JumpTo(goal.Position());

    ++jumps;
    if (jumps < FIRST_THROW_AFTER) continue;
    // Counted from the first jump, a remainder of 2 gets the purple ball and the other throws are
    // debris.
    co_await Throw(jumps % PURPLE_BALL_EVERY == 2);
    if (jumps == TIP_AFTER_JUMP && ZavoriTipsUI::Instance())
      ZavoriTipsUI::Instance()->ShowTip("zavori_hive_3");
  }
}

// An arc that bulges 8 away from the floor.
Routine PurpleBearBoss::JumpTo(Vec3 end) {
  const Vec3 start = GetObject().Position();
  float t = 0;
  while (t < 1) {
    t = std::clamp(t + Time::Delta(), 0.0f, 1.0f);
    // A straight line plus a sine bulge that is zero at both ends and a full 8 at t = 0.5.
    GetObject().SetPosition(start + (end - start) * t +
                            VEC_DOWN * JUMP_ARC * FastMath::Sin(PI * t));
    co_await EndOfFrame();
  }
  // Sets the exact corner, whatever small error the sine leaves at t = 1.
  GetObject().SetPosition(end);
  if (_animator) _animator->SetBool("jumping", false);
  auto* companion = _targetZavoriPlayerControllerController.Get();
  _lookTarget = companion ? &companion->GetObject() : nullptr;
  EnableCharacterController(false, true);
  // With the throw's wind-up this gives a second to turn to the companion, 300 degrees at
  // TURN_SPEED and so enough for a half turn. It matters because the projectile starts along
  // Forward.
  co_await Seconds(LANDING_PAUSE);
}

Routine PurpleBearBoss::Throw(bool purple) {
  if (_animator) _animator->SetTrigger("throw");
  co_await Seconds(THROW_WINDUP);
  SpawnProjectileFromGround(purple ? *purpleProjectile : *debrisProjectile);
  co_await Seconds(purple ? AFTER_PURPLE_BALL : AFTER_DEBRIS);
}

void PurpleBearBoss::SpawnProjectileFromGround(const Object& projectileTemplate) {
  const Vec3 position = GetObject().Position();
  const Vec3 forward = GetObject().Forward();
  Instantiate(
      projectileTemplate,
      {position.x + forward.x * THROW_AHEAD, ArenaCenter().y, position.z + forward.z * THROW_AHEAD},
      NO_ROTATION);
}

// Hits

void PurpleBearBoss::HitByProjectile(PurpleBearProjectile& projectile) {
  // While bounces remain the ball is sent back, and neither the hit count nor the state changes.
  if (_projectileBounceCount > 0) {
    projectile.PurpleBearBounceBack();
    --_projectileBounceCount;
    if (_animator) _animator->Play("Bounce");
    return;
  }
  ++_hitCount;
  // The second hit only flashes and leaves the flight running. Other hits stop the routines and
  // begin a walk 1 s later; the stop comes before Invoke, which it would cancel.
  if (_hitCount != 2) {
    StopEverything();
    auto* companion = _targetZavoriPlayerControllerController.Get();
    _lookTarget = companion ? &companion->GetObject() : nullptr;
    QELUtils::Invoke(*this, WALK_AFTER_HIT, [this] { SetWalking(); });
  }
  projectile.DestroyProjectile();
  // After StopEverything, which would end the flash as well.
  Damage();
}

void PurpleBearBoss::Damage() {
  if (_animator) _animator->SetTrigger("damage");
  // Without this, a flash begun 0.3 s earlier would turn the new one white after only 0.1 s.
  _flash.Stop();
  _flash = StartRoutine(DamageFlash());
}

Routine PurpleBearBoss::DamageFlash() {
  SetMaterialColor(HURT_COLOR);
  co_await Seconds(FLASH_TIME);
  SetMaterialColor(COLOR_WHITE);
}

void PurpleBearBoss::SetMaterialColor(Color color) {
  // Its model's parts share one material of their own.
  if (GetObject().ChildCount() == 0) return;
  auto* renderer = GetObject().Child(0).GetInChildren<Renderer>(Inactive::Include);
  if (renderer && renderer->SharedMaterial()) renderer->SharedMaterial()->color = color;
}

void PurpleBearBoss::SetWalking() {
  _currentState = FightState::Walk;
  auto* companion = _targetZavoriPlayerControllerController.Get();
  _lookTarget = companion ? &companion->GetObject() : nullptr;
  if (_animator) {
    // A hit can come from the jump or the flight, so the flags of both are cleared.
    _animator->SetBool("walking", true);
    _animator->SetBool("jumping", false);
    _animator->SetBool("flying", false);
    _animator->SetBool("grounded", true);
  }
  EnableCharacterController(true, true);
  if (_currentPhase == 1)
    QELUtils::Invoke(*this, TIP_AFTER_WALK, [] {
      if (ZavoriTipsUI::Instance()) ZavoriTipsUI::Instance()->ShowTip("zavori_hive_4");
    });
}

void PurpleBearBoss::OnAttackHit(PlayerAttackController&) { HitByPlayerAttack(); }

void PurpleBearBoss::OnTriggerEnter(Collider& other) {
  auto* companion = _targetZavoriPlayerControllerController.Get();
  if (!companion || &other.GetObject() != &companion->GetObject()) return;
  // Touching the companion counts as a blow; this clip plays even when the blow is then refused.
  if (_animator) _animator->Play("Attack");
  HitByPlayerAttack();
}

// Blows never hurt it: it backs off, and near an edge or the hole that can carry it out.
void PurpleBearBoss::HitByPlayerAttack() {
  auto* companion = _targetZavoriPlayerControllerController.Get();
  // Refusing blows during a dodge keeps the first direction and end time, so they can't be
  // stacked.
  if (_currentState != FightState::Walk || IsDodging() || !companion) return;
  const Vec3 position = GetObject().Position();
  if (std::abs(position.y - companion->GetPosition().y) >= SAME_HEIGHT) return;
  _dodgeTime = Time::Now() + DODGE_TIME;
  _dodgeDir = Normalized(Horizontal(position - companion->GetPosition()));
  if (_animator) _animator->Play("Dodge");
}

// Phase 2: in circles over the arena, while the bees come

Routine PurpleBearBoss::FlyRoutine() {
  _currentState = FightState::Fly;
  EnableCharacterController(false, false);
  _hasThrownPurpleBall = false;
  if (_animator) {
    _animator->Play("Fly");
    _animator->SetBool("walking", false);
    _animator->SetBool("flying", true);
  }
  const Vec3 center = ArenaCenter();
  const Vec3 high = center + VEC_UP * FLY_START_ABOVE;
  const Vec3 circle = center + VEC_DOWN * FLY_HEIGHT;
  GetObject().SetPosition(high);
  if (beeSpawner) beeSpawner->SpawnBees(beeEntranceAnimationHeight);

  // Two seconds at rate 0.5, from 30 above the centre to 7 below it.
  for (float t = 0; t < 1;) {
    t = Clamp01(t + Time::Delta() * FLY_ENTRANCE_RATE);
    GetObject().SetPosition(Lerp(high, circle, t));
    co_await EndOfFrame();
  }

  float flyTime = 0;
  float radius = 0;
  float nextThrow = FLY_FIRST_THROW;
  int thrown = 0;
  bool colliderOn = false;
  while (_currentState == FightState::Fly) {
    auto* companion = _targetZavoriPlayerControllerController.Get();
    const float sqrNear =
        companion ? SqrDistance(companion->GetPosition(), GetObject().Position()) : INFINITE;
    // The first part widens to 20 over 4 s, the second adds up to 20 as the companion comes near.
    // At 2 s with a squared distance of 250, 10 + 10 = 20. Without a companion the second part is
    // 0.
    const float goal = FLY_RADIUS * Clamp01(flyTime * FLY_WIDEN_RATE) +
                       FLY_RADIUS * (1 - std::min(sqrNear / FLY_NEAR_SQR, 1.0f));
    radius += Clamp01(FLY_RADIUS_RATE * Time::Delta()) * (goal - radius);
    if (flyTime > nextThrow) {
      ++thrown;
      // When a purple ball is due but _hasThrownPurpleBall is still set, debris goes out instead.
      if (thrown % PURPLE_BALL_EVERY == 0 && !_hasThrownPurpleBall) {
        SpawnProjectileFromGround(*purpleProjectile);
        _hasThrownPurpleBall = true;
        // With one hit on the count the ball strikes home at once. From two on it is returned
        // twice, and the third contact hits.
        _projectileBounceCount = _hitCount > 1 ? BOUNCES_AFTER_FIRST_HIT : 0;
      } else {
        SpawnProjectileFromGround(*debrisProjectile);
      }
      // Tenths of a second: a draw of 12 means the next throw in 1.2 s.
      nextThrow = flyTime + static_cast<float>(Chance().Range(5, 30)) / 10;
    }
    const Vec3 old = GetObject().Position();
    const Vec3 next = circle + FastMath::GetPointOnCircle(flyTime * FLY_TURN_RATE) * radius;
    // Kept for GetPredictedPosition, with a fixed speed of 10; the position itself is set
    // directly.
    _currentVelocity = Normalized(next - old) * FLY_SPEED;
    GetObject().SetPosition(next);
    // The collider stays off until the circle is wide and the companion more than 10 away, so it
    // doesn't appear on top of it. Once on, it stays on for this loop.
    if (!colliderOn && sqrNear > FAR_COMPANION_SQR && radius >= FLY_BODY_RADIUS) {
      colliderOn = true;
      motor->Capsule().SetEnabled(true);
    }
    co_await EndOfFrame();
    flyTime += Time::Delta();
  }
}

// The end

void PurpleBearBoss::EndBossFight() {
  // A dead bear gets no ending: neither the cutscene nor the win is set off.
  if (!localPlayer || localPlayer->IsPlayerDead()) return;
  if (endingCutscene) endingCutscene->PlayAnimation();
  if (auto* companion = _targetZavoriPlayerControllerController.Get()) companion->DisableZavori();
  if (HiveManager* hive = HiveManager::Instance()) hive->OnFinalBossBeaten();
  Destroy(GetObject());
}

}  // namespace Qel
