// Gives a flight of stairs one box for each step. Its object stands at 25 times scale, and the
// sizes here are those in the world.
#pragma once

#include "engine/world/Component.h"

namespace Qel {

class StairsCollider : public Component {
 public:
  static void Describe(Type<StairsCollider>& type);
  void OnCreate() override;

 private:
  int steps = 14;
  Vec3 size = VEC_ONE;
  Vec3 offset = VEC_ZERO;      // from one step to the next
  Vec3 baseOffset = VEC_ZERO;  // the middle of the first
};

}  // namespace Qel
