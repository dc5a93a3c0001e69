#include "engine/base/Enum.h"

#include <cctype>

namespace Qel::Detail {

// The signature ends in a list such as "{(Qel::Suit)-1, Qel::Suit::Hearts, (Qel::Suit)1}]", where a
// value without a name shows as a cast number.
std::vector<EnumEntry> ParseEnumSignature(std::string_view signature) {
  std::vector<EnumEntry> entries;
  std::string_view rest = signature.substr(0, signature.find_last_not_of("]}>") + 1);
  for (int offset = ENUM_VALUE_COUNT - 1; offset >= 0; --offset) {
    const size_t start = rest.find_last_of(":)") + 1;
    const std::string_view name = rest.substr(start);
    if (std::isalpha(name.front()))
      entries.insert(entries.begin(), {FIRST_ENUM_VALUE + offset, name});
    rest = rest.substr(0, rest.rfind(", "));
  }
  return entries;
}

}  // namespace Qel::Detail
