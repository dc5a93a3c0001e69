/*
 * Answers sines and cosines from two tables that Init fills once, and from the standard functions
 * until then. The other helpers keep no state of their own; of them, only SunflowerDistribution
 * goes through the tables.
 */
#include "game/core/helpers/FastMath.h"

#include <bit>

#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Camera.h"

namespace Qel::FastMath {
namespace {

constexpr float SIN_PRECISION = 100;  // entries to a radian
constexpr int SIN_TABLE_SIZE = 628;
constexpr float GOLDEN_ANGLE = 2.3999631f;  // radians

bool isInit = false;
std::array<float, SIN_TABLE_SIZE> sineTable;
std::array<float, SIN_TABLE_SIZE> cosineTable;

int TableIndex(float x) {
  // The remainder keeps the sign of x, so negative angles are shifted up by one table length: -1
  // gives -100, then entry 528, the sine of 5.28.
  const int index = TruncateToInt(x * SIN_PRECISION) % SIN_TABLE_SIZE;
  return index < 0 ? index + SIN_TABLE_SIZE : index;
}

}  // namespace

void Init() {
  if (std::exchange(isInit, true)) return;
  for (int i = 0; i < SIN_TABLE_SIZE; ++i) {
    sineTable[i] = std::sin(i / SIN_PRECISION);
    cosineTable[i] = std::cos(i / SIN_PRECISION);
  }
}

float Sin(float x) { return isInit ? sineTable[TableIndex(x)] : std::sin(x); }
float Cos(float x) { return isInit ? cosineTable[TableIndex(x)] : std::cos(x); }

Vec3 GetRandomPointInBox(RandomStream& chance, Vec3 min, Vec3 max) {
  return {chance.Range(min.x, max.x), chance.Range(min.y, max.y), chance.Range(min.z, max.z)};
}

Vec3 FindNearestPointOnLine(Vec3 origin, Vec3 end, Vec3 point) {
  const Vec3 direction = Normalized(end - origin);
  // The clamp keeps the projection on the segment. From (0, 0, 0) to (4, 0, 0), the point (6, 1,
  // 0) projects to 6 and is held at 4, the end.
  return origin + direction * Clamp(Dot(point - origin, direction), 0.0f, Distance(origin, end));
}

std::vector<Vec2> SunflowerDistribution(int n) {
  std::vector<Vec2> points;
  // A negative count would turn into a huge size here. It yields an empty list instead.
  points.reserve(std::max(n, 0));
  for (int i = 1; i <= n; ++i) {
    // The square root gives each point an equal share of the area. For n = 4 the radii run from
    // 0.378 to exactly 1.
    const float radius = std::sqrt(i - 0.5f) / std::sqrt(n - 0.5f);
    points.push_back(radius * Vec2(Cos(i * GOLDEN_ANGLE), Sin(i * GOLDEN_ANGLE)));
  }
  return points;
}

bool Raycast(Vec3 pos, Vec3 dir, float length, LayerMask layers) {
  return Physics::Linecast(pos, pos + dir * length, layers).has_value();
}

bool IsInCameraView(const Camera& cam, Vec3 point, Rect viewRect) {
  const Vec3 seen = cam.WorldToViewport(point);
  const Vec2 min = viewRect.min, max = viewRect.Max();
  return seen.z > 0 && seen.x > min.x && seen.x < max.x && seen.y > min.y && seen.y < max.y;
}

float PerlinNoiseAxis(float x, float y) { return 2 * PerlinNoise(x, y) - 1; }

float DecrementFloat(float originalValue, int binaryDecrement) {
  // Neighbouring positive floats have neighbouring bit patterns, so 1 less 1 step is 0.99999994.
  // The value must be at least that many steps above zero, or the subtraction wraps.
  return std::bit_cast<float>(std::bit_cast<uint32_t>(originalValue) - binaryDecrement);
}

int64_t GetNanoTime() { return static_cast<int64_t>(WallClock::Monotonic() * 1e9); }

}  // namespace Qel::FastMath
