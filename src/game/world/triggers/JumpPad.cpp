/*
 * Sorts what enters the trigger into bears, vehicles and other physics objects, and gives each its
 * own kind of launch. Bears decide for themselves whether they can be launched, while vehicles and
 * objects share one cooldown. A launch ends by playing the pad's animation and sound.
 */
#include "game/world/triggers/JumpPad.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Type.h"
#include "game/player/PlayerBearController.h"
#include "game/sound/AudioManager.h"
#include "game/world/physics/QelRigidbody.h"

namespace Qel {
namespace {

constexpr float VEHICLE_COOLDOWN = 1;  // seconds
constexpr float OBJECT_COOLDOWN = 0.2f;
constexpr Vec3 VEHICLE_BACKFLIP{-5, 0, 0};  // radians a second, about its own axes

}  // namespace

void JumpPad::Describe(Type<JumpPad>& type) {
  type.Field("jumpForce", &JumpPad::jumpForce)
      .Field("jumpSoundEvent", &JumpPad::jumpSoundEvent)
      .Operation("PlayAnimation", &JumpPad::PlayAnimation);
}

void JumpPad::OnTriggerEnter(Collider& other) {
  const Object& object = other.GetObject();
  if (auto* bear = object.HasTag("Player") ? object.Get<PlayerBearController>() : nullptr) {
    return LaunchBear(*bear);
  }
  Rigidbody* body = other.AttachedBody();
  // Each collider of a body enters separately, so the cooldown keeps one body from being launched
  // several times over. It also holds back other bodies meanwhile.
  if (!body || Time::Now() < nextNonPlayerJumpPadUse) return;
  if (object.HasTag("Vehicle")) {
    LaunchVehicle(*body);
  } else if (object.Get<QelRigidbody>()) {
    LaunchObject(*body);
  }
}

void JumpPad::LaunchBear(PlayerBearController& bear) {
  if (!bear.CanUseJumpPad()) return;
  bear.OnJumpPadEnter(GetObject().Up() * static_cast<float>(jumpForce));
  PlayAnimation();
}

void JumpPad::LaunchVehicle(Rigidbody& body) {
  // VelocityChange ignores mass, so a jumpForce of 15 adds 15 units a second to a heavy vehicle
  // and a light one alike.
  body.AddForce(GetObject().Up() * static_cast<float>(jumpForce), ForceMode::VelocityChange);
  // The torque is given in world space, so the spin is first turned by the body's rotation.
  body.AddTorque(body.Rotation() * VEHICLE_BACKFLIP, ForceMode::VelocityChange);
  nextNonPlayerJumpPadUse = Time::Now() + VEHICLE_COOLDOWN;
  PlayAnimation();
}

void JumpPad::LaunchObject(Rigidbody& body) {
  // Objects go straight up even from a tilted pad, unlike bears and vehicles, which follow the
  // pad's own up.
  body.AddForce(VEC_UP * static_cast<float>(jumpForce), ForceMode::VelocityChange);
  nextNonPlayerJumpPadUse = Time::Now() + OBJECT_COOLDOWN;
  PlayAnimation();
}

void JumpPad::PlayAnimation() {
  Require<Animator>().SetTrigger("activate");
  audioManager->CreateSoundEvent(jumpSoundEvent, GetObject().Position());
}

}  // namespace Qel
