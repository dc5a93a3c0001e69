// Sounds that animation clips set off by name.
#pragma once

#include "engine/world/Layers.h"
#include "game/core/MaterialTypeManager.h"
#include "game/sound/SoundEmitter.h"

namespace Qel {

struct AnimationEvent;

class AnimationAudioEvent : public QelBehaviour {
 public:
  static void Describe(Type<AnimationAudioEvent>& type);
  virtual void PostAudioEvent();

 private:
  AudioEvent animationAudioEvent;
  Ref<Object> audioSourceObject;  // its own object when not set
};

/// Adds the thump of a belly on snow.
class PenguinAnimationAudioEvent : public AnimationAudioEvent {
 public:
  void PostAudioEvent() override;

 private:
  static constexpr float SLIDE_IMPACT_INTENSITY = 0.3f;
};

/// A footstep that sounds the same on any ground.
class CustomFootstepAnimEvents : public QelBehaviour {
 public:
  static void Describe(Type<CustomFootstepAnimEvents>& type);
  void PlayFootstepSound();

 private:
  AudioEvent footstepSoundEvent;
  Ref<Object> soundSourceObject;  // its own object when not set
};

/// A footstep of the ground that is under the foot.
class FootstepAnimEvents : public QelBehaviour {
 public:
  static void Describe(Type<FootstepAnimEvents>& type);
  /// The event's float is how far to the right the foot is.
  void PlayFootstep(const AnimationEvent& animationEvent);

 private:
  static constexpr float PROBE_HEIGHT = 0.5f;
  static constexpr float PROBE_LENGTH = 1;

  Ref<Object> soundSourceObject;
  LayerMask groundLayers = LayerMask::Of({0});
  bool raycastForGroundMaterial = true;
  MaterialTypeManager::MaterialType footstepMaterial{};
  float footstepSpeedFactor = 0.4f;
  float footstepWeight = 0.7f;
};

/// A snow boulder that lands, rolls and bursts.
class BoulderSound : public SoundEmitter {
 public:
  static void Describe(Type<BoulderSound>& type);
  void OnStart() override;

  void PostLandSound(float landingIntensity);
  void PostBreakSound();

 private:
  static constexpr float FRICTION_SPEED_MULTIPLIER = 10;

  AudioEvent frictionSoundLoopStart, frictionSoundLoopStop;
  AudioEvent rumbleSoundLoopStart, rumbleSoundLoopStop;
  AudioParam frictionSpeedParam;
};

class LobbyRobot : public SoundEmitter {
 public:
  static void Describe(Type<LobbyRobot>& type);
  void TryMoveSound() { Post(robotMove); }

 private:
  AudioEvent robotMove;
};

}  // namespace Qel
