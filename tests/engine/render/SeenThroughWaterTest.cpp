#include <gtest/gtest.h>

#include "engine/platform/Window.h"
#include "engine/render/PictureTest.h"
#include "engine/render/gl/Painter.h"

namespace Qel {
namespace {

class SeenThroughWater : public PictureTest {
 protected:
  SeenThroughWater() {
    Window::Get().EnsureContext();
    water.shader = Shader::Water;
  }

  /// A square of `size` at `center`, level, or upright facing the eye where `isUpright`.
  static std::vector<Vertex> Square(Vec3 center, float size, bool isUpright = false) {
    const float half = size / 2;
    std::vector<Vertex> corners;
    for (const Vec2& corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
      const Vec3 offset = isUpright ? Vec3(corner.x, corner.y, 0) : Vec3(corner.x, 0, corner.y);
      corners.push_back({center + offset * half, VEC_UP, Vec2(0), COLOR_WHITE});
    }
    return corners;
  }

  /// Whether the painter takes something to be seen through a sheet of water 40 wide at the
  /// origin, from `eye`, with a thing 2 wide at `at` that moves or stands still.
  bool Shows(Vec3 eye, Vec3 at, bool moves = true, bool hasWater = true) {
    LookFrom(eye);
    DrawList list(Eye().GetView());
    if (hasWater) {
      list.BeginThing(VEC_ZERO, /*isStill=*/true);
      list.AddQuads(Square(VEC_ZERO, 40), water);
    }
    list.BeginThing(at, !moves);
    list.AddQuads(Square(at, 2, /*isUpright=*/true), solid);
    painter.Begin(list, {}, {});
    return painter.ShowsMovingThroughWater();
  }

  Material water, solid;
  Painter painter;
};

// A thing is seen through water where it lies behind the surface from the eye, whatever touches
// the surface itself; and only what moves counts, for the depth of the scenery is there already.
TEST_F(SeenThroughWater, WhatMovesBehindTheSurfaceFromTheEye) {
  const struct {
    Vec3 eye, at;
    bool moves, hasWater, shows;
  } cases[] = {
      {{0, 8, -12}, {0, 4, 0}, true, true, false},    // above the water, seen from above
      {{0, 8, -12}, {0, 0, 0}, true, true, true},     // through the surface
      {{0, 8, -12}, {0, -5, 0}, true, true, true},    // deep beneath it, not touching it
      {{0, 8, -12}, {0, -5, 0}, false, true, false},  // scenery
      {{0, 8, -12}, {0, -5, 0}, true, false, false},  // no water in view
      {{0, -8, -12}, {0, 4, 0}, true, true, true},    // above it, seen from beneath
      {{0, -8, -12}, {0, -4, 0}, true, true, false},  // beneath it, seen from beneath
      {{0, 8, -12}, {0, 1.3f, 0}, true, true, true},  // above it by less than a pose may add
  };
  for (const auto& [eye, at, moves, hasWater, shows] : cases) {
    EXPECT_EQ(Shows(eye, at, moves, hasWater), shows) << eye.y << " " << at.y << " " << moves;
  }
}

}  // namespace
}  // namespace Qel
