// Decodes UTF-8 and takes the markup out of it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"

namespace Qel {

struct MarkedCharacter {
  char32_t codePoint = 0;
  std::optional<Color> color;
  std::optional<int> sprite;
  std::optional<float> fixedWidth;  // ems
};

/// A byte that is not UTF-8 becomes a replacement character, and a tag that means nothing here
/// stays as it was written.
std::vector<MarkedCharacter> ParseMarkup(std::string_view text);

}  // namespace Qel
