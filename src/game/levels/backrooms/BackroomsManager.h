// The endless offices behind the hub.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class BackroomsManager : public QelBehaviour {
 public:
  /// The bear has found the way out, and drops into the hub from the sky.
  static inline bool exitBackrooms = false;
};

}  // namespace Qel
