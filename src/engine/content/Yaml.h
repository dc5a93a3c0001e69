// YAML text into nodes.
#pragma once

#include <string>

#include "engine/base/Node.h"

namespace Qel {

/// Throws ContentError on bad syntax or a repeated key. `fileName` is what complaints will name.
Node ParseYaml(const std::string& text, std::string fileName);

}  // namespace Qel
