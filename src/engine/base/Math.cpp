/*
 * Implements vector, angle and rotation helpers that return a usable value for degenerate input,
 * such as a zero vector, instead of NaN. Templates in the unnamed namespace serve the 2D and 3D
 * overloads. Angles are in degrees at the interface and in radians only inside the trigonometry.
 */
#include "engine/base/Math.h"

namespace Qel {
namespace {

constexpr float SHORTEST_DIRECTION = 1e-5f;

template <class V>
V NormalizedVector(V v) {
  const float length = Length(v);
  return length > SHORTEST_DIRECTION ? v / length : V(0);
}

template <class V>
V ClampedVector(V v, float maxLength) {
  return SqrLength(v) > Square(maxLength) ? Normalized(v) * maxLength : v;
}

// The test for zero distance prevents 0 / 0 when `maxDistance` is negative.
template <class V>
V MovedVector(V current, V target, float maxDistance) {
  const float distance = Distance(current, target);
  if (distance == 0 || distance <= maxDistance) return target;
  return current + (target - current) * (maxDistance / distance);
}

template <class V>
float AngleBetween(V a, V b) {
  const float lengths = std::sqrt(SqrLength(a) * SqrLength(b));
  if (lengths < 1e-15f) return 0;
  // Rounding can push the cosine just past 1, where acos gives NaN.
  return std::acos(Clamp(Dot(a, b) / lengths, -1.0f, 1.0f)) * RAD_TO_DEG;
}

// A critically damped spring solved exactly, so long frames stay stable. With offset 10, no
// velocity, smooth time 1 and a step of 0.5, the frequency is 2 and the travel 10, leaving an
// offset of 20 * 0.368 = 7.36.
template <class V>
V Damped(V current, V target, V& velocity, float smoothTime, float deltaTime) {
  const float frequency = 2 / std::max(smoothTime, 1e-4f);
  const float decay = std::exp(-frequency * deltaTime);
  const V offset = current - target;
  const V travel = (velocity + offset * frequency) * deltaTime;
  velocity = (velocity - travel * frequency) * decay;
  return target + (offset + travel) * decay;
}

float PositiveDegrees(float radians) {
  const float degrees = radians * RAD_TO_DEG;
  // Rounding noise just below zero must read as 0, not as 360.
  return degrees < -1e-3f ? degrees + 360 : std::max(degrees, 0.0f);
}

/// A turn of `degrees` about an axis of the frame. A turn of positive zero, common in Euler angles,
/// is the one that a sine and a cosine would give, to the bit, without working them out.
[[gnu::always_inline]] inline Quat TurnAbout(float degrees, Vec3 axis) {
  if (degrees == 0 && !std::signbit(degrees)) return {1, axis * 0.0f};
  return glm::angleAxis(degrees * DEG_TO_RAD, axis);
}

}  // namespace

int TruncateToInt(float x) {
  using Limits = std::numeric_limits<int>;
  if (std::isnan(x)) return 0;
  // Clamped as a double, because a float cannot hold the largest int exactly.
  return static_cast<int>(std::clamp<double>(x, Limits::min(), Limits::max()));
}

// The tolerance is relative, so nothing but 0 itself is approximately 0.
bool Approximately(float a, float b) {
  return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// For length 3, x = 4 is 1 past the turning point and gives 2.
float PingPong(float x, float length) { return length - std::abs(Repeat(x, 2 * length) - length); }

// The shorter way round, above -180 and up to 180: from 350 to 10 is 20.
float DeltaAngle(float from, float to) {
  const float turn = Repeat(to - from, 360);
  return turn > 180 ? turn - 360 : turn;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float turn = DeltaAngle(current, target);
  return std::abs(turn) <= maxDelta ? target : current + Sign(turn) * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  return Damped(current, target, velocity, smoothTime, deltaTime);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
  return Damped(current, target, velocity, smoothTime, deltaTime);
}

Vec2 Normalized(Vec2 v) { return NormalizedVector(v); }
Vec3 Normalized(Vec3 v) { return NormalizedVector(v); }
Vec2 ClampLength(Vec2 v, float maxLength) { return ClampedVector(v, maxLength); }
Vec3 ClampLength(Vec3 v, float maxLength) { return ClampedVector(v, maxLength); }
float Angle(Vec2 a, Vec2 b) { return AngleBetween(a, b); }
float Angle(Vec3 a, Vec3 b) { return AngleBetween(a, b); }

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance) {
  return MovedVector(current, target, maxDistance);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
  return MovedVector(current, target, maxDistance);
}

Vec3 Project(Vec3 v, Vec3 onto) {
  const float sqrLength = SqrLength(onto);
  // A zero `onto` yields zero, so ProjectOnPlane then returns its vector unchanged.
  return sqrLength < 1e-15f ? VEC_ZERO : onto * (Dot(v, onto) / sqrLength);
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) { return v - Project(v, normal); }
// Expects a unit normal; unlike Project, it does not divide by the length.
Vec3 Reflect(Vec3 v, Vec3 normal) { return v - 2 * Dot(v, normal) * normal; }

Vec3 Perpendicular(Vec3 v) {
  const Vec3 direction = Normalized(v);
  if (direction == VEC_ZERO) return VEC_UP;
  // Switches to another reference axis near the vertical, where the projection of up would almost
  // vanish.
  return Normalized(ProjectOnPlane(std::abs(direction.y) < 0.9f ? VEC_UP : VEC_RIGHT, direction));
}

Vec3 Slerp(Vec3 a, Vec3 b, float t) {
  // A zero vector has no direction to turn from or to. Otherwise direction and length are blended
  // separately.
  if (Normalized(a) == VEC_ZERO || Normalized(b) == VEC_ZERO) return Lerp(a, b, t);
  const Quat turn = Slerp(NO_ROTATION, FromToRotation(a, b), t);
  return turn * Normalized(a) * Lerp(Length(a), Length(b), t);
}

float SignedAngle(Vec2 from, Vec2 to) {
  return Angle(from, to) * Sign(from.x * to.y - from.y * to.x);
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

float YawOf(Vec3 direction) { return std::atan2(direction.x, direction.z) * RAD_TO_DEG; }

// Clips turn bones through here many times a frame; the axes are whole already.
Quat Euler(float pitch, float yaw, float roll) {
  // Roll applies first, then pitch, then yaw; EulerAngles relies on this order.
  return TurnAbout(yaw, VEC_UP) * TurnAbout(pitch, VEC_RIGHT) * TurnAbout(roll, VEC_FORWARD);
}

Vec3 EulerAngles(Quat rotation) {
  const glm::mat3 axes = glm::mat3_cast(Normalized(rotation));
  const Vec3 right = axes[0], up = axes[1], forward = axes[2];
  const float level = Length(Horizontal(forward));
  // `level` is never negative, so pitch stays within 90 degrees of the horizon and reads as 0 to
  // 90 or 270 to 360.
  const float pitch = PositiveDegrees(std::atan2(-forward.y, level));
  // Looking straight up or down, yaw and roll are the same turn; call it yaw.
  if (level < 1e-4f) return {pitch, PositiveDegrees(std::atan2(-right.z, right.x)), 0};
  return {pitch, PositiveDegrees(std::atan2(forward.x, forward.z)),
          PositiveDegrees(std::atan2(right.y, up.y))};
}

Quat AngleAxis(float angle, Vec3 axis) {
  axis = Normalized(axis);
  return axis == VEC_ZERO ? NO_ROTATION : glm::angleAxis(angle * DEG_TO_RAD, axis);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  forward = Normalized(forward);
  if (forward == VEC_ZERO) return NO_ROTATION;
  const Vec3 right = Normalized(Cross(Normalized(up), forward));
  // `up` is zero or parallel to `forward` and cannot fix the roll, so take the shortest turn.
  if (right == VEC_ZERO) return FromToRotation(VEC_FORWARD, forward);
  return Normalized(glm::quat_cast(glm::mat3(right, Cross(forward, right), forward)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  from = Normalized(from);
  to = Normalized(to);
  const float cosine = Dot(from, to);
  // Opposite directions leave almost nothing to normalize below, and any perpendicular axis serves
  // for a half turn.
  if (cosine < -0.999999f) return AngleAxis(180, Perpendicular(from));
  // 1 + cosine and the cross product are the half-angle quaternion, scaled. Zero input gives no
  // rotation.
  return Normalized(Quat(1 + cosine, Cross(from, to)));
}

Quat Normalized(Quat rotation) {
  const float length = glm::length(rotation);
  return length > SHORTEST_DIRECTION ? rotation / length : NO_ROTATION;
}

Quat Lerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  // A quaternion and its negative are the same rotation; the sign picks the nearer one.
  return Normalized(a * (1 - t) + b * (t * Sign(glm::dot(a, b))));
}

Quat Slerp(Quat a, Quat b, float t) { return Normalized(glm::slerp(a, b, Clamp01(t))); }

Quat RotateTowards(Quat from, Quat to, float maxAngle) {
  const float angle = Angle(from, to);
  // Equal rotations return here, before the division by `angle`. A negative `maxAngle` stays at
  // `from`, since Slerp clamps.
  return angle <= std::max(maxAngle, 0.0f) ? to : Slerp(from, to, maxAngle / angle);
}

float Angle(Quat a, Quat b) {
  const Quat turn = Inverse(a) * b;
  // The absolute value measures the shorter turn, 0 to 180, and atan2 stays precise for tiny
  // angles.
  return 2 * std::atan2(Length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * RAD_TO_DEG;
}

// Scales, then rotates, then moves. The rotation must already be normalized.
Mat4 PoseMatrix(Vec3 position, Quat rotation, Vec3 scale) {
  const glm::mat3 axes = glm::mat3_cast(rotation);
  return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0),
          Vec4(position, 1)};
}

}  // namespace Qel
