// Methods that other members of the room may call. They are declared beside the fields:
//
//   type.With(RemoteCall("RpcOpen", &Door::RpcOpen));
//   ...
//   Rpc(RpcTarget::All, &Door::RpcOpen, speed);
//
// Parameters are whatever NetValue::Of takes. A last `const MessageInfo&` tells who called.
#pragma once

#include <array>
#include <tuple>

#include "engine/world/TypeInfo.h"
#include "rooms/NetValue.h"

namespace Qel {

class RoomMember;

struct MessageInfo {
  RoomMember& sender;
  /// On the relay's clock; see Net::MillisecondsSince.
  int32_t sentTimestamp;
};

/// Everyone, everyone else, or one member.
class RpcTarget {
 public:
  enum Group { All = 0, Others = -1 };

  RpcTarget(Group group) : _code(group) {}
  RpcTarget(const RoomMember& member);
  /// A Group or an actor number.
  int Code() const { return _code; }

 private:
  int _code;
};

/// A pointer to a method, with its type put aside.
struct MethodKey {
  template <class Method>
  explicit MethodKey(Method method)
      : type(&typeid(Method)), bits(__builtin_bit_cast(decltype(bits), method)) {}
  bool operator==(const MethodKey& other) const {
    return *type == *other.type && bits == other.bits;
  }

  const std::type_info* type;
  std::array<uintptr_t, 2> bits;
};

namespace Detail {

/// Turns the arguments of one signature into values and back.
template <class... Params>
struct CallSignature {
  static constexpr bool TAKES_INFO = (std::is_same_v<Params, const MessageInfo&> || ...);
  static constexpr size_t ARITY = sizeof...(Params) - TAKES_INFO;
  using Indices = std::make_index_sequence<ARITY>;
  template <size_t I>
  using Value = std::remove_cvref_t<std::tuple_element_t<I, std::tuple<Params...>>>;

  template <size_t... I, class... Args>
  static NetValues Pack(std::index_sequence<I...>, const Args&... args) {
    static_assert(sizeof...(Args) == ARITY, "the remote call takes another number of arguments");
    return {NetValue::Of<Value<I>>(args)...};
  }

  template <class Owner, size_t... I>
  static bool Call(std::index_sequence<I...>, Owner& owner, void (Owner::*method)(Params...),
                   const NetValues& values, [[maybe_unused]] const MessageInfo& info) {
    if (values.size() != ARITY) return false;
    return [&](std::optional<Value<I>>... args) {
      if (!(args.has_value() && ...)) return false;
      if constexpr (TAKES_INFO) {
        (owner.*method)(std::move(*args)..., info);
      } else {
        (owner.*method)(std::move(*args)...);
      }
      return true;
    }(values[I].template As<Value<I>>()...);
  }
};

}  // namespace Detail

class RemoteCall : public TypeTrait {
 public:
  template <class Owner, class... Params>
  RemoteCall(std::string_view name, void (Owner::*method)(Params...))
      : _name(name), _method(method), _invoke(&InvokeAs<Owner, Params...>) {}

  std::string_view Name() const { return _name; }
  const MethodKey& Method() const { return _method; }
  /// False, and no call, when the values do not fit the parameters.
  bool Invoke(Component& component, const NetValues& values, const MessageInfo& info) const {
    return _invoke(component, _method, values, info);
  }

 private:
  template <class Owner, class... Params>
  static bool InvokeAs(Component& component, const MethodKey& key, const NetValues& values,
                       const MessageInfo& info) {
    using Signature = Detail::CallSignature<Params...>;
    return Signature::Call(typename Signature::Indices(), static_cast<Owner&>(component),
                           __builtin_bit_cast(void(Owner::*)(Params...), key.bits), values, info);
  }

  std::string_view _name;
  MethodKey _method;
  bool (*_invoke)(Component&, const MethodKey&, const NetValues&, const MessageInfo&);
};

}  // namespace Qel
