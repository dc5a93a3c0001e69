// The timing and the sounds of spiked traps. What hurts is a trigger tagged "Damage" that their
// clips move.
#pragma once

#include "game/sound/SoundEmitter.h"

namespace Qel {

class AnimationPlayer;

/// Keeps its clip in phase with the room's clock, so that everyone sees the spikes rise together.
class Spike : public QelBehaviour {
 public:
  static void Describe(Type<Spike>& type);
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override { Post(spikeStopSoundEvent); }

  void PostSpikeSoundEvent() { Post(spikeSoundEvent); }

 private:
  void StartAnimation();
  void Post(const AudioEvent& event) const;

  Ref<AnimationPlayer> spikeAnimation;
  float animationOffset = 0;  // seconds ahead of the clock
  AudioEvent spikeSoundEvent;
  AudioEvent spikeStopSoundEvent;
  Ref<Object> spikeAudioSource;
  bool _isSync = false;
};

class SpikedCylinder : public SoundEmitter {
 public:
  static void Describe(Type<SpikedCylinder>& type);
  void OnDisable() override { StopRollingSoundEvent(); }

  void StartRollingSoundEvent() { Post(rollingSoundEventStart); }
  void StopRollingSoundEvent() { Post(rollingSoundEventStop); }

 private:
  AudioEvent rollingSoundEventStart;
  AudioEvent rollingSoundEventStop;
};

}  // namespace Qel
