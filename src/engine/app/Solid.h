// `Solid` in content: one model that is both drawn and stood on (docs/models.md).
#pragma once

#include "engine/base/Node.h"

namespace Qel {

/// A Renderer, and the simplest collider that fits, labelled "Solid".
Node ExpandSolid(const Node& declaration);

}  // namespace Qel
