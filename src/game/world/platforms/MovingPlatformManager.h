// Numbers the platforms of its scene in the order in which they stand there. That of an additive
// scene adds its platforms after those of the first, and takes them away again when it goes.
#pragma once

#include "game/world/platforms/MovingPlatformBase.h"

namespace Qel {

class MovingPlatformManager : public QelBehaviour {
 public:
  static MovingPlatformManager* Instance() { return _instance; }
  /// An id out of range gives the nearest one; null without any platform.
  MovingPlatformBase* GetMovingPlatformById(int id) const;

  void OnCreate() override;
  void OnDestroy() override;

 private:
  static inline Ref<MovingPlatformManager> _instance;

  std::vector<Ref<MovingPlatformBase>> movingPlatforms;
};

}  // namespace Qel
