// The sounds of the giant gamepad and of swings.
#pragma once

#include "game/sound/objects/MotionSounds.h"

namespace Qel {

class TVInput;

/// Clicks at whichever button is pressed or let go.
class GamepadInputSoundSource : public SoundEmitter {
 public:
  static void Describe(Type<GamepadInputSoundSource>& type);
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PostAt(const AudioEvent& event, Vec3 position);

  AudioEvent clickSoundEvent;
  AudioEvent releaseSoundEvent;
  std::vector<Ref<TVInput>> inputs;
};

/// Adds the creak of the ropes, from where they are tied.
class SwingSound : public HingeSound {
 public:
  static void Describe(Type<SwingSound>& type);

 private:
  void OnSoundLoopStart() override { Audio::Post(ropeSoundLoopStart, *swingTensionPoint); }
  void OnSoundLoopStop() override { Audio::Post(ropeSoundLoopStop, *swingTensionPoint); }
  void OnAngularMovement(float localAngularVelocity) override {
    Audio::SetParam(angularVelocityParam, localAngularVelocity, *swingTensionPoint);
  }

  Ref<Object> swingTensionPoint;
  AudioEvent ropeSoundLoopStart;
  AudioEvent ropeSoundLoopStop;
};

}  // namespace Qel
