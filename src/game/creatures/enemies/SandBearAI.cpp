/*
 * Switches the bear between a buried form, with its model hidden, physics off and sand bump
 * running, and a surfaced form that chases. Calming down starts a delayed Bury, while
 * HandleAggroStart cancels that delay, restores the model and physics and starts SpeedUp. Both
 * sides write speed, so each stops the running SpeedUp before setting its own course. OnStart must
 * save the original speed and bump rates before either form changes them.
 */
#include "game/creatures/enemies/SandBearAI.h"

#include "engine/animation/Animator.h"
#include "engine/motor/CharacterMotor.h"
#include "engine/net/Net.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/world/Object.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"

namespace Qel {

void SandBearAI::Describe(Type<SandBearAI>& type) {
  type.Extends<EnemyBase>()
      .Field("undergroundFX", &SandBearAI::undergroundFX, Required)
      .Field("headDust", &SandBearAI::headDust)
      .Field("unburySoundEvent", &SandBearAI::unburySoundEvent)
      .Field("burySoundEvent", &SandBearAI::burySoundEvent);
}

void SandBearAI::OnStart() {
  _baseSpeed = speed;
  _bumpRate = undergroundFX->rate;
  _bumpRateOverDistance = undergroundFX->rateOverDistance;
  EnemyBase::OnStart();
}

void SandBearAI::SetEnemyActive(bool active) {
  if (!active) {
    SetPosition(spawnPosition);
    lastCalmPos = spawnPosition;
  }
  EnemyBase::SetEnemyActive(active);
  if (!active) return;
  animator->SetEnabled(true);
  animator->Play("idle");
  SetBuriedLook(true);
}

void SandBearAI::SetBuriedLook(bool buried) {
  _isBuried = buried;
  // The rates are always worked out from the saved ones: a saved rate of 5 gives 20 on each
  // burial, where multiplying the live value would give 20, then 80.
  undergroundFX->rate = buried ? _bumpRate * BUMP_RATE_FACTOR : 0;
  undergroundFX->rateOverDistance = buried ? _bumpRateOverDistance * BUMP_RATE_FACTOR : 0;
  if (shadow) shadow->SetActive(!buried);
  if (buried) {
    undergroundFX->Play();
  } else {
    undergroundFX->Stop();
  }
}

void SandBearAI::HandleRoamingStart() {
  EnemyBase::HandleRoamingStart();
  PostSound(burySoundEvent);
  _buryRoutine.Stop();
  _buryRoutine = QELUtils::Invoke(*this, BURY_DELAY, [this] { Bury(); });
}

// A bear that turned on someone in the meantime stays out of the sand.
void SandBearAI::Bury() {
  if (IsState(EnemyState::Aggro)) return;
  EnableChildren(Model(), false);
  // A bear caught in the air is set down first. The ray starts 1 above it and is 20 long, so it
  // finds ground up to 19 below; with no hit the bear keeps its height.
  if (!motor->Grounding().isStableOnGround) {
    if (const auto ground =
            Physics::Raycast(GetPosition() + VEC_UP, VEC_DOWN, GROUND_PROBE, GetGroundLayers())) {
      SetPosition(ground->point);
    }
  }
  EnablePhysics(false);
  SetBuriedLook(true);
  // The ramp has to stop before speed is cleared, or its next frame would write a new speed over
  // the zero.
  _speedupRoutine.Stop();
  speed = 0;
}

void SandBearAI::HandleAggroStart() {
  EnemyBase::HandleAggroStart();
  _buryRoutine.Stop();
  EnableChildren(Model(), true);
  const Vec3 toPrey = Horizontal(GetTargetPosition() - GetPosition());
  // A target straight above or below leaves no flat direction to face, so the bear then keeps its
  // heading.
  if (toPrey != VEC_ZERO) motor->SetRotation(LookRotation(toPrey));
  EnablePhysics(true);
  SetBuriedLook(false);
  PostSound(unburySoundEvent);
  _speedupRoutine.Stop();
  _speedupRoutine = StartRoutine(SpeedUp());
}

// It shakes the sand off its head, then eases up to its full speed.
Routine SandBearAI::SpeedUp() {
  speed = 0;
  co_await Seconds(HEAD_DUST_DELAY);
  if (headDust) headDust->Play();
  for (float t = 0; t < SPEED_UP_TIME; t += Time::Delta()) {
    // The gain is quick at first and then levels off: a quarter of the way through the speed is
    // about 44% of full, and halfway it is 75%. The loop ends without computing exactly 1, so the
    // full speed is set after it.
    speed = (1 - Square(1 - t / SPEED_UP_TIME)) * _baseSpeed;
    co_await NextFrame();
  }
  speed = _baseSpeed;
}

// With its motor off, the base's own step never runs, so the buried bear looks about for itself.
void SandBearAI::OnStep() {
  if (motor->IsEnabled() || !isWithinActiveRange || isDead) return;
  if (Net::IsInRoom() && IsFirstReachableController()) UpdateTarget();
}

void SandBearAI::KillEnemy() {
  EnemyBase::KillEnemy();
  // Respawn and SetEnemyActive both switch the animator on again, so the next life doesn't start
  // with it off.
  animator->SetEnabled(false);
}

void SandBearAI::Respawn() {
  EnemyBase::Respawn();
  animator->SetEnabled(true);
}

}  // namespace Qel
