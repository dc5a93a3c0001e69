// Pixels in memory: SVG and PNG in, PNG out.
#pragma once

#include <optional>
#include <string_view>

#include "engine/base/Bytes.h"
#include "engine/base/Color.h"

namespace Qel {

struct Bitmap {
  IVec2 size;
  Bytes rgba;  // rows from the top, straight alpha

  /// An SVG is drawn at the size that it states.
  static std::optional<Bitmap> Decode(std::string_view file);
  /// Empty on failure.
  std::optional<Bytes> EncodePng() const;
  Color At(int x, int y) const;
};

}  // namespace Qel
