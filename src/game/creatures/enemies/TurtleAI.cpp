/*
 * Turns a blow into a timed slide that overrides the base's movement, rotation and targeting for
 * as long as isInShell is set. EnterShell fixes the direction and schedules KillEnemy after
 * shellDuration, and Respawn clears the shell state. During the slide, GetDesiredVelocity also
 * probes for obstacles on the first reachable controller. That client works out each bounce and
 * sends it to all through RpcShellBounce, which sets the same position and direction everywhere.
 */
#include "game/creatures/enemies/TurtleAI.h"

#include "engine/animation/Animator.h"
#include "engine/motor/CharacterMotor.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/effects/TrailRenderer.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/core/helpers/VectorExtensions.h"

namespace Qel {
namespace {

constexpr float SLIDE_EFFECTS_DELAY = 0.5f;
constexpr float SPIN_SPEED = 600;  // degrees a second
constexpr float PROBE_RADIUS = 0.4f;
constexpr float PROBE_LENGTH = 1;
// A normal with a y of 0.5 belongs to a surface tilted 60 degrees from level, so gentler slopes,
// floors and ceilings cause no bounce.
constexpr float MAX_WALL_NORMAL_Y = 0.5f;

}  // namespace

void TurtleAI::Describe(Type<TurtleAI>& type) {
  type.Extends<EnemyBase>()
      .Field("shellSpeed", &TurtleAI::shellSpeed)
      .Field("shellDuration", &TurtleAI::shellDuration)
      .Field("shellBounceLayers", &TurtleAI::shellBounceLayers, Required)
      .Field("trails", &TurtleAI::trails)
      .Field("slideClouds", &TurtleAI::slideClouds)
      .Field("moveShellSoundLoopStart", &TurtleAI::moveShellSoundLoopStart)
      .Field("moveShellSoundLoopStop", &TurtleAI::moveShellSoundLoopStop)
      .Field("bounceSoundEvent", &TurtleAI::bounceSoundEvent)
      .Field("bounceIntensityParam", &TurtleAI::bounceIntensityParam)
      .With(RemoteCall("RpcShellBounce", &TurtleAI::RpcShellBounce));
}

void TurtleAI::OnStart() {
  EnemyBase::OnStart();
  ShowSlideEffects(false);
}

void TurtleAI::ApplyDamaged(DamageType, Vec3 source) {
  // Further blows during the slide are ignored, which also keeps a second KillEnemy from being
  // scheduled.
  if (!isInShell && !isDead) EnterShell(source);
}

void TurtleAI::EnterShell(Vec3 source) {
  isInShell = isMoving = isRotationLocked = true;
  canBecomeInactive = false;
  SetTriggersActive(false);
  RemoveFromAggroEnemiesList();

  shellDir = Normalized(Horizontal(GetPosition() - source));
  motor->SetRotation(LookRotation(shellDir));
  // The spin waits for deathAnimationTime to pass; until then GetDesiredRotation leaves the
  // turning to the base.
  rotationStartTime = Time::Now() + deathAnimationTime;
  animator->SetBool("shell", true);

  PostSound(angrySoundLoopStop);
  PostSound(moveShellSoundLoopStart);
  LeaveSound(dieSoundEvent);
  QELUtils::Invoke(*this, SLIDE_EFFECTS_DELAY, [this] { ShowSlideEffects(true); });
  QELUtils::Invoke(*this, shellDuration, [this] { KillEnemy(); });
}

void TurtleAI::ShowSlideEffects(bool show) {
  for (const Ref<TrailRenderer>& trail : trails) trail->GetObject().SetActive(show);
  if (slideClouds) slideClouds->GetObject().SetActive(show);
}

// isInShell stays set here and is cleared in Respawn, so a spent shell still picks no target while
// it waits.
void TurtleAI::KillEnemy() {
  isDead = true;
  PostSound(moveShellSoundLoopStop);
  ShowSlideEffects(false);  // before the jump home, which would draw a streak
  StartRespawnWait();
}

void TurtleAI::Respawn() {
  EnemyBase::Respawn();
  isInShell = isRotationLocked = false;
  animator->SetBool("shell", false);
}

void TurtleAI::UpdateTarget() {
  if (!isInShell) EnemyBase::UpdateTarget();
}

void TurtleAI::UpdateMovingAnimation() {
  if (!isInShell) EnemyBase::UpdateMovingAnimation();
}

Vec3 TurtleAI::GetDesiredVelocity() {
  if (!isInShell) return EnemyBase::GetDesiredVelocity();
  if (IsFirstReachableController()) LookForImpact();
  return shellDir * shellSpeed + VEC_UP * verticalVelocity;
}

Quat TurtleAI::GetDesiredRotation(Quat current) {
  if (!isInShell || Time::Now() < rotationStartTime) return EnemyBase::GetDesiredRotation(current);
  // The turn is added per call and scaled by the fixed step, so the spin rate holds only with one
  // call a step. With a step of 0.02 s each call would add 12 degrees.
  return Euler(0, EulerAngles(current).y + SPIN_SPEED * Time::STEP, 0);
}

void TurtleAI::LookForImpact() {
  const auto hit = Physics::SphereCast(GetPosition() + VEC_UP, PROBE_RADIUS, shellDir, PROBE_LENGTH,
                                       shellBounceLayers);
  if (!hit || std::abs(hit->normal.y) > MAX_WALL_NORMAL_Y) return;
  // An enemy in the way is struck and also bounces the shell, since the code goes on to the
  // reflection below.
  if (auto* enemy = hit->collider->Get<EnemyBase>())
    enemy->HandleDamaged(DamageType::HitByAnotherEnemy, GetPosition());

  const Vec2 normal = ToFlatVector2(hit->normal), direction = ToFlatVector2(shellDir);
  const float approach = Dot(normal, direction);
  // This mirrors the direction in the wall. Heading (0.6, 0.8) against a normal of (-1, 0) gives
  // an approach of -0.6, a new heading of (-0.6, 0.8) and an intensity of 0.6. A leaning wall's
  // flattened normal is shorter than 1, so the result is normalized to keep the slide speed
  // unchanged.
  Rpc(RpcTarget::All, &TurtleAI::RpcShellBounce, Compress(motor->Position()),
      Normalized(direction - 2 * approach * normal), std::abs(approach));
}

// From the first bounce on, these calls carry its path in place of the stream.
void TurtleAI::RpcShellBounce(const CompressedVector3& bouncePosition, Vec2 bounceDirection,
                              float bounceAngleDotProduct) {
  const Vec3 direction = ToFlatVector3XZ(Normalized(bounceDirection));
  enableReconciliation = false;
  // A client where the turtle isn't in its shell yet enters it here. A source placed one unit
  // behind the position makes EnterShell compute this same direction.
  if (!isInShell) EnterShell(GetPosition() - direction);
  SetPosition(Decompress(bouncePosition));
  shellDir = direction;
  Audio::SetParam(bounceIntensityParam, bounceAngleDotProduct, GetObject());
  PostSound(bounceSoundEvent);
}

}  // namespace Qel
