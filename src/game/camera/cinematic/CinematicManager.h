// Plays dialogues and staged scenes.
#pragma once

#include "game/camera/CameraMode.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

struct Cinematic {
  Vec3 cameraPos;
  Vec3 cameraRot;
  CameraMode cameraMode = CameraMode::Free;
  float duration = 0;
};

class CinematicManager : public QelBehaviour {
 public:
  static bool IsAnyRunning() { return cinematicManager && cinematicManager->isRunning; }
  void StartCinematic(const std::vector<Cinematic>&) {}
  void EndCinematic() {}

  bool isRunning = false;
};

}  // namespace Qel
