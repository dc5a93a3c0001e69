/*
 * Reads the options of a shape, checks them and turns them into what the builders use: counts,
 * radii, lines and triangles. Points drops repeats and checks the number left before Curved
 * smooths the line, and Fill passes an outline on to Triangulate. Input that can't be used is
 * reported on the node it came from.
 */
#include "engine/model/Shapes.h"

#include "engine/base/Lists.h"

namespace Qel {

void Read(const Node& node, Fade& fade) {
  if (node.IsList() && node.Items().size() == 2) {
    fade = {node.Items()[0].As<Color>(), node.Items()[1].As<Color>()};
  } else {
    fade.bottom = fade.top = node.As<Color>();
  }
}

int ShapeRequest::Whole(std::string_view option, int fallback, int least, int most) const {
  const int value = options.Get(option, fallback);
  if (value < least || value > most) {
    options[option].FailExpecting(fmt::format("a number from {} to {}", least, most));
  }
  return value;
}

int ShapeRequest::Sides(float radius) const {
  // A multiple of four reaches its full radius along both axes.
  return Whole("sides", 4 * Clamp(RoundToInt(1.5f + 3.2f * std::sqrt(radius)), 2, 8), 3, 96);
}

float ShapeRequest::Rounding(float largest) const {
  const float radius = Clamp(options.Get("round", 0.0f), 0.0f, largest);
  return purpose == Purpose::Drawing ? radius : 0;
}

Line ShapeRequest::Points(Ends ends, int defaultCurve) const {
  Line points;
  for (const Node& item : size.Items()) {
    const bool isPair = item.Items().size() == 2;
    const Vec3 point = isPair ? Vec3(item.As<Vec2>().x, 0, item.As<Vec2>().y) : item.As<Vec3>();
    // A repeat would make a side without length, which has no direction.
    if (points.empty() || point != points.back()) points.push_back(point);
  }
  if (ends == Ends::Joined && Count(points) > 1 && points.front() == points.back())
    points.pop_back();
  const int fewest = ends == Ends::Joined ? 3 : 2;
  if (Count(points) < fewest) size.FailExpecting(fmt::format("at least {} points", fewest));
  const int pieces = Whole("curve", defaultCurve, 1, 16);
  return Count(points) > 2 ? Curved(points, pieces, ends) : points;
}

std::vector<std::array<int, 3>> ShapeRequest::Fill(const Outline& outline) const {
  auto triangles = Triangulate(outline);
  if (triangles.empty()) size.Fail("expected an outline that does not cross itself");
  return triangles;
}

float ShapeRequest::Along(std::string_view option, float fallback, float share) const {
  const Node* given = options.Find(option);
  if (!given || !given->IsList() || given->Items().empty()) return options.Get(option, fallback);
  const auto values = given->As<std::vector<float>>();
  const float place = share * static_cast<float>(Count(values) - 1);
  // For values 0.1, 0.3, 0.2 a share of 0.25 is place 0.5, halfway between the first two: 0.2.
  return Lerp(values[FloorToInt(place)], values[CeilToInt(place)], place - std::floor(place));
}

}  // namespace Qel
