/*
 * Works out where a trap's clip should be from the shared network clock, so clients agree without
 * sending each other messages. Until that clock is synchronized the clip is not started and the
 * correction in each frame does nothing.
 */
#include "game/world/hazards/Spikes.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/world/Type.h"
#include "game/online/sync/NetworkClock.h"

namespace Qel {
namespace {

constexpr float SYNCHRONIZATION_THRESHOLD = 0.1f;  // seconds of drift that are left alone

}  // namespace

void Spike::Describe(Type<Spike>& type) {
  type.Field("spikeAnimation", &Spike::spikeAnimation)
      .Field("animationOffset", &Spike::animationOffset)
      .Field("spikeSoundEvent", &Spike::spikeSoundEvent)
      .Field("spikeStopSoundEvent", &Spike::spikeStopSoundEvent)
      .Field("spikeAudioSource", &Spike::spikeAudioSource)
      .Operation("PostSpikeSoundEvent", &Spike::PostSpikeSoundEvent);
}

void Spike::OnStart() {
  if (NetworkClock::IsNetworkClockSynchronized()) return StartAnimation();
  NetworkClock::OnNetworkClockSynchronized.Subscribe(this, &Spike::StartAnimation);
}

void Spike::StartAnimation() {
  if (!spikeAnimation) return;
  spikeAnimation->Play();
  // Stays false when there is no clip, which keeps OnFrame from reaching for one.
  _isSync = true;
}

void Spike::OnFrame() {
  if (!_isSync) return;
  const float length = spikeAnimation->Length();
  const float target = Repeat(NetworkClock::GetNetworkTime() + animationOffset, length);
  const float drift = std::abs(target - Repeat(spikeAnimation->ClipTime(), length));
  // Drift is measured around the loop: in a 2 second clip, 1.95 and 0.02 differ by 1.93 directly
  // but by only 0.07 across the seam, so the clip is left alone.
  if (std::min(drift, length - drift) > SYNCHRONIZATION_THRESHOLD)
    spikeAnimation->SetClipTime(target);
}

void Spike::Post(const AudioEvent& event) const {
  if (spikeAudioSource) Audio::Post(event, *spikeAudioSource);
}

void SpikedCylinder::Describe(Type<SpikedCylinder>& type) {
  type.Field("rollingSoundEventStart", &SpikedCylinder::rollingSoundEventStart)
      .Field("rollingSoundEventStop", &SpikedCylinder::rollingSoundEventStop)
      .Operation("StartRollingSoundEvent", &SpikedCylinder::StartRollingSoundEvent)
      .Operation("StopRollingSoundEvent", &SpikedCylinder::StopRollingSoundEvent);
}

}  // namespace Qel
