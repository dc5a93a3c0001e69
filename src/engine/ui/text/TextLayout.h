// Turns marked-up text into lines of placed characters.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/base/Bounds.h"
#include "engine/base/Color.h"

namespace Qel {

struct TextCharacter {
  char32_t codePoint = 0;
  bool isVisible = false;         // spaces and line breaks are not
  std::array<Vec3, 4> corners{};  // bottom left, top left, top right, bottom right
  Rect uv{};
  std::optional<Color> color;  // from markup
  std::optional<int> sprite;
};

struct TextStyle {
  float size = 28;
  float minSize = 0;
  Vec2 align{0.5f, 0.5f};
  bool wrap = true;
  float lineSpacing = 1;
};

struct TextLayout {
  /// An area without width never wraps, and a side of zero never makes the text shrink.
  static TextLayout Of(std::string_view text, const TextStyle& style, const Rect& area);

  std::vector<TextCharacter> characters;
  Rect bounds{};
  float size = 0;           // after shrinking
  bool splitsWord = false;  // a word longer than a line, even at the smallest size, was broken
};

}  // namespace Qel
