// Sends any bear that touches it back to a safe place.
#pragma once

#include "engine/physics/Contacts.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class ResetZone : public QelBehaviour, public ITriggerListener {
 public:
  static void Describe(Type<ResetZone>& type);
  void OnTriggerEnter(Collider& other) override;

 private:
  Vec3 resetPos = VEC_ZERO;  // in the world
  bool playDamageSound = false;
};

}  // namespace Qel
