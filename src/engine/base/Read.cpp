/*
 * Turns content nodes into engine values. Node::As and Node::Get call the Read overload for the
 * wanted type, and the compound overloads call As or Read again for their parts, down to the
 * scalar readers. A node that does not fit throws through Fail or FailExpecting, so the message
 * carries that node's place. Helpers shared by several overloads check list lengths, key order and
 * color text.
 */
#include "engine/base/Read.h"

#include <fmt/core.h>

#include "engine/base/Bounds.h"
#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/base/Strings.h"

namespace Qel {
namespace {

template <class Vector>
void ReadVector(const Node& node, Vector& value) {
  // A single number fills every axis, so 2 read as a Vec3 gives (2, 2, 2).
  if (node.IsScalar()) {
    value = Vector(node.As<typename Vector::value_type>());
    return;
  }
  int axis = 0;
  for (const Node& item : ItemsOfLength(node, Vector::length())) Read(item, value[axis++]);
}

template <class Key, class Value>
std::vector<Key> ReadKeys(const Node& node) {
  std::vector<Key> keys;
  for (const Node& item : node.Items()) {
    const auto pair = ItemsOfLength(item, 2);
    const float time = pair[0].As<float>();
    // Equal times pass, which allows a sudden step; only a key earlier than the one before it is
    // refused.
    if (!keys.empty() && time < keys.back().time) item.Fail("expected keys in order of time");
    keys.push_back({time, pair[1].As<Value>()});
  }
  return keys;
}

std::optional<Color> ParseColor(std::string_view text) {
  // Splitting at the last mark makes the operations apply from left to right. "#ff0000*0.5/0.3"
  // first parses "#ff0000*0.5" by recursion, which shades the color by 0.5, and then sets alpha to
  // 0.3.
  const size_t mark = text.find_last_of("*/");
  if (mark == text.npos) return text.starts_with('#') ? Color::FromHex(text) : Palette::Find(text);
  const std::optional<Color> base = ParseColor(text.substr(0, mark));
  const std::optional<float> amount = ParseFloat(text.substr(mark + 1));
  if (!base || !amount) return std::nullopt;
  return text[mark] == '*' ? base->Shaded(*amount) : base->WithAlpha(*amount);
}

}  // namespace

std::span<const Node> ItemsOfLength(const Node& node, size_t length) {
  // The kind is tested first because Items would accept a null node as an empty list and would
  // complain of a scalar without naming the length.
  if (!node.IsList() || node.Items().size() != length) {
    node.FailExpecting(fmt::format("a list of {}", length));
  }
  return node.Items();
}

void Read(const Node& node, bool& value) {
  if (!node.IsScalar() || (node.Text() != "true" && node.Text() != "false")) {
    node.FailExpecting("true or false");
  }
  value = node.Text() == "true";
}

void Read(const Node& node, int& value) {
  const auto number = node.IsScalar() ? ParseInt(node.Text()) : std::nullopt;
  if (!number) node.FailExpecting("a whole number");
  value = *number;
}

void Read(const Node& node, uint8_t& value) {
  // Read as an int first, so 300 is refused instead of wrapping to 44.
  const int number = node.As<int>();
  if (number < 0 || number > UINT8_MAX) node.FailExpecting("a number from 0 to 255");
  value = number;
}

void Read(const Node& node, float& value) {
  const auto number = node.IsScalar() ? ParseFloat(node.Text()) : std::nullopt;
  if (!number) node.FailExpecting("a number");
  value = *number;
}

// Null reads as an empty string, though Text itself would fail on it.
void Read(const Node& node, std::string& value) { value = node.IsNull() ? "" : node.Text(); }
void Read(const Node& node, Vec2& value) { ReadVector(node, value); }
void Read(const Node& node, IVec2& value) { ReadVector(node, value); }
void Read(const Node& node, Vec3& value) { ReadVector(node, value); }
void Read(const Node& node, Vec4& value) { ReadVector(node, value); }

void Read(const Node& node, Quat& value) {
  // A lone number is a yaw in degrees; otherwise the list holds pitch, yaw and roll.
  value = node.IsScalar() ? Euler(0, node.As<float>(), 0) : Euler(node.As<Vec3>());
}

void Read(const Node& node, Color& value) {
  if (node.IsList()) {
    // Three numbers get an alpha of 1. Any length other than 3 goes to the Vec4 reader, which
    // fails unless it is 4.
    const Vec4 rgba = node.Items().size() == 3 ? Vec4(node.As<Vec3>(), 1) : node.As<Vec4>();
    value = {rgba.r, rgba.g, rgba.b, rgba.a};
    return;
  }
  const auto color = node.IsScalar() ? ParseColor(node.Text()) : std::nullopt;
  if (!color) node.FailExpecting("a palette name or a quoted \"#rrggbb\"");
  value = *color;
}

void Read(const Node& node, Gradient& value) {
  value.keys = node.IsScalar() ? std::vector<Gradient::Key>{{0, node.As<Color>()}}
                               : ReadKeys<Gradient::Key, Color>(node);
}

void Read(const Node& node, Curve& value) {
  if (node.IsScalar()) {
    value.keys = {{.value = node.As<float>()}};
  } else if (node.IsMap()) {
    // A map must hold its keys under "linear"; a bare list of keys gives a smooth curve instead.
    node.AllowKeys({"linear"});
    value = Curve::Linear(ReadKeys<Curve::Key, float>(node["linear"]));
  } else {
    value = Curve::Smooth(ReadKeys<Curve::Key, float>(node));
  }
}

void Read(const Node& node, Bounds& value) {
  node.AllowKeys({"center", "size"});
  // The center may be left out and is then the origin, but a missing size fails.
  value = Bounds::FromSize(node.Get("center", VEC_ZERO), node["size"].As<Vec3>());
}

void Read(const Node& node, Rect& value) {
  const Vec4 numbers = node.As<Vec4>();
  value = {{numbers.x, numbers.y}, {numbers.z, numbers.w}};
}

int ReadEnumValue(const Node& node, std::span<const EnumEntry> entries) {
  std::vector<std::string> names;
  for (const EnumEntry& entry : entries) {
    // Letter case is ignored. Names that do not match are gathered so that the complaint can list
    // every choice.
    if (node.IsScalar() && ToLower(node.Text()) == ToLower(entry.name)) return entry.value;
    names.emplace_back(entry.name);
  }
  node.FailExpecting("one of " + Join(names, ", "));
}

}  // namespace Qel
