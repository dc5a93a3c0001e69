// Snowballs, thrown on each client alone: one flies off along its facing in an arc and melts away
// after a few seconds. What it does to a bear comes from its template's collider and tag.
#pragma once

#include "engine/audio/Audio.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Snowball : public QelBehaviour {
 public:
  static void Describe(Type<Snowball>& type);
  void OnStart() override;
  void OnFrame() override;

 private:
  static constexpr float SPEED_XZ = 15;         // units a second along its facing
  static constexpr float SPEED_Y = 5;           // of the pull downward, units a second squared
  static constexpr float ROTATION_SPEED = 100;  // degrees a second about each axis
  static constexpr float LIFETIME = 3;          // seconds

  AudioEvent throwSoundEvent;
  float _yVelocity = 2;  // units a second, upward at the throw
  Vec3 _directionForward;
};

/// Throws a copy of `snowball` along its own facing every `interval` seconds, after `delay`.
class SnowballSpawner : public QelBehaviour {
 public:
  static void Describe(Type<SnowballSpawner>& type);
  void OnEnable() override;

 private:
  Routine Throw();

  Ref<Object> snowball;
  float interval = 3;
  float delay = 0;
  RoutineHandle _throwing;
};

}  // namespace Qel
