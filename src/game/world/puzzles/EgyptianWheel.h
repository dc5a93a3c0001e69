// One wheel of a code lock.
#pragma once

#include "engine/base/Event.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class EgyptianWheel : public QelBehaviour {
 public:
  enum class WheelSize { Small, Big };

  Event<WheelSize> OnWheelRotated;
};

}  // namespace Qel
