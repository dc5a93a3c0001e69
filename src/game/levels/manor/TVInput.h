// A button of the giant gamepad.
#pragma once

#include "engine/base/Event.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class TVInput : public QelBehaviour {
 public:
  /// Both with the position of the button.
  Event<Vec3> OnPressInput;
  Event<Vec3> OnRelaseInput;
};

}  // namespace Qel
