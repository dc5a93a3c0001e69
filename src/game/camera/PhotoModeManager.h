// Photo mode.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class VirtualCamera;

class PhotoModeManager : public QelBehaviour {
 public:
  bool IsActive() const { return false; }
  void EnablePhotoMode(bool) {}

  Ref<VirtualCamera> photoCamera;
};

}  // namespace Qel
