/*
 * Does component arithmetic on quaternions and finds the turn between two.
 */
#include "engine/base/QuaternionExtensions.h"

namespace Qel::QuaternionExtensions {

Quat Multiply(Quat q, float scale) { return {q.w * scale, q.x * scale, q.y * scale, q.z * scale}; }

Quat Subtract(Quat a, Quat b) { return {a.w - b.w, a.x - b.x, a.y - b.y, a.z - b.z}; }

Quat RequiredRotation(Quat from, Quat to) {
  const Quat rotation = to * glm::inverse(from);
  // Negating all four components leaves the rotation unchanged; a negative w means more than 180
  // degrees.
  return rotation.w < 0 ? Multiply(rotation, -1) : rotation;
}

}  // namespace Qel::QuaternionExtensions
