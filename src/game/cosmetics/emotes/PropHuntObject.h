// A prop that a bear is disguised as.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class PropHuntObject : public QelBehaviour {
 public:
  float cameraDistance = 5;
  float cameraHeightOffset = 1;
};

}  // namespace Qel
