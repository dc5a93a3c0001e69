// A block of ice with a key frozen in it. Something hot held against it melts it down, and the
// key drops out where it stood.
#pragma once

#include "engine/physics/Contacts.h"
#include "engine/world/Component.h"

namespace Qel {

class MeltingIce : public Component, public ITriggerListener {
 public:
  static void Describe(Type<MeltingIce>& type);
  void OnTriggerStay(Collider& other) override;

 private:
  static constexpr float MELT_RATE = 0.4f;  // of its size, a second
  static constexpr float MELTED = 0.2f;     // the size below which it is gone

  Ref<Object> iceTransform;
  Ref<Object> key;
  float size = 1;
};

}  // namespace Qel
