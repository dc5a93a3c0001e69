// Keeps a body on a rail.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class RigidbodySplineFollower : public QelBehaviour {
 public:
  float GetVelocityMagnitude() const { return _velocityMagnitude; }

 private:
  float _velocityMagnitude = 0;
};

}  // namespace Qel
