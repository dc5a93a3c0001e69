// Helpers that the whole game shares.
#pragma once

#include <functional>
#include <initializer_list>

#include "engine/base/Bounds.h"
#include "engine/base/Color.h"
#include "engine/world/Component.h"
#include "engine/world/Layers.h"

namespace Qel {

struct Material;
struct Collision;

namespace QELUtils {

inline constexpr Color INVISIBLE_WHITE{1, 1, 1, 0};
inline constexpr Color INVISIBLE_BLACK{0, 0, 0, 0};
inline constexpr float NEAR_ZERO_VECTOR_THRESHOLD = 0.1f;

// Objects

/// A destroyed object counts as null.
inline bool IsNotNull(const Referable* object) { return object && object->IsAlive(); }
inline bool IsNull(const Referable* object) { return !IsNotNull(object); }
/// Both look among the active objects only.
void TryDisableObject(std::string_view name);
void TryEnableObject(std::string_view name);
void SetAllChildrenEnabled(const Object& parent, bool enable);
void SetLayerRecursive(Object& parent, int layer);
/// Gives `that` the world position and rotation of `target`.
void CopyValues(Object& that, const Object& target);
Object* FindWithAliases(const Object& parent,
                        std::initializer_list<std::string_view> potentialChilds);
bool IsTransparent(const Material& material);
bool IsSceneLoaded(std::string_view name);
void Debug(const Component& behaviour, std::string_view text);

// Delayed calls. They ride on the caller as routines, so they end with its object, and one asked of
// a caller that is not active and enabled is dropped.

/// A delay of zero or less calls at once, whatever the state of the caller.
RoutineHandle Invoke(Component& caller, float delay, std::function<void()> method,
                     bool useTimeScale = true);
RoutineHandle InvokeAfterFrames(Component& caller, int frameCount, std::function<void()> method);
RoutineHandle InvokeAfterPhysicsUpdates(Component& caller, int updateCount,
                                        std::function<void()> method);
/// Stops the routine, if any, and forgets it.
void TryStopRoutine(RoutineHandle& handle);

// Numbers and vectors

inline bool IsNearZero(float x, float threshold = NEAR_ZERO_VECTOR_THRESHOLD) {
  return std::abs(x) < threshold;
}
inline bool IsNearZero(Vec2 v, float length = NEAR_ZERO_VECTOR_THRESHOLD) {
  return SqrLength(v) < Square(length);
}
inline bool IsNearZero(Vec3 v, float length = NEAR_ZERO_VECTOR_THRESHOLD) {
  return SqrLength(v) < Square(length);
}
/// Not clamped.
constexpr float Remap(float value, float from1, float to1, float from2, float to2) {
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}
constexpr float OutCubic(float x) { return 1 - (1 - x) * (1 - x) * (1 - x); }
constexpr float InOutCubic(float x) {
  return x < 0.5f ? 4 * x * x * x : (1 + OutCubic(2 * x - 1)) / 2;
}
Vec3 BezierLerp(Vec3 start, Vec3 control, Vec3 end, float t);
/// Follows a release or a reversal of the stick twice as fast as a gentle turn.
void SmoothInputDirectionTowardRawDirection(Vec2& smoothedInput, Vec2 rawInput, float deltaTime);
void SetBoundsNonAlloc(Bounds& bounds, Vec3 center, Vec3 size);
Vec3 GetRandomPointInBounds(RandomStream& chance, const Bounds& bounds);
/// One upper-case digit; anything beyond "E", lower case included, gives 15.
int HexToInt(char hexChar);
char IntToHex(int integer);

// Physics

struct TrajectoryResult {
  Vec3 impactPosition;
  Vec3 impactNormal;         // zero when nothing was hit
  float flightDuration = 0;  // up to the start of the step that hit
};

/// Where a thrown body lands, at one ray a step. `gravity` is a positive pull downward.
TrajectoryResult CalculateTrajectory(Vec3 position, Vec3 velocity, float gravity,
                                     float maxFlightTime, int stepCount, LayerMask layerMask);
LayerMask GetCollisionMaskForLayer(int layer);
Vec3 ComputeCollisionPosition(const Collision& collision);
Vec3 ComputeCollisionNormal(const Collision& collision);

// Numbers in one byte, for the wire

/// -1..1. Written in steps of 1/127.5 and read in steps of 1/128, so that 0 arrives as exactly 0.
uint8_t NormalFloatToByte(float x);
float ByteToNormalFloat(uint8_t byte);
uint8_t Float01ToByte(float x);
float ByteToFloat01(uint8_t byte);
/// -180..180 degrees.
uint8_t SignedAngleToByte(float angle);
float ByteToSignedAngle(uint8_t byte);

// Bits. A position out of range changes nothing and reads as false.

void SetBit(uint8_t& bits, int bitPosition, bool setToOne);
bool GetBit(uint8_t bits, int bitPosition);
void SetBit(int& bits, int bitPosition, bool setToOne);
bool GetBit(int bits, int bitPosition);

// The interface. These animations run on real time, so they also play while the game is paused.

/// Canvas units to a pixel of the window.
float GetCanvasScaleFactor();
/// Pops the object up, or shrinks it away.
void SetActiveAnimated(Object& object, bool active, float duration = 0.25f);
/// Bounces a panel up in the middle of the screen, then parks it at the top.
void AnimateUIPanelFromCenterToTop(Object& panel, float offsetFromTop);

}  // namespace QELUtils
}  // namespace Qel
