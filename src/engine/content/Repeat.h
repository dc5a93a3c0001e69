// Rows, rings, arcs and scatterings of one object: the `repeat` key of content.
#pragma once

#include "engine/content/Blueprint.h"

namespace Qel {

void AddRepeated(const Blueprint& original, const Node& repeat, std::vector<Blueprint>& objects);

}  // namespace Qel
