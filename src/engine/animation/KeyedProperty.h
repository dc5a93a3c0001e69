// Finds the value behind a property's name on one object.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/base/Math.h"

namespace Qel {

class Object;

struct KeyedProperty {
  Vec4 present;
  /// Does nothing once its component is gone.
  std::function<void(Vec4)> set;
};

/// "active", a Keyable of one of its components, or a value of its renderer, light or camera.
std::optional<KeyedProperty> FindKeyedProperty(Object& object, std::string_view name);

}  // namespace Qel
