/*
 * Flies a thrown snowball by hand, frame by frame, and runs the loop that makes new ones; the
 * facing is read once at the start, so the spin does not bend the flight.
 */
#include "game/world/hazards/Snowball.h"

#include "engine/world/Type.h"
#include "game/sound/AudioManager.h"

namespace Qel {

void Snowball::Describe(Type<Snowball>& type) {
  type.Field("throwSoundEvent", &Snowball::throwSoundEvent);
}

void Snowball::OnStart() {
  Object& object = GetObject();
  _directionForward = object.Forward();
  if (audioManager) audioManager->CreateSoundEvent(throwSoundEvent, object.Position());
  Destroy(object, LIFETIME);
}

void Snowball::OnFrame() {
  const float deltaTime = Time::Delta();
  // Upward speed starts at 2 and loses 5 a second, so the rise ends after 0.4 seconds and the fall
  // begins.
  _yVelocity -= SPEED_Y * deltaTime;
  Object& object = GetObject();
  object.Move(Vec3(_directionForward.x * SPEED_XZ, _yVelocity, _directionForward.z * SPEED_XZ) *
              deltaTime);
  object.Rotate(Euler(Vec3(ROTATION_SPEED * deltaTime)));
}

void SnowballSpawner::Describe(Type<SnowballSpawner>& type) {
  type.Field("snowball", &SnowballSpawner::snowball, Required)
      .Field("interval", &SnowballSpawner::interval)
      .Field("delay", &SnowballSpawner::delay);
}

void SnowballSpawner::OnEnable() {
  // Another enable while the loop still runs must not start a second one.
  if (!_throwing.IsRunning()) _throwing = StartRoutine(Throw());
}

Routine SnowballSpawner::Throw() {
  co_await Seconds(delay);
  while (true) {
    const Object& object = GetObject();
    Instantiate(*snowball, object.Position(), object.Rotation());
    co_await Seconds(interval);
  }
}

}  // namespace Qel
