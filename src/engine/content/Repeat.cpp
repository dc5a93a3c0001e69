#include "engine/content/Repeat.h"

#include "engine/base/Lists.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

constexpr int MOST_COPIES = 10'000;

struct Pattern {
  static void Describe(Type<Pattern>& type) {
    type.Field("count", &Pattern::count)
        .Field("points", &Pattern::points)
        .Field("step", &Pattern::step)
        .Field("arch", &Pattern::arch)
        .Field("turn", &Pattern::turn)
        .Field("radius", &Pattern::radius)
        .Field("arc", &Pattern::arc)
        .Field("scatter", &Pattern::scatter)
        .Field("vary", &Pattern::vary)
        .Field("seed", &Pattern::seed);
  }

  void Place(Placement& copy, int index, RandomStream& random) const {
    const auto i = static_cast<float>(index);
    const float along = count > 1 ? i / static_cast<float>(count - 1) : 0;
    copy.position += step * i + VEC_UP * (arch * 4 * along * (1 - along));
    if (!points.empty()) copy.position += points[index];

    // A full ring leaves room between its last copy and its first; an arc has one at each end.
    const float aroundRing = arc == 360 ? arc * i / static_cast<float>(count) : arc * along;
    copy.rotation = Euler(0, turn * i + (radius != 0 ? aroundRing : 0), 0) * copy.rotation;
    if (radius != 0)
      copy.position += Euler(0, EulerAngles(copy.rotation).y, 0) * VEC_FORWARD * radius;

    const Vec2 offset = random.InsideUnitCircle() * scatter;
    copy.position += Vec3(offset.x, 0, offset.y);
    if (vary == 0) return;
    copy.scale *= random.Range(1 - vary, 1 + vary);
    copy.rotation = Euler(0, random.Range(0.0f, 360.0f), 0) * copy.rotation;
  }

  int count = 0;
  std::vector<Vec3> points;  // offsets, one copy at each
  Vec3 step;
  float arch = 0;  // height of a hump over the row
  float turn = 0;  // yaw added by each copy
  float radius = 0;
  float arc = 360;
  Vec2 scatter;    // radii of an ellipse on the ground
  float vary = 0;  // share by which sizes differ; also turns each copy at random
  int seed = 0;
};

}  // namespace

std::vector<Placement> Repeated(const Placement& original, const Node& repeat) {
  auto pattern = repeat.As<Pattern>();
  if (!pattern.points.empty()) pattern.count = Count(pattern.points);
  if (pattern.count < 1 || pattern.count > MOST_COPIES) {
    repeat.Fail("expected \"points\", or a \"count\" from 1 to 10000");
  }
  // Seeded by its place, so that two patches differ and neither changes when the file is edited.
  RandomStream random(pattern.seed + RoundToInt(Dot(original.position, Vec3(73, 19, 151))));
  std::vector<Placement> copies(pattern.count, original);
  for (int i = 0; i < pattern.count; ++i) pattern.Place(copies[i], i, random);
  return copies;
}

void AddRepeated(const Blueprint& original, const Node& repeat, std::vector<Blueprint>& objects) {
  int number = 0;
  for (const Placement& place :
       Repeated({original.position, original.rotation, original.scale}, repeat)) {
    Blueprint& copy = objects.emplace_back(original);
    copy.name = ReplaceAll(copy.name, "{n}", std::to_string(++number));
    copy.position = place.position;
    copy.rotation = place.rotation;
    copy.scale = place.scale;
  }
}

}  // namespace Qel
