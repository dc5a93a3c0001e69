// Pushes its body up, as a balloon is.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class ReverseGravity : public QelBehaviour {
 public:
  static void Describe(Type<ReverseGravity>& type);
  void OnStep() override;

 private:
  float force = 10;
};

}  // namespace Qel
