// The giant's fridge: its big door and the freezer's swing open and shut together, gathering speed
// and losing it, so that a door told to turn back first slows to a stop.
#pragma once

#include "engine/world/Component.h"
#include "engine/world/Routine.h"

namespace Qel {

class SoundLoopObject;

class FridgeDoorAnimation : public Component {
 public:
  static void Describe(Type<FridgeDoorAnimation>& type);
  void OnStart() override;
  void OpenDoor(bool open);
  /// 0 shut, 1 open.
  float OpenFactor() const { return _openFactor; }

 private:
  static constexpr float MAIN_DOOR_ANGLE = -40, FREEZER_DOOR_ANGLE = -60;  // degrees, open
  static constexpr float ACCELERATION = 1;  // of the factor, a second²
  static constexpr float TOP_SPEED = 0.5f;

  Routine MoveDoors();
  void ShowDoors() const;

  Ref<Object> mainDoor, freezerDoor;
  Ref<SoundLoopObject> doorSoundLoopObject;
  bool _isDoorLoopOn = false;
  float _openFactor = 0, _openVelocity = 0;
  bool _isOpen = false;
  RoutineHandle _doorRoutine;
};

}  // namespace Qel
