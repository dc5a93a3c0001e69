/*
 * Turns numbers, vectors and blobs into a growing byte buffer and back. Writes append; reads cut
 * bytes off the front of a view through Raw, whose length check covers them. Reads must follow the
 * order of the writes, as the stream does not name its fields.
 */
#include "engine/base/Bytes.h"

#include <bit>

namespace Qel {

ByteWriter& ByteWriter::Fixed(uint32_t value, int size) {
  for (int i = 0; i < size; ++i) _bytes.push_back(value >> 8 * i & 0xff);
  return *this;
}

ByteWriter& ByteWriter::Float(float value) { return U32(std::bit_cast<uint32_t>(value)); }

ByteWriter& ByteWriter::VarUint(uint32_t value) {
  // The high bit says that more bytes follow: 300 becomes 0xac, 0x02.
  for (; value >= 0x80; value >>= 7) U8((value & 0x7f) | 0x80);
  return U8(value);
}

ByteWriter& ByteWriter::Raw(ByteView bytes) {
  _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
  return *this;
}

// Returns a view into the source without copying, so the source must outlive it.
ByteView ByteReader::Raw(size_t size) {
  if (size > _rest.size()) throw MalformedData("data ends too early");
  const ByteView taken = _rest.first(size);
  _rest = _rest.subspan(size);
  return taken;
}

uint32_t ByteReader::Fixed(int size) {
  const ByteView bytes = Raw(size);
  uint32_t value = 0;
  for (int i = 0; i < size; ++i) value |= uint32_t{bytes[i]} << 8 * i;
  return value;
}

float ByteReader::Float() {
  const float value = std::bit_cast<float>(U32());
  if (!std::isfinite(value)) throw MalformedData("number is not finite");
  return value;
}

Vec3 ByteReader::Vector() {
  const float x = Float(), y = Float(), z = Float();
  return {x, y, z};
}

uint32_t ByteReader::VarUint() {
  uint64_t value = 0;
  // Five groups of seven bits cover 32 bits with some to spare; the 64-bit sum keeps the excess
  // visible, so an oversized fifth byte falls through to the throw.
  for (int shift = 0; shift < 35; shift += 7) {
    const uint8_t byte = U8();
    value |= uint64_t{byte & 0x7fu} << shift;
    if (byte < 0x80 && value <= UINT32_MAX) return value;
  }
  throw MalformedData("number is too large");
}

size_t ByteReader::Count(size_t max) {
  const size_t count = VarUint();
  if (count > std::min(max, Remaining())) throw MalformedData("count is too large");
  return count;
}

void ByteReader::ExpectEnd() const {
  if (!AtEnd()) throw MalformedData("data goes on too long");
}

}  // namespace Qel
