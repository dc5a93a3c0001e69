/*
 * Makes repeatable chance from a 64-bit state that Next steps by a constant and scrambles; the
 * other draws shape its 32-bit results. SeedChance stores the run's seed, which StreamNamed mixes
 * with a hash of its key, so seeding has to come before named streams are taken. PerlinNoise
 * hashes grid corners instead and ignores the seed.
 */
#include "engine/base/Random.h"

namespace Qel {
namespace {

/// The SplitMix64 finaliser.
uint64_t Scramble(uint64_t bits) {
  bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
  bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
  return bits ^ bits >> 31;
}

float CornerSlope(uint32_t x, uint32_t y, Vec2 offset) {
  constexpr Vec2 GRADIENTS[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1},
                                {1, 0}, {-1, 0}, {0, 1},  {0, -1}};
  return Dot(GRADIENTS[Scramble(uint64_t{x} << 32 | y) % 8], offset);
}

float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

uint32_t RandomStream::Next() { return Scramble(_state += 0x9e3779b97f4a7c15) >> 32; }

// Keeps 24 bits, which a float holds exactly, so the largest result is just below 1 and is not
// rounded up to it.
float RandomStream::Value() { return static_cast<float>(Next() >> 8) / (1 << 24); }

int RandomStream::Range(int min, int top) {
  if (top <= min) return min;
  const uint64_t count = int64_t{top} - min;
  // Scales the draw instead of taking a remainder: for 0 to 10, a draw of 2^31 gives 5. The 64-bit
  // count keeps a span wider than an int from overflowing.
  return static_cast<int>(min + static_cast<int64_t>(Next() * count >> 32));
}

Vec2 RandomStream::InsideUnitCircle() {
  const float angle = Range(0.0f, 2 * PI);
  // The square root spreads points evenly over the area; a plain Value() would crowd them at the
  // centre.
  return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

Vec3 RandomStream::OnUnitSphere() {
  const float y = Range(-1.0f, 1.0f);
  const float angle = Range(0.0f, 2 * PI);
  const float radius = std::sqrt(1 - y * y);
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

Vec3 RandomStream::InsideUnitSphere() {
  // Drawn in a statement of its own, because the operands of a product have no fixed order and the
  // draws could otherwise swap between compilers.
  const Vec3 direction = OnUnitSphere();
  return direction * std::cbrt(Value());
}

RandomStream& Random() {
  static RandomStream shared;
  return shared;
}

namespace {
uint64_t runSeed = 0;
}  // namespace

void SeedChance(uint64_t seed) {
  runSeed = seed;
  Random() = RandomStream(seed);
}

RandomStream StreamNamed(std::string_view key) {
  // FNV-1a, which is the same on every machine, unlike std::hash.
  uint64_t hash = 0xcbf29ce484222325;
  for (const char c : key) hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001b3;
  return RandomStream(Scramble(hash ^ Scramble(runSeed)));
}

float PerlinNoise(float x, float y) {
  // Unsigned, so that column + 1 wraps cleanly: the cell at -1 has 0 as its right corner, the same
  // corner that cell 0 starts from.
  const uint32_t column = FloorToInt(x), row = FloorToInt(y);
  const Vec2 inCell(x - std::floor(x), y - std::floor(y));
  const auto along = [&](uint32_t up) {
    return Lerp(CornerSlope(column, row + up, inCell - Vec2(0, up)),
                CornerSlope(column + 1, row + up, inCell - Vec2(1, up)), Fade(inCell.x));
  };
  return Clamp01(0.5f + 0.5f * Lerp(along(0), along(1), Fade(inCell.y)));
}

}  // namespace Qel
