// How a component lets clips key one of its values. In its Describe:
//
//   type.With(Keyable("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha));
//
// The value is a float, a bool, a Vec2, a Vec3 or a Color, and its keys are absolute. One name is
// special: a Keyable "position" takes the place of the object's local position for the channels x,
// y and z, whose keys are offsets from the rest pose.
#pragma once

#include <functional>
#include <string_view>

#include "engine/base/Color.h"
#include "engine/world/Component.h"
#include "engine/world/TypeInfo.h"

namespace Qel {

/// Every keyed value is blended as four numbers.
inline Vec4 PackKeyed(float value) { return Vec4(value); }
inline Vec4 PackKeyed(bool value) { return Vec4(value ? 1 : 0); }
inline Vec4 PackKeyed(Vec2 value) { return {value, 0, 0}; }
inline Vec4 PackKeyed(Vec3 value) { return {value, 0}; }
inline Vec4 PackKeyed(Color value) { return value.ToVec4(); }

template <class T>
T UnpackKeyed(Vec4 value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value.x >= 0.5f;
  } else if constexpr (std::is_same_v<T, float>) {
    return value.x;
  } else if constexpr (std::is_same_v<T, Color>) {
    return {value.r, value.g, value.b, value.a};
  } else {
    return T(value);
  }
}

struct Keyable : TypeTrait {
  template <class Owner, class Value, class Setter>
  Keyable(std::string_view property, Value (Owner::*getter)() const, Setter setter)
      : name(property),
        get([getter](Component& owner) {
          return PackKeyed((static_cast<Owner&>(owner).*getter)());
        }),
        set([setter](Component& owner, Vec4 value) {
          (static_cast<Owner&>(owner).*setter)(UnpackKeyed<std::remove_cvref_t<Value>>(value));
        }) {}

  /// A plain field.
  template <class Owner, class Value>
  Keyable(std::string_view property, Value Owner::*field)
      : name(property),
        get([field](Component& owner) { return PackKeyed(static_cast<Owner&>(owner).*field); }),
        set([field](Component& owner, Vec4 value) {
          static_cast<Owner&>(owner).*field = UnpackKeyed<Value>(value);
        }) {}

  std::string_view name;
  std::function<Vec4(Component&)> get;
  std::function<void(Component&, Vec4)> set;
};

}  // namespace Qel
