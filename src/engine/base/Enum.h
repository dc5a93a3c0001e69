// The names of an enumeration's values, so that content and the log can spell them out. Covers
// scoped enumerations with values from -1 to 63.
#pragma once

#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace Qel {

struct EnumEntry {
  int value;
  std::string_view name;
};

namespace Detail {

inline constexpr int FIRST_ENUM_VALUE = -1;
inline constexpr int ENUM_VALUE_COUNT = 65;

/// The compiler spells out the template's arguments in the function's signature.
template <class E, E... VALUES>
const char* SignatureWith() {
  return __PRETTY_FUNCTION__;
}

template <class E, int... OFFSETS>
const char* SpellValues(std::integer_sequence<int, OFFSETS...>) {
  return SignatureWith<E, static_cast<E>(FIRST_ENUM_VALUE + OFFSETS)...>();
}

std::vector<EnumEntry> ParseEnumSignature(std::string_view signature);

}  // namespace Detail

template <class E>
std::span<const EnumEntry> EnumEntries() {
  static const std::vector<EnumEntry> entries = Detail::ParseEnumSignature(
      Detail::SpellValues<E>(std::make_integer_sequence<int, Detail::ENUM_VALUE_COUNT>()));
  return entries;
}

/// Empty for a value without a name.
template <class E>
std::string_view NameOf(E value) {
  for (const EnumEntry& entry : EnumEntries<E>()) {
    if (static_cast<E>(entry.value) == value) return entry.name;
  }
  return {};
}

}  // namespace Qel
