/*
 * Converts colours between channels, HSV and hex text, and looks them up in gradients and in a
 * table of names shared by the whole program. Hex and name lookups report failure as an empty
 * optional, so the caller picks the fallback.
 */
#include "engine/base/Color.h"

#include <charconv>
#include <map>

#include <fmt/core.h>

namespace Qel {
namespace {

std::map<std::string, Color, std::less<>> namedColors = {
    {"white", COLOR_WHITE}, {"black", COLOR_BLACK}, {"clear", COLOR_CLEAR}};

int ToByte(float channel) { return RoundToInt(Clamp01(channel) * 255); }

}  // namespace

Color Color::FromHsv(float hue, float saturation, float value) {
  const auto channel = [&](float sector) {
    // Each channel is the same trapezoid over the hue circle, shifted. For hue 1/3, red gets k = 1
    // and blue k = 3, both fully reduced, while green gets k = 5 and keeps the full value.
    const float k = Repeat(sector + hue * 6, 6);
    return value * (1 - saturation * Clamp01(std::min(k, 4 - k)));
  };
  return {channel(5), channel(3), channel(1), 1};
}

std::optional<Color> Color::FromHex(std::string_view text) {
  if (!text.starts_with('#')) return std::nullopt;
  std::string digits(text.substr(1));
  // "#f80" grows to "ff8800" and then, with opaque alpha, to "ff8800ff".
  if (digits.size() == 3) digits = {text[1], text[1], text[2], text[2], text[3], text[3]};
  if (digits.size() == 6) digits += "ff";
  uint32_t bits = 0;
  const char* end = digits.data() + digits.size();
  // Parsing stops at the first character that is not a hex digit, so it must have reached the end.
  if (digits.size() != 8 || std::from_chars(digits.data(), end, bits, 16).ptr != end) {
    return std::nullopt;
  }
  const auto channel = [&](int shift) { return static_cast<float>(bits >> shift & 0xff) / 255; };
  return Color{channel(24), channel(16), channel(8), channel(0)};
}

Vec3 Color::ToHsv() const {
  const float value = std::max({r, g, b});
  const float range = value - std::min({r, g, b});
  // Greys have no hue, and returning here also avoids dividing by a zero range or, for black, a
  // zero value.
  if (range <= 0) return {0, 0, value};
  const float sector = value == r   ? (g - b) / range
                       : value == g ? (b - r) / range + 2
                                    : (r - g) / range + 4;
  return {Repeat(sector / 6, 1), range / value, value};
}

std::string Color::ToHex() const {
  const std::string rgb = fmt::format("#{:02x}{:02x}{:02x}", ToByte(r), ToByte(g), ToByte(b));
  return a < 1 ? fmt::format("{}{:02x}", rgb, ToByte(a)) : rgb;
}

Color LerpUnclamped(Color a, Color b, float t) {
  const Vec4 mixed = a.ToVec4() + (b.ToVec4() - a.ToVec4()) * t;
  return {mixed.r, mixed.g, mixed.b, mixed.a};
}

Color Gradient::Evaluate(float time) const {
  if (keys.empty()) return COLOR_WHITE;
  // The first key strictly later than `time`, so the span below is never zero; of keys that share
  // a time, the last one wins from that moment.
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return keys.front().color;
  if (next == keys.end()) return keys.back().color;
  const Key& previous = *(next - 1);
  return Lerp(previous.color, next->color, InverseLerp(previous.time, next->time, time));
}

void Palette::Define(const std::string& name, Color color) { namedColors[name] = color; }

std::optional<Color> Palette::Find(std::string_view name) {
  const auto found = namedColors.find(name);
  return found == namedColors.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace Qel
