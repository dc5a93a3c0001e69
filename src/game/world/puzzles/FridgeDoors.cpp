/*
 * Moves both doors from a single open factor that is driven by a velocity with limited
 * acceleration. OpenDoor sets the goal and restarts the routine, while factor, velocity and the
 * sound flag carry over, so a change of mind continues smoothly from the present motion.
 */
#include "game/world/puzzles/FridgeDoors.h"

#include <algorithm>

#include "engine/world/Object.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/sound/objects/SoundLoopObject.h"

namespace Qel {

void FridgeDoorAnimation::Describe(Type<FridgeDoorAnimation>& type) {
  type.Field("mainDoor", &FridgeDoorAnimation::mainDoor, Required)
      .Field("freezerDoor", &FridgeDoorAnimation::freezerDoor, Required)
      .Field("doorSoundLoopObject", &FridgeDoorAnimation::doorSoundLoopObject)
      .Operation("OpenDoor", &FridgeDoorAnimation::OpenDoor);
}

void FridgeDoorAnimation::OnStart() { ShowDoors(); }

void FridgeDoorAnimation::OpenDoor(bool open) {
  _isOpen = open;
  // The stopped routine never reaches its own ending, so _isDoorLoopOn stays true and the next one
  // does not start the sound twice.
  _doorRoutine.Stop();
  _doorRoutine = StartRoutine(MoveDoors());
}

Routine FridgeDoorAnimation::MoveDoors() {
  if (!_isDoorLoopOn && doorSoundLoopObject) doorSoundLoopObject->StartSoundLoop();
  _isDoorLoopOn = true;
  while (_isOpen ? _openFactor < 1 : _openFactor > 0) {
    const float dt = Time::Delta();
    // Opening at 0.5 and told to shut, the doors need half a second to lose that speed and open by
    // another 0.125 meanwhile.
    _openVelocity =
        std::clamp(_openVelocity + (_isOpen ? 1 : -1) * ACCELERATION * dt, -TOP_SPEED, TOP_SPEED);
    // The clamp yields exactly 0 or 1 at the ends, which the equality test below depends on.
    _openFactor = std::clamp(_openFactor + dt * _openVelocity, 0.0f, 1.0f);
    ShowDoors();
    // At the far end it stops; it may have to slow down first to get there.
    if (_openFactor == (_isOpen ? 1.0f : 0.0f)) break;
    co_await NextFrame();
  }
  _openVelocity = 0;
  if (doorSoundLoopObject) doorSoundLoopObject->StopSoundLoop();
  _isDoorLoopOn = false;
}

void FridgeDoorAnimation::ShowDoors() const {
  // Flattens the motion at both ends: a factor of 0.25 becomes 0.156, which is about -6 degrees on
  // the main door.
  const float eased = _openFactor * _openFactor * (3 - 2 * _openFactor);
  mainDoor->SetLocalRotation(Euler(0, MAIN_DOOR_ANGLE * eased, 0));
  freezerDoor->SetLocalRotation(Euler(0, FREEZER_DOOR_ANGLE * eased, 0));
}

}  // namespace Qel
