/*
 * Adapts the common enemy to water. Entering a swim volume records the height of its surface, and
 * BeforeMotorUpdate then eases the body toward that surface, or toward the prey's depth when
 * angry. Rotation deals only with yaw, so the rise and dive come from setting the motor's position
 * after the base update.
 */
#include "game/creatures/enemies/CrocodileAI.h"

#include <algorithm>

#include "engine/motor/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/world/Object.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/core/helpers/FastMath.h"
#include "game/player/PlayerBearController.h"
#include "game/sound/AudioManager.h"

namespace Qel {

void CrocodileAI::Describe(Type<CrocodileAI>& type) {
  type.Extends<EnemyBase>()
      .Field("moveSoundLoopStart", &CrocodileAI::moveSoundLoopStart)
      .Field("moveSoundLoopStop", &CrocodileAI::moveSoundLoopStop);
}

void CrocodileAI::OnEnable() {
  EnemyBase::OnEnable();
  // Paired with OnDisable: without the unsubscribing there, each new enabling would subscribe the
  // handlers again.
  OnMoveStart.Subscribe(this, [this] { PostSound(moveSoundLoopStart); });
  OnMoveStop.Subscribe(this, [this] { PostSound(moveSoundLoopStop); });
}

void CrocodileAI::OnDisable() {
  OnMoveStart.Unsubscribe(this);
  OnMoveStop.Unsubscribe(this);
  EnemyBase::OnDisable();
}

// Its own rule for volumes, in place of the one that drowns other enemies.
void CrocodileAI::OnTriggerEnter(Collider& other) {
  const Object& volume = other.GetObject();
  if (volume.HasTag("Swim")) {
    // Each client records the water for itself, while damage below is reported only by the
    // controlling one.
    waterBounds = other.WorldBounds();
    waterHeight = targetHeight = waterBounds.Max().y;
  } else if (volume.HasTag("Damage") && IsFirstReachableController()) {
    // As a car's blow would be: what the rest of the game hears of it.
    HandleDamaged(DamageType::VehicleImpact, volume.Position());
  }
}

bool CrocodileAI::IsTargetPlayerValid(const PlayerControllerBase& player) const {
  const auto* bear = dynamic_cast<const PlayerBearController*>(&player);
  // Anything that is not a bear fails the cast and is no prey.
  return EnemyBase::IsTargetPlayerValid(player) && bear && bear->IsInWater();
}

void CrocodileAI::BeforeMotorUpdate(float deltaTime) {
  EnemyBase::BeforeMotorUpdate(deltaTime);
  // A dead one is no longer held at its swimming height.
  if (isDead) return;
  // With the surface at 3, prey at 1 draws it down to 1, but prey at 5 leaves it at 3.
  targetHeight =
      IsState(EnemyState::Aggro) ? std::min(waterHeight, GetTargetPosition().y) : waterHeight;
  Vec3 place = motor->Position();
  // Covers a fraction of the remaining gap on each call, so it slows as it comes near. The clamp
  // keeps it from overshooting.
  place.y += (targetHeight - place.y) * std::clamp(Time::STEP, 0.0f, 1.0f);
  motor->SetPosition(place);
}

Quat CrocodileAI::GetDesiredRotation(Quat current) {
  if (isMoving) {
    // Height is dropped, so it stays level even when its prey is far below.
    const Vec3 toTarget = Horizontal(GetTargetPosition() - GetPosition());
    // It weaves on the engine's own clock, so each client's weaves a little its own way.
    const float wobble =
        HEADING_WOBBLE * FastMath::PerlinNoiseAxis(Time::Now(), static_cast<float>(randomSeed));
    targetRotation = LookRotation(toTarget) * Euler(0, wobble, 0);
  } else {
    targetRotation = Euler(0, EulerAngles(current).y, 0);
  }
  return RotateTowards(current, targetRotation, rotationSpeed * Time::STEP);
}

void CrocodileAI::KillEnemy() {
  // ApplyDamaged calls this only for a living crocodile, so a death by damage splashes once.
  EnemyBase::KillEnemy();
  if (audioManager)
    audioManager->GetEnvironmentManager().PostWaterSplash(GetPosition(), DEATH_SPLASH_INTENSITY);
}

}  // namespace Qel
