// Scalars, vectors and rotations. Space is left-handed: x right, y up, z forward. Angles are
// degrees unless a name says otherwise.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

namespace Qel {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec2 = glm::ivec2;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float PI = 3.14159265358979f;
inline constexpr float DEG_TO_RAD = PI / 180;
inline constexpr float RAD_TO_DEG = 180 / PI;
inline constexpr float INFINITE = std::numeric_limits<float>::infinity();
/// The smallest positive float: `x < FLOAT_EPSILON` means zero or less.
inline constexpr float FLOAT_EPSILON = std::numeric_limits<float>::denorm_min();

inline constexpr Vec3 VEC_ZERO{0, 0, 0};
inline constexpr Vec3 VEC_ONE{1, 1, 1};
inline constexpr Vec3 VEC_RIGHT{1, 0, 0};
inline constexpr Vec3 VEC_UP{0, 1, 0};
inline constexpr Vec3 VEC_DOWN{0, -1, 0};
inline constexpr Vec3 VEC_FORWARD{0, 0, 1};
inline constexpr Quat NO_ROTATION{1, 0, 0, 0};

// Scalars

/// Unlike std::clamp, safe when the limits are crossed: the lower one is tested first.
constexpr float Clamp(float x, float min, float max) { return x < min ? min : x > max ? max : x; }
constexpr int Clamp(int x, int min, int max) { return x < min ? min : x > max ? max : x; }
constexpr float Clamp01(float x) { return Clamp(x, 0.0f, 1.0f); }
/// Zero counts as positive.
constexpr float Sign(float x) { return x < 0 ? -1.0f : 1.0f; }
constexpr float Square(float x) { return x * x; }
/// A half goes to the even neighbour.
inline float Round(float x) { return std::nearbyint(x); }
/// Cuts toward zero. Saturates, and gives 0 for NaN, where a cast would be undefined.
int TruncateToInt(float x);
inline int RoundToInt(float x) { return TruncateToInt(Round(x)); }
inline int FloorToInt(float x) { return TruncateToInt(std::floor(x)); }
inline int CeilToInt(float x) { return TruncateToInt(std::ceil(x)); }
bool Approximately(float a, float b);

constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
constexpr float InverseLerp(float a, float b, float x) {
  return a == b ? 0 : Clamp01((x - a) / (b - a));
}
inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}
float MoveTowards(float current, float target, float maxDelta);
/// Wraps into 0..length.
inline float Repeat(float x, float length) {
  return length > 0 ? Clamp(x - std::floor(x / length) * length, 0.0f, length) : 0;
}
float PingPong(float x, float length);
/// The shortest turn from one angle to another, -180..180.
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
/// A critically damped spring that reaches the target in about `smoothTime`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

// Vectors

inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) { return glm::cross(a, b); }
inline float SqrLength(Vec2 v) { return Dot(v, v); }
inline float SqrLength(Vec3 v) { return Dot(v, v); }
inline float Length(Vec2 v) { return std::sqrt(SqrLength(v)); }
inline float Length(Vec3 v) { return std::sqrt(SqrLength(v)); }
inline float Distance(Vec2 a, Vec2 b) { return Length(a - b); }
inline float Distance(Vec3 a, Vec3 b) { return Length(a - b); }
inline float SqrDistance(Vec3 a, Vec3 b) { return SqrLength(a - b); }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
/// The part of a vector that lies in the ground plane.
inline Vec3 Horizontal(Vec3 v) { return {v.x, 0, v.z}; }
inline Vec3 WithY(Vec3 v, float y) { return {v.x, y, v.z}; }

/// A vector too short to have a direction gives zero.
Vec2 Normalized(Vec2 v);
Vec3 Normalized(Vec3 v);
Vec2 ClampLength(Vec2 v, float maxLength);
Vec3 ClampLength(Vec3 v, float maxLength);
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime);
Vec3 Project(Vec3 v, Vec3 onto);
Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);
Vec3 Reflect(Vec3 v, Vec3 normal);
/// Some unit vector at a right angle to `v`.
Vec3 Perpendicular(Vec3 v);
/// Turns the direction and blends the length.
Vec3 Slerp(Vec3 a, Vec3 b, float t);
/// 0..180; 0 when either vector is zero.
float Angle(Vec2 a, Vec2 b);
float Angle(Vec3 a, Vec3 b);
/// Positive from +x toward +y.
float SignedAngle(Vec2 from, Vec2 to);
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
/// The yaw that faces along a direction, -180..180.
float YawOf(Vec3 direction);
inline bool IsFinite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Rotations

/// Applied in the order roll (z), pitch (x), yaw (y). Positive pitch is nose down.
Quat Euler(float pitch, float yaw, float roll);
inline Quat Euler(Vec3 angles) { return Euler(angles.x, angles.y, angles.z); }
/// Pitch, yaw and roll, each in 0..360.
Vec3 EulerAngles(Quat rotation);
Quat AngleAxis(float angle, Vec3 axis);
/// Turns +z to `forward`. A zero direction gives no rotation.
Quat LookRotation(Vec3 forward, Vec3 up = VEC_UP);
Quat FromToRotation(Vec3 from, Vec3 to);
inline Quat Inverse(Quat rotation) { return glm::conjugate(rotation); }
Quat Normalized(Quat rotation);
Quat Lerp(Quat a, Quat b, float t);
Quat Slerp(Quat a, Quat b, float t);
Quat RotateTowards(Quat from, Quat to, float maxAngle);
float Angle(Quat a, Quat b);
inline bool IsFinite(Quat q) { return IsFinite(Vec3(q.x, q.y, q.z)) && std::isfinite(q.w); }

/// Scales, then rotates, then moves.
Mat4 PoseMatrix(Vec3 position, Quat rotation, Vec3 scale = VEC_ONE);

}  // namespace Qel
