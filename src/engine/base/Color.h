// Colours as authored (sRGB, straight alpha), gradients and the palettes that name them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace Qel {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  /// Hue, saturation and value are all 0..1.
  static Color FromHsv(float hue, float saturation, float value);
  /// "#rgb", "#rrggbb" or "#rrggbbaa".
  static std::optional<Color> FromHex(std::string_view text);

  Vec3 ToHsv() const;
  /// "#rrggbb", or "#rrggbbaa" when not opaque.
  std::string ToHex() const;
  Vec4 ToVec4() const { return {r, g, b, a}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  /// Lighter or darker, at the same alpha.
  constexpr Color Shaded(float factor) const { return {r * factor, g * factor, b * factor, a}; }

  constexpr Color operator*(Color tint) const {
    return {r * tint.r, g * tint.g, b * tint.b, a * tint.a};
  }
  bool operator==(const Color&) const = default;
};

inline constexpr Color COLOR_WHITE{1, 1, 1, 1};
inline constexpr Color COLOR_BLACK{0, 0, 0, 1};
inline constexpr Color COLOR_CLEAR{0, 0, 0, 0};

Color LerpUnclamped(Color a, Color b, float t);
inline Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

struct Gradient {
  struct Key {
    float time;
    Color color;
  };
  std::vector<Key> keys;  // in order of time

  /// Holds its end colours outside the keys; white without any.
  Color Evaluate(float time) const;
};

/// Colours by name, such as "hub.grass".
namespace Palette {
void Define(const std::string& name, Color color);
std::optional<Color> Find(std::string_view name);
}  // namespace Palette

}  // namespace Qel
