/*
 * Boils the motion of a physics body down to the parts that have changed enough, packs them into
 * bytes and unpacks them again. The sender samples a body, compares two samples with Between and
 * serializes the difference; the receiver deserializes it and lays it over the state that it
 * holds. A field that is absent from the packet keeps its old value there. The bytes carry no
 * field names or lengths, so Serialize and Deserialize must handle the fields in the same order
 * and with the same bounds.
 */
#include "game/online/sync/RigidbodySerializationData.h"

#include <fmt/core.h>

#include "engine/physics/Rigidbody.h"
#include "game/online/sync/NetworkCompressor.h"

namespace Qel {
namespace {

// Distinct powers of two, because they are combined into one byte: position and velocity together
// give 1 | 4 = 5. Sender and receiver must agree on them.
enum HeaderFlag { HAS_POSITION = 1, HAS_ROTATION = 2, HAS_VELOCITY = 4, HAS_SPIN = 8 };

Bytes PackRate(Vec3 rate, const Bounds& limits) {
  return NetworkCompressor::CompressVector3InCustomBounds(rate, NetworkCompressor::BYTES_PER_AXIS,
                                                          limits);
}

Vec3 ReadRate(ByteReader& reader, const Bounds& limits) {
  return NetworkCompressor::DecompressVector3InCustomBounds(
      reader.Raw(NetworkCompressor::VECTOR3_SIZE), limits);
}

std::string Labelled(std::string_view label, std::optional<Vec3> v) {
  return v ? fmt::format("{}=({:.2f}, {:.2f}, {:.2f})", label, v->x, v->y, v->z) : "";
}

}  // namespace

RigidbodyState RigidbodyState::Of(const Rigidbody& body) {
  return {body.Position(), body.Rotation(), body.Velocity(), body.AngularVelocity()};
}

void RigidbodyState::ApplySerializationChanges(const RigidbodySerializationData& changes) {
  position = changes.position.value_or(position);
  rotation = changes.rotation.value_or(rotation);
  velocity = changes.velocity.value_or(velocity);
  angularVelocity = changes.angularVelocity.value_or(angularVelocity);
}

// Most thresholds are squared, to match SqrDistance: a move of 0.5 gives 0.25, under 0.3, and
// stays out, while one of 0.6 gives 0.36 and goes in. Slow drift adds up only if `previous` is the
// state last sent; against the last frame's state, small steps could go unsent for good.
RigidbodySerializationData RigidbodySerializationData::Between(const RigidbodyState& previous,
                                                               const RigidbodyState& now) {
  RigidbodySerializationData changes;
  if (SqrDistance(previous.position, now.position) > POSITION_SYNC_THRESHOLD_SQR)
    changes.position = now.position;
  if (Angle(previous.rotation, now.rotation) > ROTATION_SYNC_THRESHOLD)
    changes.rotation = now.rotation;
  if (SqrDistance(previous.velocity, now.velocity) > VELOCITY_SYNC_THRESHOLD_SQR)
    changes.velocity = now.velocity;
  if (SqrDistance(previous.angularVelocity, now.angularVelocity) >
      ANGULAR_VELOCITY_SYNC_THRESHOLD_SQR)
    changes.angularVelocity = now.angularVelocity;
  return changes;
}

uint8_t RigidbodySerializationData::GetSerializationHeader() const {
  return (position ? HAS_POSITION : 0) | (rotation ? HAS_ROTATION : 0) |
         (velocity ? HAS_VELOCITY : 0) | (angularVelocity ? HAS_SPIN : 0);
}

// With no changes this still yields one byte, a header of 0.
Bytes RigidbodySerializationData::Serialize(const RigidbodySerializationData& data) {
  ByteWriter writer;
  writer.U8(data.GetSerializationHeader());
  if (data.position) writer.Raw(NetworkCompressor::CompressVector3InLevelBounds(*data.position));
  if (data.rotation) writer.Raw(NetworkCompressor::CompressQuaternion(*data.rotation));
  if (data.velocity) writer.Raw(PackRate(*data.velocity, VELOCITY_BOUNDS));
  if (data.angularVelocity) writer.Raw(PackRate(*data.angularVelocity, ANGULAR_VELOCITY_BOUNDS));
  return writer.Take();
}

// The header alone decides how much is read; bits above HAS_SPIN are ignored.
RigidbodySerializationData RigidbodySerializationData::Deserialize(ByteView bytes) {
  ByteReader reader(bytes);
  const uint8_t header = reader.U8();
  RigidbodySerializationData data;
  if (header & HAS_POSITION) {
    data.position = NetworkCompressor::DecompressVector3InLevelBounds(
        reader.Raw(NetworkCompressor::VECTOR3_SIZE));
  }
  if (header & HAS_ROTATION) {
    data.rotation =
        NetworkCompressor::DecompressQuaternion(reader.Raw(NetworkCompressor::QUATERNION_SIZE));
  }
  if (header & HAS_VELOCITY) data.velocity = ReadRate(reader, VELOCITY_BOUNDS);
  if (header & HAS_SPIN) data.angularVelocity = ReadRate(reader, ANGULAR_VELOCITY_BOUNDS);
  return data;
}

std::string RigidbodySerializationData::ToString() const {
  return Labelled("Position", position) +
         (rotation ? Labelled("Rotation", EulerAngles(*rotation)) : "") +
         Labelled("Linear velocty", velocity) + Labelled("Angular velocity", angularVelocity);
}

}  // namespace Qel
