/*
 * Drives the common reindeer's charge and rage through _moveState, which GetMoveSpeed turns into a
 * speed, and gives the king its own simpler reactions. Two routines step that state over time:
 * StartAggro before a normal charge, and StartRage after the first blow. LeaveRage stops both when
 * the deer goes back to roaming or is made inactive. The king extends EnemyBase directly, so none
 * of the rage code applies to it.
 */
#include "game/creatures/enemies/ReindeerAI.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/world/Type.h"
#include "game/camera/props/AnimationHelpers.h"
#include "game/core/helpers/FastMath.h"

namespace Qel {

using enum ReindeerAI::ReindeerMoveState;

void ReindeerAI::Describe(Type<ReindeerAI>& type) {
  type.Extends<EnemyBase>()
      .Field("rageSpeedFactor", &ReindeerAI::rageSpeedFactor)
      .Field("moveBackSpeedFactor", &ReindeerAI::moveBackSpeedFactor)
      .Field("damageSoundEvent", &ReindeerAI::damageSoundEvent)
      .Field("hissSoundEvent", &ReindeerAI::hissSoundEvent)
      .Field("isEnragedParam", &ReindeerAI::isEnragedParam)
      .Field("animationParticlesEvent", &ReindeerAI::animationParticlesEvent);
}

void ReindeerAI::OnEnable() {
  EnemyBase::OnEnable();
  if (animationParticlesEvent) {
    // The handler holds this object's pointer, so OnDisable must take it off again under the same
    // key.
    animationParticlesEvent->OnParticleTrigger.Subscribe(this,
                                                         [this] { PostSound(hissSoundEvent); });
  }
}

void ReindeerAI::OnDisable() {
  EnemyBase::OnDisable();
  if (animationParticlesEvent) animationParticlesEvent->OnParticleTrigger.Unsubscribe(this);
}

// With a speed of 5 and the default factors this gives 0 while it waits, -4 while it backs off, 7
// in a rage and 5 otherwise.
float ReindeerAI::GetMoveSpeed() const {
  switch (_moveState) {
    case BeginMove: return 0;
    case MoveBack: return -speed * moveBackSpeedFactor;
    case Rage: return speed * rageSpeedFactor;
    case Normal: break;
  }
  return speed;
}

void ReindeerAI::HandleAggroStart() {
  EnemyBase::HandleAggroStart();
  // Stopping the earlier routine first leaves a single one to write _moveState when aggro starts
  // again within the delay.
  _aggroStartRoutine.Stop();
  _aggroStartRoutine = StartRoutine(StartAggro());
}

Routine ReindeerAI::StartAggro() {
  _moveState = BeginMove;
  co_await Seconds(MOVE_START_DELAY);
  _moveState = Normal;
  if (!isDead && attackTrigger) attackTrigger->SetActive(true);
}

void ReindeerAI::ApplyDamaged(DamageType, Vec3) {
  if (isDead) return;
  if (_isInRage) return KillEnemy();
  _rageStartRoutine.Stop();
  _rageStartRoutine = StartRoutine(StartRage());
  PostSound(damageSoundEvent);
}

// The rage is marked at once, so that a second blow during the backing off fells it.
Routine ReindeerAI::StartRage() {
  animator->SetTrigger("damage");
  // The trigger stays off through the backing off and the pause after it, about 1.2 s in all, and
  // comes back only if the deer is still alive.
  if (attackTrigger) attackTrigger->SetActive(false);
  _isInRage = true;
  Audio::SetParam(isEnragedParam, 1, GetObject());
  PostSound(angrySoundLoopStop);
  _moveState = MoveBack;
  co_await Seconds(MOVE_START_DELAY);
  _moveState = BeginMove;
  co_await Seconds(MOVE_START_DELAY);
  if (isDead) co_return;
  _moveState = Rage;
  animator->SetSpeed(rageSpeedFactor);
  if (attackTrigger) attackTrigger->SetActive(true);
  PostSound(angrySoundLoopStart);
}

void ReindeerAI::OnFrame() {
  EnemyBase::OnFrame();
  if (!_isInRage) return;
  // The absolute sine keeps the glow between 0 and 0.2, so the colour swings from (1, 0.3, 0.3) to
  // (0.8, 0.5, 0.5) and back about every 0.31 s. Only the alpha is taken from _rageColor.
  const float glow = std::abs(FastMath::Sin(Time::Now() * RAGE_PULSE_RATE)) * RAGE_PULSE_DEPTH;
  ChangeChildrenColor(Model(), Color(1 - glow, 0.3f + glow, 0.3f + glow, _rageColor.a));
}

void ReindeerAI::HandleRoamingStart() {
  EnemyBase::HandleRoamingStart();
  LeaveRage();
}

void ReindeerAI::SetEnemyActive(bool active) {
  if (!active) LeaveRage();
  EnemyBase::SetEnemyActive(active);
}

void ReindeerAI::LeaveRage() {
  _rageStartRoutine.Stop();
  _aggroStartRoutine.Stop();
  if (!_isInRage) return;
  _isInRage = false;
  Audio::SetParam(isEnragedParam, 0, GetObject());
  // OnFrame no longer tints the model once _isInRage is false, so the last red would stay on it
  // without this reset.
  ChangeChildrenColor(Model(), COLOR_WHITE);
  _moveState = Normal;
  animator->SetSpeed(1);
}

void ReindeerKingAI::Describe(Type<ReindeerKingAI>& type) {
  type.Extends<EnemyBase>().Field("appearSoundEvent", &ReindeerKingAI::appearSoundEvent);
}

void ReindeerKingAI::OnStart() {
  EnemyBase::OnStart();
  animator->SetSpeed(ANIMATION_PACE);
}

void ReindeerKingAI::HandleAggroStart() {
  EnemyBase::HandleAggroStart();
  // The exchange sets the flag and returns its old value, so the sound plays on the first aggro
  // and later ones return here.
  if (std::exchange(playedCinematic, true)) return;
  PostSound(appearSoundEvent);
}

// Blows, cars and shells glance off its crown; only a bear landing on its head counts.
void ReindeerKingAI::ApplyDamaged(DamageType damageType, Vec3) {
  if (damageType == DamageType::PlayerJumpOnHead && !isDead) KillEnemy();
}

}  // namespace Qel
