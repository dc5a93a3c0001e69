/*
 * Keeps the table of registered types, and turns their values into a code with bytes and back.
 * AddNetType fills the table, and writing and reading look up the entry by C++ type, so a type
 * must be registered before its first use.
 */
#include "rooms/NetValue.h"

#include <typeindex>

#include "engine/base/Ref.h"

namespace Qel {
namespace {

struct NetType {
  uint8_t code;
  std::function<Bytes(const void*)> write;
  std::function<std::any(ByteView)> read;
};

std::map<std::type_index, NetType> netTypes;

const NetType& NetTypeOf(const std::type_info& type) {
  const auto found = netTypes.find(type);
  if (found == netTypes.end()) throw std::logic_error(TypeName(type) + " is not a network type");
  return found->second;
}

}  // namespace

void Detail::AddNetType(const std::type_info& type, uint8_t code,
                        std::function<Bytes(const void*)> write,
                        std::function<std::any(ByteView)> read) {
  // The code is what tells the types apart on the wire, so two types cannot share one. Registering
  // the same type again replaces its entry.
  for (const auto& [other, known] : netTypes) {
    if (known.code == code && other != type) {
      throw std::logic_error("the code for " + TypeName(type) + " is taken");
    }
  }
  netTypes[type] = {code, std::move(write), std::move(read)};
}

CustomValue Detail::WriteCustom(const std::type_info& type, const void* value) {
  const NetType& known = NetTypeOf(type);
  return {known.code, known.write(value)};
}

std::any Detail::ReadCustom(const std::type_info& type, const CustomValue& value) {
  // Stands outside the try, so a forgotten registration still throws, while damaged data only
  // gives an empty result.
  const NetType& known = NetTypeOf(type);
  try {
    return known.code == value.code ? known.read(value.bytes) : std::any();
  } catch (const MalformedData&) {
    return {};
  }
}

bool NetValue::operator==(const NetValue& other) const { return _content == other._content; }

void Properties::Merge(const Properties& changes) {
  // Keys that the changes do not name stay. A null value is stored like any other and does not
  // remove its key.
  for (const auto& [key, value] : changes) insert_or_assign(key, value);
}

}  // namespace Qel
