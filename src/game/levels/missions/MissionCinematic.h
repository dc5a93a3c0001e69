// The introduction of a daily mission.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class MissionCinematic : public QelBehaviour {
 public:
  static inline bool playCinematic = true;
};

}  // namespace Qel
