// The fixture for tests that draw for real, and then ask what a point of the world looks like.
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "support/WorldTest.h"

namespace Qel {

inline constexpr Color RED{1, 0, 0}, GREEN{0, 1, 0}, BLUE{0, 0, 1};

class PictureTest : public WorldTest {
 protected:
  static constexpr IVec2 SIZE{160, 120};

  /// The camera "Eye" looks at the origin from 10 units before it, over a black background.
  PictureTest() : WorldTest({.window = {.size = SIZE}}) {
    Load("- {name: Eye, tag: MainCamera, at: [0, 0, -10], Camera: {clear: color}}");
  }

  static Camera& Eye() { return At<Camera>("Eye"); }
  static void LookFrom(Vec3 point) { At("Eye").SetPose(point, LookRotation(-point)); }
  static Bitmap Picture() { return Graphics::Capture(SIZE); }

  static Color Seen(Vec3 point) {
    const IVec2 pixel = Eye().WorldToScreen(point);
    return Picture().At(pixel.x, SIZE.y - 1 - pixel.y);
  }
  static float Brightness(Vec3 point) { return Seen(point).g; }

  static testing::AssertionResult Shows(Vec3 point, Color expected) {
    return Near(Seen(point).ToVec4(), expected.ToVec4(), 0.04f);
  }
};

}  // namespace Qel
