/*
 * Shrinks vectors and rotations by storing each axis as a whole number of steps between a minimum
 * and a maximum, low byte first. Pack and Unpack do this for every type, with QuantizeFloat and
 * DequantizeFloat as the two halves of the arithmetic. The range does not travel, so both sides
 * must use the same bounds. Nor does the number of bytes per axis, which Unpack derives from the
 * length. Longer vector arrays are read as raw floats, and unreadable input ends as zero or as no
 * rotation.
 */
#include "game/online/sync/NetworkCompressor.h"

#include "engine/base/Lists.h"
#include "game/core/QELUtils.h"

namespace Qel {
namespace {

// With three bytes the highest code is 16581374, which a float still holds exactly; with four,
// StepsOf would overflow an int.
constexpr int MAX_BYTES_PER_AXIS = 3;
// A Vec2 packs into at most 6 bytes and takes 8 as raw floats, so its length tells the two forms
// apart.
constexpr int LONGEST_PACKED_VECTOR = 7;

int StepsOf(int bytesPerAxis) {
  // One byte gives 254 steps and two give 65024. The number is always even, so the middle of a
  // range has a code of its own and a zero between -1 and 1 survives exactly.
  int codes = 1;
  for (int i = 0; i < bytesPerAxis; ++i) codes *= 255;
  return codes - 1;
}

template <class Vector>
Bytes Pack(Vector vector, int bytesPerAxis, Vector min, Vector max) {
  Bytes bytes;
  for (int axis = 0; axis < Vector::length(); ++axis) {
    const int code =
        NetworkCompressor::QuantizeFloat(vector[axis], min[axis], max[axis], StepsOf(bytesPerAxis));
    // With two bytes, 0 between -1 and 1 becomes code 32512 and is stored as 0 and 127.
    for (int i = 0; i < bytesPerAxis; ++i) bytes.push_back(static_cast<uint8_t>(code >> 8 * i));
  }
  return bytes;
}

/// Zero when the bytes come to none, or too many, for each axis.
template <class Vector>
Vector Unpack(ByteView bytes, Vector min, Vector max) {
  // Six bytes for a Vec3 make two per axis. The division rounds down, so a leftover byte is
  // ignored.
  const int bytesPerAxis = Count(bytes) / Vector::length();
  Vector vector(0);
  if (bytesPerAxis == 0 || bytesPerAxis > MAX_BYTES_PER_AXIS) return vector;
  for (int axis = 0; axis < Vector::length(); ++axis) {
    int code = 0;
    for (int i = 0; i < bytesPerAxis; ++i) code |= bytes[axis * bytesPerAxis + i] << 8 * i;
    vector[axis] =
        NetworkCompressor::DequantizeFloat(code, min[axis], max[axis], StepsOf(bytesPerAxis));
  }
  return vector;
}

template <class Vector>
Vector ReadRaw(ByteView bytes) {
  try {
    ByteReader reader(bytes);
    Vector vector;
    for (int axis = 0; axis < Vector::length(); ++axis) vector[axis] = reader.Float();
    // Bytes left over mean that this was not such a vector, and the result is zero as it is when
    // there are too few.
    reader.ExpectEnd();
    return vector;
  } catch (const MalformedData&) {
    return Vector(0);
  }
}

}  // namespace

void NetworkCompressor::SetLevelBounds(const Bounds& bounds) {
  levelBounds = bounds;
  // The ground plane is x and z, so z becomes the rectangle's second axis. The second pair is a
  // size, not a corner.
  flatLevelBounds = {{bounds.Min().x, bounds.Min().z}, {bounds.Size().x, bounds.Size().z}};
}

Bytes NetworkCompressor::CompressVector3InCustomBounds(Vec3 vector, int bytesPerAxis,
                                                       const Bounds& box) {
  return Pack(vector, bytesPerAxis, box.Min(), box.Max());
}

Vec3 NetworkCompressor::DecompressVector3InCustomBounds(ByteView bytes, const Bounds& box) {
  return Count(bytes) > LONGEST_PACKED_VECTOR ? ByteArrayToVector3(bytes)
                                              : Unpack(bytes, box.Min(), box.Max());
}

Bytes NetworkCompressor::CompressVector2InCustomBounds(Vec2 vector, int bytesPerAxis,
                                                       const Rect& rectangle) {
  return Pack(vector, bytesPerAxis, rectangle.min, rectangle.Max());
}

Vec2 NetworkCompressor::DecompressVector2InCustomBounds(ByteView bytes, const Rect& rectangle) {
  return Count(bytes) > LONGEST_PACKED_VECTOR ? ByteArrayToVector2(bytes)
                                              : Unpack(bytes, rectangle.min, rectangle.Max());
}

Bytes NetworkCompressor::CompressQuaternion(Quat rotation, int bytesPerAxis) {
  return Pack(Vec4(rotation.x, rotation.y, rotation.z, rotation.w), bytesPerAxis, Vec4(-1),
              Vec4(1));
}

Quat NetworkCompressor::DecompressQuaternion(ByteView bytes) {
  const Vec4 parts = Unpack(bytes, Vec4(-1), Vec4(1));
  // Rounding each part changes the length, so it is brought back to 1. Parts near zero, as Unpack
  // returns for unusable bytes, cannot be divided by their length.
  const float length = glm::length(parts);
  return length < FLOAT_EPSILON ? NO_ROTATION : Quat(parts.w, parts.x, parts.y, parts.z) / length;
}

int NetworkCompressor::QuantizeFloat(float value, float min, float max, int count) {
  // Cutting off the fraction loses less than one step: 3 between 0 and 10 with 254 steps is 76.2,
  // is stored as 76 and comes back as about 2.99.
  return TruncateToInt(InverseLerp(min, max, value) * static_cast<float>(count));
}

float NetworkCompressor::DequantizeFloat(int code, float min, float max, int count) {
  return LerpUnclamped(min, max, static_cast<float>(code) / static_cast<float>(count));
}

Vec3 NetworkCompressor::ByteArrayToVector3(ByteView bytes) { return ReadRaw<Vec3>(bytes); }
Vec2 NetworkCompressor::ByteArrayToVector2(ByteView bytes) { return ReadRaw<Vec2>(bytes); }

// The angle travels as a fraction of a full turn, so 90 degrees is passed on as 0.25.
uint8_t AngleToByte(float degrees) { return QELUtils::Float01ToByte(degrees / 360); }
float ByteToAngle(uint8_t byte) { return QELUtils::ByteToFloat01(byte) * 360; }

}  // namespace Qel
