// References in content: how a path becomes a Ref, and how a Ref follows its target into a copy.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "engine/world/Component.h"
#include "engine/world/TypeInfo.h"

namespace Qel {

/// While one of these lives, paths that are read start from its object:
///
///   .                  the object itself
///   ../Door            from its parent
///   /Bridge/Plank      from a root of the scene
///   Plank, Arm/Hand    from the nearest object of that name: below the object first, then below
///                      its parent, and so on outward
///   {use: props/plank} a template
class ReferenceScope {
 public:
  using TemplateFinder = Object& (*)(const Node& key);

  /// Without an object only templates can be referred to.
  ReferenceScope(Object* object, TemplateFinder findTemplate);
  ~ReferenceScope();
  ReferenceScope(const ReferenceScope&) = delete;

  /// Fails when nothing is there.
  static Object& Resolve(const Node& reference);

 private:
  Object* _object;
  TemplateFinder _findTemplate;
  const ReferenceScope* _outer;
};

[[noreturn]] void FailOnMissingComponent(const Node& reference, const std::type_info& type);

template <class T>
void Read(const Node& node, Ref<T>& ref) {
  if (node.IsNull()) {
    ref = nullptr;
  } else if constexpr (std::is_same_v<T, Object>) {
    ref = ReferenceScope::Resolve(node);
  } else {
    ref = ReferenceScope::Resolve(node).Get<T>();
    if (!ref) FailOnMissingComponent(node, typeid(T));
  }
}

// Retarget turns the references inside a copied value to the copy. A hand-written type that holds
// references declares one beside its Read; a described type needs none.

template <class T>
concept Described = requires {
  &T::Describe;
};

template <class T>
void Retarget(T& value, const CopyMap& copies) {
  if constexpr (Described<T>) TypeOf<T>().RetargetFields(&value, copies);
}

template <class T>
void Retarget(Ref<T>& ref, const CopyMap& copies) {
  Referable* copy = copies.CounterpartOf(dynamic_cast<const Referable*>(ref.Get()));
  if (copy) ref = dynamic_cast<T*>(copy);
}

template <class T>
void Retarget(std::vector<T>& values, const CopyMap& copies) {
  if constexpr (std::is_class_v<T>) {
    for (T& value : values) Retarget(value, copies);
  }
}

template <class T, size_t LENGTH>
void Retarget(std::array<T, LENGTH>& values, const CopyMap& copies) {
  for (T& value : values) Retarget(value, copies);
}

template <class Key, class T, class Order>
void Retarget(std::map<Key, T, Order>& values, const CopyMap& copies) {
  for (auto& [key, value] : values) Retarget(value, copies);
}

template <class T>
void Retarget(std::optional<T>& value, const CopyMap& copies) {
  if (value) Retarget(*value, copies);
}

}  // namespace Qel
