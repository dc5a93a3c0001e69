// How values are spelled in content. To make a type readable, declare a `Read` for it beside the
// type, or give it a `Describe` (engine/world/Type.h).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "engine/base/Enum.h"
#include "engine/base/Math.h"
#include "engine/base/Node.h"

namespace Qel {

struct Bounds;
struct Color;
struct Curve;
struct Gradient;
struct Rect;

inline void Read(const Node& node, Node& value) { value = node; }
void Read(const Node& node, bool& value);
void Read(const Node& node, int& value);
void Read(const Node& node, uint8_t& value);
void Read(const Node& node, float& value);
void Read(const Node& node, std::string& value);
/// [x, y], or one number for both; likewise the other vectors.
void Read(const Node& node, Vec2& value);
void Read(const Node& node, IVec2& value);
void Read(const Node& node, Vec3& value);
void Read(const Node& node, Vec4& value);
/// [pitch, yaw, roll], or one number for the yaw.
void Read(const Node& node, Quat& value);
/// "#rrggbb", [r, g, b, a] or a palette name. `name*0.8` is a shade and `name/0.5` sets the alpha.
void Read(const Node& node, Color& value);
/// [[time, colour], ...], or one colour.
void Read(const Node& node, Gradient& value);
/// [[time, value], ...] for a smooth curve, {linear: [[time, value], ...]}, or one number.
void Read(const Node& node, Curve& value);
/// {center, size}
void Read(const Node& node, Bounds& value);
/// [x, y, width, height]
void Read(const Node& node, Rect& value);

/// The items of a list that must be of this length.
std::span<const Node> ItemsOfLength(const Node& node, size_t length);
int ReadEnumValue(const Node& node, std::span<const EnumEntry> entries);

/// By the value's name, in any case.
template <class E>
std::enable_if_t<std::is_enum_v<E>> Read(const Node& node, E& value) {
  value = static_cast<E>(ReadEnumValue(node, EnumEntries<E>()));
}

template <class T>
void Read(const Node& node, std::vector<T>& values) {
  values.clear();
  for (const Node& item : node.Items()) values.push_back(item.As<T>());
}

template <class T, size_t LENGTH>
void Read(const Node& node, std::array<T, LENGTH>& values) {
  auto value = values.begin();
  for (const Node& item : ItemsOfLength(node, LENGTH)) Read(item, *value++);
}

template <class Key, class T, class Order>
void Read(const Node& node, std::map<Key, T, Order>& values) {
  values.clear();
  for (const auto& [key, value] : node.Entries()) {
    Read(value, values[Node::Scalar(key, value.GetPlace()).template As<Key>()]);
  }
}

template <class T>
void Read(const Node& node, std::optional<T>& value) {
  value.reset();
  if (!node.IsNull()) value = node.As<T>();
}

}  // namespace Qel
