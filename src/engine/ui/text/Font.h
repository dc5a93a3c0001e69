// The game's typeface. Its glyphs are drawn once, as they are needed, into an atlas of distances to
// their edges, from which they come out sharp at any size. Lengths are ems. The atlas is filled in
// only once something is drawn, so that a game without a picture keeps none of it.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Bounds.h"

namespace Qel {

class Texture;

class Font {
 public:
  static constexpr int ATLAS_SIZE = 2048;
  static constexpr int EM_TEXELS = 56;
  /// How far from an edge the atlas tells distances. The edge itself is at half its range.
  static constexpr int SPREAD_TEXELS = 10;
  static constexpr float SPREAD = static_cast<float>(SPREAD_TEXELS) / EM_TEXELS;

  /// An opaque spot, so that plain shapes are drawn along with the glyphs.
  static constexpr Vec2 WHITE_UV{2.0f / ATLAS_SIZE, 1 - 2.0f / ATLAS_SIZE};

  struct Glyph {
    Rect box{};  // from the pen on the baseline; empty when there is nothing to draw
    Rect uv{};
  };

  struct Shaped {
    Glyph glyph;
    float advance = 0;
  };

  /// Throws when the typeface is not installed.
  static Font& Get();
  ~Font();

  /// One result for each code point, kerned. One that the typeface lacks is shown as a box.
  std::vector<Shaped> Shape(std::u32string_view text);

  /// White, with the distances in its alpha.
  const std::shared_ptr<Texture>& Atlas();

 private:
  struct Libraries;

  Font();
  const Glyph& GlyphAt(uint32_t index);
  Glyph Draw(uint32_t index);
  /// The glyph's plain bitmap, in the typeface's slot until the next glyph. False when it shows
  /// nothing.
  bool Load(uint32_t index);
  /// The glyph's distances, in the same slot. Null when it shows nothing.
  const void* Render(uint32_t index);
  /// A place in the atlas, from its top. Empty when the atlas is full.
  std::optional<IVec2> Reserve(IVec2 size);
  /// Rows of alphas, from the top.
  void Store(IVec2 place, IVec2 size, const uint8_t* alphas, int pitch);

  std::unique_ptr<Libraries> _libraries;
  std::unordered_map<uint32_t, Glyph> _glyphs;
  std::shared_ptr<Texture> _atlas;
  IVec2 _nextPlace{0, 0};
  int _rowsInUse = 0;
  /// Glyphs with a place in the atlas, while it has no pixels.
  struct Unstored {
    uint32_t index;
    IVec2 place;
    IVec2 size;
  };
  std::vector<Unstored> _unstored;
};

}  // namespace Qel
