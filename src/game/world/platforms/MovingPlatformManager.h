// The moving platforms of a scene, by id.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class MovingPlatformBase;

class MovingPlatformManager : public QelBehaviour {
 public:
  static MovingPlatformManager* Instance() { return nullptr; }
  MovingPlatformBase* GetMovingPlatformById(int /*id*/) const { return nullptr; }
};

}  // namespace Qel
