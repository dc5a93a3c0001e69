/*
 * Drives prop and bystander animations in three ways: by an offset into a clip, by particles set
 * off from a clip, and by random pulses of an animator parameter. The random ones are endless or
 * long-lived routines that wait, set an integer, hold it briefly and return it to 0.
 */
#include "game/camera/props/AnimationHelpers.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/base/Lists.h"
#include "engine/base/Random.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/world/Type.h"

namespace Qel {

void AnimationOffset::Describe(Type<AnimationOffset>& type) {
  type.Field("startTime", &AnimationOffset::startTime).Field("speed", &AnimationOffset::speed);
}

void AnimationOffset::Play(float newStartTime, float newSpeed) {
  auto& animation = Require<AnimationPlayer>();
  animation.Stop();
  animation.Play();
  // The time is set after Play, on a clip that has just been restarted. For a clip of 2 seconds, a
  // start of 5 becomes 1.
  animation.SetClipTime(Repeat(newStartTime, animation.Length()));
  animation.SetSpeed(newSpeed);
}

void AnimationParticlesEvent::Describe(Type<AnimationParticlesEvent>& type) {
  type.Field("particles", &AnimationParticlesEvent::particles)
      .Field("OnParticleTrigger", &AnimationParticlesEvent::OnParticleTrigger)
      .Operation("TriggerParticles", &AnimationParticlesEvent::TriggerParticles);
}

void AnimationParticlesEvent::TriggerParticles() {
  for (ParticleSystem* system : Living(particles)) system->Play();
  // Raised even when the list of particles is empty.
  OnParticleTrigger.Raise();
}

void RandomAnimationPlayer::Describe(Type<RandomAnimationPlayer>& type) {
  type.Field("animationParameter", &RandomAnimationPlayer::animationParameter, Required)
      .Field("minRandomWaitTime", &RandomAnimationPlayer::minRandomWaitTime)
      .Field("maxRandomPlayTime", &RandomAnimationPlayer::maxRandomPlayTime);
}

void RandomAnimationPlayer::OnEnable() {
  // Without this, enabling the component again could leave two loops writing the same parameter.
  _loop.Stop();
  _loop = StartRoutine(PlayNowAndThen());
}

Routine RandomAnimationPlayer::PlayNowAndThen() {
  constexpr float PULSE = 0.5f;
  const Ref<Animator> animator = Require<Animator>();
  animator->SetInteger(animationParameter, 0);  // the last loop may have been cut short
  while (IsEnabled()) {
    // A new pause is drawn each round. By default pulses begin 1.5 to 5.5 seconds apart, counting
    // the pulse itself.
    co_await Seconds(Chance().Range(minRandomWaitTime, maxRandomPlayTime));
    animator->SetInteger(animationParameter, 1);
    co_await Seconds(PULSE);
    animator->SetInteger(animationParameter, 0);
  }
}

Routine SaveSelectBearAnimation::Fidget() {
  constexpr int SHORTEST_PAUSE = 20, PAUSE_LIMIT = 120;  // tenths of a second
  constexpr int IDLE_COUNT = 3;
  const Ref<Animator> animator = Require<Animator>();
  while (true) {
    // The upper limit is left out, so draws run from 20 to 119, or 2 to 11.9 seconds. The cast
    // keeps the tenths: 25 gives 2.5.
    co_await Seconds(static_cast<float>(Chance().Range(SHORTEST_PAUSE, PAUSE_LIMIT)) / 10);
    // A draw of 0 is the resting value, so about one round in three passes without a fidget.
    animator->SetInteger("idle_anim", Chance().Range(0, IDLE_COUNT));
    co_await Seconds(1);
    animator->SetInteger("idle_anim", 0);
  }
}

}  // namespace Qel
