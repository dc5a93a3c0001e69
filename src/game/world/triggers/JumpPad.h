// Launches bears, vehicles and loose objects.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/physics/Contacts.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class JumpPad : public QelBehaviour, public ITriggerListener {
 public:
  static void Describe(Type<JumpPad>& type);
  void OnTriggerEnter(Collider& other) override;
  void PlayAnimation();

 private:
  void LaunchBear(PlayerBearController& bear);
  void LaunchVehicle(Rigidbody& body);
  void LaunchObject(Rigidbody& body);

  uint8_t jumpForce = 15;  // the speed that it gives
  AudioEvent jumpSoundEvent;
  float nextNonPlayerJumpPadUse = 0;
};

}  // namespace Qel
