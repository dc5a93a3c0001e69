// Something that a bear can carry.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class GrabbableObject : public QelBehaviour {
 public:
  bool CanBeGrabbed() const { return true; }
  void TrySetGrabbingPlayer(PlayerBearController*) {}
};

}  // namespace Qel
