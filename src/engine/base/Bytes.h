// The one way to write and read wire and file formats. Numbers are little-endian.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace Qel {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

inline ByteView AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
inline std::string_view AsText(ByteView bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Data that is too short, or that means nothing.
class MalformedData : public std::runtime_error {
  using runtime_error::runtime_error;
};

class ByteWriter {
 public:
  ByteWriter& U8(uint8_t value) { return Fixed(value, 1); }
  ByteWriter& U16(uint16_t value) { return Fixed(value, 2); }
  ByteWriter& U32(uint32_t value) { return Fixed(value, 4); }
  ByteWriter& I32(int32_t value) { return U32(static_cast<uint32_t>(value)); }
  ByteWriter& Bool(bool value) { return U8(value); }
  ByteWriter& Float(float value);
  ByteWriter& Vector(Vec3 value) { return Float(value.x).Float(value.y).Float(value.z); }
  /// Seven bits a byte, so that small numbers are short.
  ByteWriter& VarUint(uint32_t value);
  ByteWriter& Raw(ByteView bytes);
  /// With its length in front.
  ByteWriter& Blob(ByteView bytes) { return VarUint(bytes.size()).Raw(bytes); }
  ByteWriter& Text(std::string_view text) { return Blob(AsBytes(text)); }

  size_t Size() const { return _bytes.size(); }
  ByteView View() const { return _bytes; }
  Bytes Take() { return std::move(_bytes); }

 private:
  ByteWriter& Fixed(uint32_t value, int size);

  Bytes _bytes;
};

/// Every read is checked and throws MalformedData; a float must be finite.
class ByteReader {
 public:
  explicit ByteReader(ByteView bytes) : _rest(bytes) {}

  uint8_t U8() { return Fixed(1); }
  uint16_t U16() { return Fixed(2); }
  uint32_t U32() { return Fixed(4); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  bool Bool() { return U8() != 0; }
  float Float();
  Vec3 Vector();
  uint32_t VarUint();
  /// A VarUint that counts things still to be read, each at least a byte long.
  size_t Count(size_t max);
  ByteView Raw(size_t size);
  ByteView Blob(size_t maxSize = SIZE_MAX) { return Raw(Count(maxSize)); }
  std::string Text(size_t maxSize = SIZE_MAX) { return std::string(AsText(Blob(maxSize))); }

  /// One byte that holds a value of an enumeration running from 0 to `last`.
  template <class E>
  E Enum(E last) {
    const uint8_t value = U8();
    if (value > static_cast<uint8_t>(last)) throw MalformedData("unknown code");
    return static_cast<E>(value);
  }

  size_t Remaining() const { return _rest.size(); }
  bool AtEnd() const { return _rest.empty(); }
  void ExpectEnd() const;

 private:
  uint32_t Fixed(int size);

  ByteView _rest;
};

}  // namespace Qel
