// How a component or a plain record tells content what it holds and what it can be asked to do:
//
//   void LoosePlank::Describe(Type<LoosePlank>& type) {
//     type.Field("plank", &LoosePlank::plank, Required)
//         .Field("warningTime", &LoosePlank::warningTime)
//         .Operation("Drop", &LoosePlank::Drop);
//   }
//
// Only .cpp files include this; a header needs no more than Component.h to declare `Describe`.
#pragma once

#include <concepts>

#include "engine/base/Read.h"
#include "engine/world/References.h"

namespace Qel {

enum Presence { Optional, Required };

template <class T>
const TypeInfo& TypeOf();

template <Described T>
void Read(const Node& node, T& record) {
  TypeOf<T>().ReadFields(node, &record);
}

namespace Detail {

/// A value whose reading costs much may say what to begin ahead of it, with a `ReadAhead(node,
/// V*)`.
template <class V>
constexpr void (*ReadAheadOf())(const Node&) {
  if constexpr (requires(const Node& node, V* value) { ReadAhead(node, value); }) {
    return [](const Node& node) { ReadAhead(node, static_cast<V*>(nullptr)); };
  } else {
    return nullptr;
  }
}

template <class V>
inline constexpr ValueOps VALUE_OPS = {
    [](const Node& node, void* value) { Read(node, *static_cast<V*>(value)); },
    [](void* to, const void* from) { *static_cast<V*>(to) = *static_cast<const V*>(from); },
    [](void* value, const CopyMap& copies) { Retarget(*static_cast<V*>(value), copies); },
    ReadAheadOf<V>()};

/// Like offsetof, for a member pointer. No T is made, so T may be abstract.
template <class T, class V>
size_t OffsetOf(V T::*member) {
  static_assert(sizeof member == sizeof(size_t), "a data member pointer is its offset");
  return __builtin_bit_cast(size_t, member);
}

template <class T, class Method, class Argument>
struct BoundOperation final : OperationInfo {
  static constexpr bool TAKES_ARGUMENT = !std::is_void_v<Argument>;

  explicit BoundOperation(Method bound) : method(bound) {
    if constexpr (TAKES_ARGUMENT) argumentType = &typeid(Argument);
  }

  void Call(Component& component, const std::any& argument) const override {
    if constexpr (TAKES_ARGUMENT) {
      (static_cast<T&>(component).*method)(std::any_cast<const Argument&>(argument));
    } else {
      (static_cast<T&>(component).*method)();
    }
  }

  std::any ReadArgument(const Node& node) const override {
    if constexpr (requires(Argument * value) { Read(node, *value); }) return node.As<Argument>();
    node.Fail("this operation takes no argument from content");
  }

  void RetargetArgument(std::any& argument, const CopyMap& copies) const override {
    if constexpr (TAKES_ARGUMENT) Retarget(std::any_cast<Argument&>(argument), copies);
  }

  Method method;
};

}  // namespace Detail

template <class T>
class Type {
 public:
  explicit Type(TypeInfo& info) : _info(info) {}

  /// Takes over the fields, operations and order of a base class. A class without a `Describe` of
  /// its own does so by itself.
  template <class Base>
  Type& Extends() {
    _info.SetBase(TypeOf<Base>(), [](void* instance) -> void* {
      return static_cast<Base*>(static_cast<T*>(instance));
    });
    return *this;
  }

  /// A value that content can set and that a copy takes along.
  template <class V, class Owner>
  Type& Field(std::string_view name, V Owner::*member, Presence presence = Optional) {
    _info.AddField(name, Detail::OffsetOf<T, V>(member), Detail::VALUE_OPS<V>,
                   presence == Required);
    return *this;
  }

  /// A method that scene events and animation clips can call by name.
  template <class Result, class Owner>
  Type& Operation(std::string_view name, Result (Owner::*method)()) {
    _info.AddOperation(name, new Detail::BoundOperation<T, decltype(method), void>(method));
    return *this;
  }

  template <class Result, class Owner, class Argument>
  Type& Operation(std::string_view name, Result (Owner::*method)(Argument)) {
    using Stored = std::remove_cvref_t<Argument>;
    _info.AddOperation(name, new Detail::BoundOperation<T, decltype(method), Stored>(method));
    return *this;
  }

  /// Its place within each phase, and in creation, enabling and starting. Lower is earlier than 0.
  Type& Order(int order) {
    _info.order = order;
    return *this;
  }

  template <std::derived_from<TypeTrait> Trait>
  Type& With(Trait trait) {
    _info.traits.push_back(std::make_unique<Trait>(std::move(trait)));
    return *this;
  }

 private:
  TypeInfo& _info;
};

namespace Detail {

template <class T, class Declarer>
void RunDescribe(Type<T> type, void (*describe)(Type<Declarer>&)) {
  if constexpr (std::is_same_v<T, Declarer>) {
    describe(type);
  } else {
    type.template Extends<Declarer>();
  }
}

/// A hook is inherited untouched exactly when its address is still a member of Component. An
/// override that is private fails the test too, as it should.
template <class T>
constexpr uint8_t OverriddenPhases() {
  using Untouched = void (Component::*)();
  // clang-format off
  constexpr bool SKIPS[] = {requires { { &T::OnEarlyFrame } -> std::same_as<Untouched>; },
                            requires { { &T::OnStep } -> std::same_as<Untouched>; },
                            requires { { &T::OnFrame } -> std::same_as<Untouched>; },
                            requires { { &T::OnLateFrame } -> std::same_as<Untouched>; }};
// clang-format on
uint8_t phases = 0;
for (size_t phase = 0; phase < PHASE_COUNT; ++phase) phases |= !SKIPS[phase] << phase;
return phases;
}  // namespace Qel

}  // namespace Detail

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo info = [] {
    TypeInfo made(typeid(T));
    if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>) {
      made.create = []() -> Component* { return new T(); };
      made.phases = Detail::OverriddenPhases<T>();
    }
    if constexpr (Described<T>) Detail::RunDescribe(Type<T>(made), &T::Describe);
    return made;
  }();
  return info;
}

}  // namespace Qel
