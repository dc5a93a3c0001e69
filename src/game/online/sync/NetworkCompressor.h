// Packs positions and rotations into few bytes. An axis of n bytes (at most 3) has 255^n - 1 steps;
// values are clamped to the box and cut down to a step. No input makes a decoder fail.
#pragma once

#include "engine/base/Bounds.h"
#include "engine/base/Bytes.h"

namespace Qel {

// Packed values as parameters of remote calls and in streams.

struct CompressedVector3 {
  Bytes bytes;
};

struct CompressedVector2 {
  Bytes bytes;
};

struct CompressedQuaternion {
  Bytes bytes;
};

class NetworkCompressor {
 public:
  // The sizes that the game uses throughout.
  static constexpr int BYTES_PER_AXIS = 2;
  static constexpr int BYTES_PER_COMPONENT = 1;
  static constexpr int VECTOR3_SIZE = 3 * BYTES_PER_AXIS;
  static constexpr int QUATERNION_SIZE = 4 * BYTES_PER_COMPONENT;

  static void SetLevelBounds(const Bounds& bounds);

  static Bytes CompressVector3InLevelBounds(Vec3 vector, int bytesPerAxis = BYTES_PER_AXIS) {
    return CompressVector3InCustomBounds(vector, bytesPerAxis, levelBounds);
  }
  static Vec3 DecompressVector3InLevelBounds(ByteView bytes) {
    return DecompressVector3InCustomBounds(bytes, levelBounds);
  }
  static Bytes CompressVector3InCustomBounds(Vec3 vector, int bytesPerAxis, const Bounds& box);
  /// Too few bytes give zero, and more than 7 are taken as raw floats.
  static Vec3 DecompressVector3InCustomBounds(ByteView bytes, const Bounds& box);

  // The same for the ground plane, as (x, z).

  static Bytes CompressVector2InLevelBounds(Vec2 vector, int bytesPerAxis = BYTES_PER_AXIS) {
    return CompressVector2InCustomBounds(vector, bytesPerAxis, flatLevelBounds);
  }
  static Vec2 DecompressVector2InLevelBounds(ByteView bytes) {
    return DecompressVector2InCustomBounds(bytes, flatLevelBounds);
  }
  static Bytes CompressVector2InCustomBounds(Vec2 vector, int bytesPerAxis, const Rect& rectangle);
  static Vec2 DecompressVector2InCustomBounds(ByteView bytes, const Rect& rectangle);

  static Bytes CompressQuaternion(Quat rotation, int bytesPerAxis = BYTES_PER_COMPONENT);
  /// Too few or too many bytes give no rotation.
  static Quat DecompressQuaternion(ByteView bytes);

  /// 0..count; 0 for an empty range.
  static int QuantizeFloat(float value, float min, float max, int count);
  static float DequantizeFloat(int code, float min, float max, int count);

  // Raw floats. A wrong length, or a number that is not finite, reads as zero.

  static Bytes Vector3ToByteArray(Vec3 v) { return ByteWriter().Vector(v).Take(); }
  static Bytes Vector2ToByteArray(Vec2 v) { return ByteWriter().Float(v.x).Float(v.y).Take(); }
  static Vec3 ByteArrayToVector3(ByteView bytes);
  static Vec2 ByteArrayToVector2(ByteView bytes);

 private:
  static inline Bounds levelBounds;
  static inline Rect flatLevelBounds;
};

/// An angle of 0..360 degrees in one byte.
uint8_t AngleToByte(float degrees);
float ByteToAngle(uint8_t byte);

}  // namespace Qel
