// A wooden lift whose whole trip is a clip: a switch runs it or holds it where it is, and the
// clip's own events say when the winch is turning and should be heard.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class Animator;
class SoundLoopObject;

class WoodenLift : public QelBehaviour {
 public:
  static void Describe(Type<WoodenLift>& type);
  void TriggerLift(bool on);
  void StartSoundLoopFromAnim();
  void StopSoundLoopFromAnim();
  bool IsSoundLoopOn() const { return _soundLoopIsOn; }

 private:
  static constexpr std::string_view AnimatorSpeed = "speed";

  Ref<Animator> animator;
  Ref<SoundLoopObject> soundLoopObject;
  bool _soundLoopIsOn = false;
};

}  // namespace Qel
