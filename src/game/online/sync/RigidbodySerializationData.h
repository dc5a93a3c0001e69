// What the owner of a loose body streams: those parts of its state that have changed enough.
#pragma once

#include <optional>

#include "engine/base/Bounds.h"
#include "engine/base/Bytes.h"

namespace Qel {

class Rigidbody;
struct RigidbodySerializationData;

struct RigidbodyState {
  static RigidbodyState Of(const Rigidbody& body);
  void ApplySerializationChanges(const RigidbodySerializationData& changes);

  Vec3 position = VEC_ZERO;
  Quat rotation = NO_ROTATION;
  Vec3 velocity = VEC_ZERO;
  Vec3 angularVelocity = VEC_ZERO;
};

/// On the wire: a header with a bit for each field, then those that are present, packed.
struct RigidbodySerializationData {
  static constexpr float POSITION_SYNC_THRESHOLD_SQR = 0.3f;
  static constexpr float ROTATION_SYNC_THRESHOLD = 30;  // degrees
  static constexpr float VELOCITY_SYNC_THRESHOLD_SQR = 0.4f;
  static constexpr float ANGULAR_VELOCITY_SYNC_THRESHOLD_SQR = 0.1f;
  static constexpr Bounds VELOCITY_BOUNDS{VEC_ZERO, {25, 25, 25}};
  static constexpr Bounds ANGULAR_VELOCITY_BOUNDS{VEC_ZERO, {15, 15, 15}};

  static RigidbodySerializationData Between(const RigidbodyState& previous,
                                            const RigidbodyState& now);
  static Bytes Serialize(const RigidbodySerializationData& data);
  /// Throws MalformedData when the bytes run out.
  static RigidbodySerializationData Deserialize(ByteView bytes);

  bool IsEmpty() const { return GetSerializationHeader() == 0; }
  uint8_t GetSerializationHeader() const;
  std::string ToString() const;

  std::optional<Vec3> position;
  std::optional<Quat> rotation;
  std::optional<Vec3> velocity;
  std::optional<Vec3> angularVelocity;
};

}  // namespace Qel
