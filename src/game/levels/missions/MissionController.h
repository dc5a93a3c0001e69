// Runs one daily mission inside its level.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class MissionController : public QelBehaviour {
 public:
  void PlayMissionCinematic() {}
  void FailMission() {}

  static inline Ref<MissionController> instance;
};

}  // namespace Qel
