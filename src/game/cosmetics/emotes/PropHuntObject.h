// A prop that a bear is disguised as, and a place that disguises a bear.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class PlayerControllerBase;

class PropHuntObject : public QelBehaviour {
 public:
  static void Describe(Type<PropHuntObject>& type);

  float cameraDistance = 5;
  float cameraHeightOffset = 1;
};

/// Turns the bear that it is called with into a copy of its prop, with a puff; the bear's own rules
/// turn it back.
class PropDisguise : public Component {
 public:
  static void Describe(Type<PropDisguise>& type);
  void Disguise(Ref<PlayerControllerBase> player);

 private:
  Ref<PropHuntObject> prop;
  Ref<Object> transformationFx;
};

}  // namespace Qel
