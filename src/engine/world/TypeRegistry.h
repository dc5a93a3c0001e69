// The component types that content can name. Each folder lists its own in one Register function.
#pragma once

#include <map>
#include <string>

#include "engine/world/Type.h"

namespace Qel {

class TypeRegistry {
 public:
  /// Under its class name.
  template <class T>
  TypeRegistry& Add() {
    static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
    return Add(TypeOf<T>());
  }

  /// Null when unknown.
  const TypeInfo* Find(std::string_view name) const;

 private:
  TypeRegistry& Add(const TypeInfo& type);

  std::map<std::string, const TypeInfo*, std::less<>> _types;
};

}  // namespace Qel
