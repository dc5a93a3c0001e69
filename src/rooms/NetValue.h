// The values that travel between the members of a room: in properties, remote calls and streams.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <variant>

#include "engine/base/Bytes.h"
#include "engine/base/Enum.h"

namespace Qel {

class NetValue;
using NetValues = std::vector<NetValue>;

/// A value of a type that the game has registered. Only clients can look inside.
struct CustomValue {
  uint8_t code = 0;
  Bytes bytes;
  bool operator==(const CustomValue&) const = default;
};

namespace Detail {

template <class T, class... Types>
inline constexpr bool IS_ONE_OF = (std::is_same_v<T, Types> || ...);
template <class T>
inline constexpr bool IS_PLAIN_NET_TYPE =
    IS_ONE_OF<T, bool, uint8_t, int, float, std::string, NetValues, Bytes, Vec2, Vec3, Quat>;
template <class T>
inline constexpr bool IS_VECTOR = false;
template <class T>
inline constexpr bool IS_VECTOR<std::vector<T>> = true;

void AddNetType(const std::type_info& type, uint8_t code, std::function<Bytes(const void*)> write,
                std::function<std::any(ByteView)> read);
CustomValue WriteCustom(const std::type_info& type, const void* value);
/// Empty when the value is of another type, or damaged.
std::any ReadCustom(const std::type_info& type, const CustomValue& value);

}  // namespace Detail

/// Lets values of T travel under a one-byte code: `write` is Bytes(const T&), and `read` is
/// T(ByteView) and throws MalformedData. T may be a pointer to a component, sent as its view's id.
template <class T, class Write, class Read>
void RegisterNetType(uint8_t code, Write write, Read read) {
  Detail::AddNetType(
      typeid(T), code, [write](const void* value) { return write(*static_cast<const T*>(value)); },
      [read](ByteView bytes) { return std::any(T(read(bytes))); });
}

/// A value keeps its type: a byte that is sent is not an int when it arrives.
class NetValue {
 public:
  /// The order is that of the tags on the wire.
  using Content = std::variant<std::monostate, bool, uint8_t, int, float, std::string, NetValues,
                               Bytes, Vec2, Vec3, Quat, CustomValue>;

  NetValue() = default;
  NetValue(const char* text) : _content(std::string(text)) {}
  NetValue(CustomValue value) : _content(std::move(value)) {}
  template <class T, class = std::enable_if_t<Detail::IS_PLAIN_NET_TYPE<T>>>
  NetValue(T value) : _content(std::in_place_type<T>, std::move(value)) {}

  /// Also takes enumerations, registered types and vectors of anything that it takes.
  template <class T>
  static NetValue Of(const T& value) {
    if constexpr (std::is_convertible_v<T, NetValue>) {
      return value;
    } else if constexpr (std::is_enum_v<T>) {
      return static_cast<int>(value);
    } else if constexpr (Detail::IS_VECTOR<T>) {
      NetValues items;
      for (const auto& item : value) items.push_back(Of<typename T::value_type>(item));
      return items;
    } else {
      static_assert(!std::is_arithmetic_v<T>, "numbers travel as bool, uint8_t, int or float");
      return Detail::WriteCustom(typeid(T), &value);
    }
  }

  /// Empty when it holds something else, or a number that the enumeration has no name for.
  template <class T>
  std::optional<T> As() const {
    if constexpr (std::is_same_v<T, NetValue>) {
      return *this;
    } else if constexpr (Detail::IS_PLAIN_NET_TYPE<T>) {
      if (const T* value = std::get_if<T>(&_content)) return *value;
    } else if constexpr (std::is_enum_v<T>) {
      for (const EnumEntry& entry : EnumEntries<T>()) {
        if (As<int>() == entry.value) return static_cast<T>(entry.value);
      }
    } else if constexpr (Detail::IS_VECTOR<T>) {
      return AsVectorOf<typename T::value_type>();
    } else if (const auto* custom = std::get_if<CustomValue>(&_content)) {
      std::any value = Detail::ReadCustom(typeid(T), *custom);
      if (value.has_value()) return std::any_cast<T>(std::move(value));
    }
    return std::nullopt;
  }

  bool IsNull() const { return _content.index() == 0; }
  const Content& GetContent() const { return _content; }
  bool operator==(const NetValue& other) const;

 private:
  template <class Item>
  std::optional<std::vector<Item>> AsVectorOf() const {
    const auto* values = std::get_if<NetValues>(&_content);
    if (!values) return std::nullopt;
    std::vector<Item> items;
    for (const NetValue& value : *values) {
      std::optional<Item> item = value.As<Item>();
      if (!item) return std::nullopt;
      items.push_back(std::move(*item));
    }
    return items;
  }

  Content _content;
};

/// Named values of a room or of a member: `{{"Ready", true}, {"Outfit", code}}`.
struct Properties : std::map<std::string, NetValue, std::less<>> {
  using map::map;

  /// Empty when the key is absent or holds another type.
  template <class T>
  std::optional<T> Get(std::string_view key) const {
    const auto found = find(key);
    return found == end() ? std::nullopt : found->second.As<T>();
  }
  void Merge(const Properties& changes);
};

}  // namespace Qel
