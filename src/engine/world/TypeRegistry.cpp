/*
 * Maps class names to type descriptions; adding the same description again changes nothing, while
 * a different one under that name throws.
 */
#include "engine/world/TypeRegistry.h"

namespace Qel {

TypeRegistry& TypeRegistry::Add(const TypeInfo& type) {
  if (_types.emplace(type.name, &type).first->second != &type) {
    throw std::logic_error("two component types are named " + type.name);
  }
  return *this;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  const auto found = _types.find(name);
  return found == _types.end() ? nullptr : found->second;
}

}  // namespace Qel
