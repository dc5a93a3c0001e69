// What every shader knows about the view and its light: the View block of shaders/common.glsl,
// member for member.
#pragma once

#include <array>

#include "engine/base/Color.h"
#include "engine/render/View.h"

namespace Qel {

class Environment;
struct Sunlight;

struct ViewUniforms {
  static constexpr int MAX_LAMPS = 8;

  /// In the dark, and without fog.
  ViewUniforms(const View& view, IVec2 size);

  void SetEnvironment(const Environment& environment);
  void SetSun(const Sunlight& sun);
  /// Takes the nearest of those whose light reaches into the view.
  void SetLamps(const View& view, int limit);
  /// For models in the interface, which look the same in every place.
  void SetStudioLight();
  /// Puts these values into the buffer that the shaders read.
  void Publish() const;

  Mat4 worldToClip;
  Mat4 clipToDirection;
  std::array<Mat4, 2> worldToShadow;
  Vec4 shadowTexel;
  Vec4 eye;
  Vec4 forward;
  Vec4 toSun{0, 1, 0, 0};
  Color sunColor = COLOR_CLEAR;
  Color ambientSky = COLOR_CLEAR;
  Color ambientEquator = COLOR_CLEAR;
  Color ambientGround = COLOR_CLEAR;
  Color fogColor = COLOR_CLEAR;
  std::array<Vec4, MAX_LAMPS> lampPlace;
  std::array<Color, MAX_LAMPS> lampColor;
  Vec2 pixelSize;
  Vec2 clipRange;
  float fogStart = 0;
  float fogRate = 0;
  float time;
  int lampCount = 0;
};

}  // namespace Qel
