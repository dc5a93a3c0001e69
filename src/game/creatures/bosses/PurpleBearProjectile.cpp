/*
 * Carries a ball through its life: Rise lifts it, ThrowProjectile aims it, and from then on OnStep
 * moves it along _velocity in fixed steps until a contact or the clock ends it. Changes of course
 * go through FlyAt, which sets the velocity and restarts the lifetime together. A purple ball can
 * change course again when the Zavori or the boss sends it back, while debris bursts when struck.
 * DestroyProjectile is the common end, and there the boss learns that its purple ball is gone.
 */
#include "game/creatures/bosses/PurpleBearProjectile.h"

#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/creatures/bosses/PurpleBearBoss.h"
#include "game/levels/hive/HiveManager.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/ride/PlayerZavoriController.h"

namespace Qel {
namespace {

// Null when there is no hive manager, so callers need a fallback aim or a branch that does without
// it.
PlayerZavoriController* Companion() {
  HiveManager* hive = HiveManager::Instance();
  return hive ? hive->GetZavoriCharacter() : nullptr;
}

}  // namespace

void PurpleBearProjectile::Describe(Type<PurpleBearProjectile>& type) {
  type.Field("minRandomSpeed", &PurpleBearProjectile::minRandomSpeed)
      .Field("maxRandomSpeed", &PurpleBearProjectile::maxRandomSpeed)
      .Field("thresholdHeight", &PurpleBearProjectile::thresholdHeight)
      .Field("canBeThrownBack", &PurpleBearProjectile::canBeThrownBack)
      .Field("spawnVFX", &PurpleBearProjectile::spawnVFX)
      .Field("destroyVFX", &PurpleBearProjectile::destroyVFX)
      .Operation("ZavoriBounceBack", &PurpleBearProjectile::ZavoriBounceBack)
      .Operation("PurpleBearBounceBack", &PurpleBearProjectile::PurpleBearBounceBack)
      .Operation("DestroyProjectile", &PurpleBearProjectile::DestroyProjectile);
}

void PurpleBearProjectile::OnCreate() {
  _body = Get<Rigidbody>();
  _collider = Get<Collider>();
  // This first deadline only has to cover the rise of about a second; FlyAt replaces it at the
  // throw.
  _lifetimeEnd = Time::Now() + LIFETIME;
}

void PurpleBearProjectile::OnStart() {
  _velocity = VEC_ZERO;
  // Degrees a second about each axis, as a vector of length 600: (0, 600, 0) turns the child 12
  // degrees about y in a frame of 0.02 s.
  _rotationDirection = Chance().OnUnitSphere() * SPIN;
  if (spawnVFX) Instantiate(*spawnVFX, GetObject().Position(), NO_ROTATION);
  StartRoutine(Rise());
}

void PurpleBearProjectile::OnFrame() {
  if (GetObject().ChildCount() == 0) return;
  const Vec3 turn = _rotationDirection * Time::Delta();
  GetObject().Child(0).Rotate(Euler(turn));
}

// Up off the floor to the height it is thrown from.
Routine PurpleBearProjectile::Rise() {
  const float startHeight = GetObject().Position().y;
  for (float t = 0; t < 1;) {
    co_await EndOfFrame();
    t += Time::Delta();
    const Vec3 position = GetObject().Position();
    // Only the height is interpolated, from the fixed start. From 50 to the default 46, t = 0.5
    // gives 48; the clamp ends the rise exactly on 46 even though t overshoots 1.
    const Vec3 goal(position.x, startHeight + Clamp01(t) * (thresholdHeight - startHeight),
                    position.z);
    if (_body)
      _body->MovePosition(goal);
    else
      GetObject().SetPosition(goal);
  }
  ThrowProjectile();
}

void PurpleBearProjectile::ThrowProjectile() {
  PlayerZavoriController* companion = Companion();
  // With no Zavori it flies toward -y, which in this arena is away from the floor.
  const Vec3 aim = companion ? companion->GetPredictedTargetPosition(AIM_AHEAD)
                             : GetObject().Position() + VEC_DOWN;
  FlyAt(aim, Chance().Range(minRandomSpeed, maxRandomSpeed));
  EnableCollider();
  // Until this is set, OnStep leaves the position to Rise; otherwise its own moves, with a
  // velocity of zero, would compete with the lift.
  _hasBeenThrown = true;
}

// The point only gives a direction: the ball neither homes in nor stops there. At speed 50 it
// covers about 200 units before its time is up.
void PurpleBearProjectile::FlyAt(Vec3 point, float speed) {
  _velocity = Normalized(point - GetObject().Position()) * speed;
  _lifetimeEnd = Time::Now() + LIFETIME;
}

void PurpleBearProjectile::EnableCollider() {
  if (_collider) _collider->SetEnabled(true);
}

void PurpleBearProjectile::ExtendProjectileLifespan() { _lifetimeEnd = Time::Now() + LIFETIME; }

void PurpleBearProjectile::OnStep() {
  if (_hasBeenThrown) {
    const Vec3 next = GetObject().Position() + _velocity * Time::STEP;
    if (_body)
      _body->MovePosition(next);
    else
      GetObject().SetPosition(next);
  }
  if (Time::Now() > _lifetimeEnd) DestroyProjectile();
}

// Contacts

void PurpleBearProjectile::OnTriggerEnter(Collider& other) {
  if (_isDestroyed) return;
  Object& what = other.GetObject();
  // The platform is recognised by its exact object name, so renaming it would stop balls from
  // bursting on it.
  if (what.Name() == "Boss Platform") return DestroyProjectile();
  PlayerZavoriController* companion = Companion();
  if (companion && &what == &companion->GetObject()) {
    // Its swing beats the ball: a touch while it attacks does nothing.
    if (companion->IsAttacking()) return;
    companion->DamagePlayer(&GetObject(), false, false);
    return DestroyProjectile();
  }
  PurpleBearBoss* boss = PurpleBearBoss::Instance();
  // The ball is not destroyed here; what follows is left to the boss. Debris touches the boss
  // without effect.
  if (canBeThrownBack && boss && &what == &boss->GetObject()) boss->HitByProjectile(*this);
}

void PurpleBearProjectile::OnAttackHit(PlayerAttackController& attackOrigin) {
  if (_isDestroyed) return;
  if (game)
    game->PlayAttackHitFX(GetObject().Position(), attackOrigin.GetOwner().IsLocalPlayer(), 2);
  if (!canBeThrownBack) return DestroyProjectile();
  ZavoriBounceBack();
}

// Aimed where the purple bear will be when the ball gets there, which a bear in flight would
// otherwise outrun or fall short of.
void PurpleBearProjectile::ZavoriBounceBack() {
  PurpleBearBoss* boss = PurpleBearBoss::Instance();
  // The time is worked out with the same speed that FlyAt gets below, so the two must change
  // together: 100 units at 50 means aiming 2 seconds ahead.
  const float flight =
      boss ? Distance(boss->GetPredictedPosition(0), GetObject().Position()) / maxRandomSpeed : 0;
  const Vec3 aim = boss ? boss->GetPredictedPosition(flight) : GetObject().Position() + VEC_UP;
  FlyAt(aim, maxRandomSpeed);
  _hasBeenThrown = true;
  // Off for 0.2 s so that the ball can leave the one who struck it without touching it again; at
  // speed 50 that is 10 units.
  if (_collider) _collider->SetEnabled(false);
  QELUtils::Invoke(*this, COLLIDER_BACK_AFTER, [this] { EnableCollider(); });
}

// Aims like the first throw and draws a new speed, but leaves _hasBeenThrown as it is.
void PurpleBearProjectile::PurpleBearBounceBack() {
  PlayerZavoriController* companion = Companion();
  const Vec3 aim = companion ? companion->GetPredictedTargetPosition(AIM_AHEAD)
                             : GetObject().Position() + VEC_DOWN;
  FlyAt(aim, Chance().Range(minRandomSpeed, maxRandomSpeed));
  if (_collider) _collider->SetEnabled(false);
  QELUtils::Invoke(*this, COLLIDER_BACK_AFTER, [this] { EnableCollider(); });
}

void PurpleBearProjectile::DestroyProjectile() {
  // Several contacts or the deadline may ask for the end; only the first request gets past this,
  // so the effect and the boss's notice come once.
  if (std::exchange(_isDestroyed, true)) return;
  if (canBeThrownBack)
    if (PurpleBearBoss* boss = PurpleBearBoss::Instance()) boss->OnPurpleBallDestroyed();
  if (destroyVFX) Instantiate(*destroyVFX, GetObject().Position(), GetObject().Rotation());
  Destroy(GetObject());
}

}  // namespace Qel
