// Rows, rings, arcs and scatterings of one object: the `repeat` key of content.
#pragma once

#include "engine/content/Blueprint.h"

namespace Qel {

struct Placement {
  Vec3 position = VEC_ZERO;
  Quat rotation = NO_ROTATION;
  Vec3 scale = VEC_ONE;

  Mat4 Matrix() const { return PoseMatrix(position, rotation, scale); }
};

/// Where each copy goes.
std::vector<Placement> Repeated(const Placement& original, const Node& repeat);
void AddRepeated(const Blueprint& original, const Node& repeat, std::vector<Blueprint>& objects);

}  // namespace Qel
