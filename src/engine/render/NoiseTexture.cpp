/*
 * Fills a square bitmap with four kinds of noise, one to a channel. Chance hashes a grid cell into
 * a number; Hills turns it into slope directions and Puffs into bump centres. Because Chance wraps
 * its cells, the picture tiles without a seam.
 */
#include "engine/render/NoiseTexture.h"

namespace Qel {
namespace {

constexpr int SIZE = 256;

/// A steady random number, 0..1, for each cell of a grid that wraps around.
float Chance(IVec2 cell, int cells, uint32_t seed) {
  // `%` keeps the sign in C++, so a grid's width is added first: of 6 cells, -1 becomes 5 and 6
  // becomes 0.
  cell = (cell + cells) % cells;
  uint32_t bits = cell.x * 0x9e3779b1u + cell.y * 0x85ebca77u + (seed + cells) * 0xc2b2ae3du;
  for (const uint32_t odd : {0x7feb352du, 0x846ca68bu}) bits = (bits ^ bits >> 15) * odd;
  // A float holds 24 bits exactly, so the result stays below 1.
  return static_cast<float>(bits >> 8) / (1 << 24);
}

/// Gradient noise around 0.
float Hills(Vec2 at, int cells) {
  const Vec2 place = at * static_cast<float>(cells), within = glm::fract(place);
  const auto slope = [&](int x, int y) {
    const float angle = 2 * PI * Chance(IVec2(place) + IVec2(x, y), cells, 1);
    return Dot(Vec2(std::cos(angle), std::sin(angle)), within - Vec2(x, y));
  };
  return SmoothStep(SmoothStep(slope(0, 0), slope(1, 0), within.x),
                    SmoothStep(slope(0, 1), slope(1, 1), within.x), within.y);
}

/// Round bumps with creases between them, 0..1.
float Puffs(Vec2 at, int cells) {
  const Vec2 place = at * static_cast<float>(cells);
  float nearest = 1;
  // The nearest centre may lie in a neighbouring cell, so all nine are tried, from (-1, -1) to (1,
  // 1).
  for (int i = 0; i < 9; ++i) {
    const IVec2 cell = IVec2(place) + IVec2(i % 3 - 1, i / 3 - 1);
    const Vec2 center = Vec2(cell) + Vec2(Chance(cell, cells, 2), Chance(cell, cells, 3));
    nearest = std::min(nearest, Distance(center, place));
  }
  return 1 - nearest;
}

}  // namespace

Bitmap MakeNoise() {
  Bitmap noise{{SIZE, SIZE}, {}};
  for (int i = 0; i < SIZE * SIZE; ++i) {
    const IVec2 texel(i % SIZE, i / SIZE);
    const Vec2 at = Vec2(texel) / static_cast<float>(SIZE);
    for (const float channel :
         {0.5f + 0.7f * Hills(at, 6) + 0.22f * Hills(at, 13), Puffs(at, 22) - 0.06f,
          0.5f + 0.7f * Hills(at, 44), Chance(texel, SIZE, 4)}) {
      noise.rgba.push_back(static_cast<uint8_t>(Round(Clamp01(channel) * 255)));
    }
  }
  return noise;
}

}  // namespace Qel
