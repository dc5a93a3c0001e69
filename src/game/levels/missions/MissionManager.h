// The daily missions.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class MissionManager : public QelBehaviour {
 public:
  static bool IsMissionRunning() { return false; }
  static bool IsMissionValid() { return false; }
  static bool MissionRequiresTimer() { return false; }
};

}  // namespace Qel
