/*
 * Drives the clip's speed from a switch and keeps the winch sound in step by joining two
 * conditions: the clip's events say whether the sound is due, the switch whether the lift is
 * moving.
 */
#include "game/world/puzzles/WoodenLift.h"

#include "engine/animation/Animator.h"
#include "engine/world/Type.h"
#include "game/sound/objects/SoundLoopObject.h"

namespace Qel {

void WoodenLift::Describe(Type<WoodenLift>& type) {
  type.Field("animator", &WoodenLift::animator, Required)
      .Field("soundLoopObject", &WoodenLift::soundLoopObject)
      .Operation("TriggerLift", &WoodenLift::TriggerLift)
      .Operation("StartSoundLoopFromAnim", &WoodenLift::StartSoundLoopFromAnim)
      .Operation("StopSoundLoopFromAnim", &WoodenLift::StopSoundLoopFromAnim);
}

// Held mid-trip, the winch falls silent, and takes up its sound again when the lift goes on.
void WoodenLift::TriggerLift(bool on) {
  animator->SetFloat(AnimatorSpeed, on ? 1 : 0);
  // The flag is left unchanged, so a hold between the two clip events keeps it true and the next
  // TriggerLift(true) restarts the loop; outside them the switch starts no sound.
  if (!_soundLoopIsOn || !soundLoopObject) return;
  if (on) {
    soundLoopObject->StartSoundLoop();
  } else {
    soundLoopObject->StopSoundLoop();
  }
}

void WoodenLift::StartSoundLoopFromAnim() {
  _soundLoopIsOn = true;
  if (soundLoopObject) soundLoopObject->StartSoundLoop();
}

void WoodenLift::StopSoundLoopFromAnim() {
  _soundLoopIsOn = false;
  if (soundLoopObject) soundLoopObject->StopSoundLoop();
}

}  // namespace Qel
