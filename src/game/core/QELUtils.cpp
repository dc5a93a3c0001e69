/*
 * Holds free helpers for objects, delayed calls, vectors, byte packing and bits. The delayed calls
 * share one path: a small routine waits and then runs the method, and StartIfEnabled either starts
 * it on the caller or returns an empty handle. The byte helpers come in pairs, one to write and
 * one to read, and go through ClampToByte so that values out of range stop at the ends.
 */
#include "game/core/QELUtils.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/content/Scenes.h"
#include "engine/platform/Window.h"

namespace Qel::QELUtils {
namespace {

Routine WaitForInvoke(std::function<void()> method, float delay, bool useTimeScale) {
  if (useTimeScale) {
    co_await Seconds(delay);
  } else {
    co_await RealSeconds(delay);
  }
  method();
}

// The function pointer chooses between waiting for frames and for physics steps. A count of zero
// runs the method without a wait.
Routine WaitForInvokeAfter(std::function<void()> method, int count, Wait (*wait)()) {
  for (int i = 0; i < count; ++i) co_await wait();
  method();
}

RoutineHandle StartIfEnabled(Component& caller, Routine routine) {
  return caller.IsActiveAndEnabled() ? caller.StartRoutine(std::move(routine)) : RoutineHandle();
}

// Clamped while still an int, since narrowing alone would wrap 256 round to 0.
uint8_t ClampToByte(int value) { return Clamp(value, 0, 255); }

}  // namespace

void TryDisableObject(std::string_view name) {
  if (Object* found = FindObject(name)) found->SetActive(false);
}

void TryEnableObject(std::string_view name) {
  if (Object* found = FindObject(name)) found->SetActive(true);
}

void SetAllChildrenEnabled(const Object& parent, bool enable) {
  for (Object* child : parent.Children()) child->SetActive(enable);
}

void SetLayerRecursive(Object& parent, int layer) {
  for (Object* object : parent.Subtree()) object->SetLayer(layer);
}

void CopyValues(Object& that, const Object& target) {
  that.SetPose(target.Position(), target.Rotation());
}

Object* FindWithAliases(const Object& parent,
                        std::initializer_list<std::string_view> potentialChilds) {
  // The order of the names is their preference: the first path that exists wins.
  for (const std::string_view path : potentialChilds) {
    if (Object* found = parent.Find(path)) return found;
  }
  return nullptr;
}

bool IsSceneLoaded(std::string_view name) { return Scenes::Find(name) != nullptr; }

void Debug(const Component& behaviour, std::string_view text) {
  Log::Info("[{0} at {1}]: {2}", behaviour.GetObject().Name(), Time::Now(), text);
}

RoutineHandle Invoke(Component& caller, float delay, std::function<void()> method,
                     bool useTimeScale) {
  // Catches negative delays too. The handle is empty because nothing is left to stop.
  if (delay < FLOAT_EPSILON) {
    method();
    return {};
  }
  return StartIfEnabled(caller, WaitForInvoke(std::move(method), delay, useTimeScale));
}

RoutineHandle InvokeAfterFrames(Component& caller, int frameCount, std::function<void()> method) {
  return StartIfEnabled(caller, WaitForInvokeAfter(std::move(method), frameCount, NextFrame));
}

RoutineHandle InvokeAfterPhysicsUpdates(Component& caller, int updateCount,
                                        std::function<void()> method) {
  return StartIfEnabled(caller, WaitForInvokeAfter(std::move(method), updateCount, NextStep));
}

// The caller's handle is emptied before Stop runs, so it is already blank during the stop, and a
// second call finds only an empty handle.
void TryStopRoutine(RoutineHandle& handle) { std::exchange(handle, {}).Stop(); }

Vec3 BezierLerp(Vec3 start, Vec3 control, Vec3 end, float t) {
  // The weights add up to 1: at t = 0.5 they are 0.25, 0.5 and 0.25, so the curve is only drawn
  // toward the control point.
  return Square(1 - t) * start + 2 * (1 - t) * t * control + Square(t) * end;
}

void SmoothInputDirectionTowardRawDirection(Vec2& smoothedInput, Vec2 rawInput, float deltaTime) {
  constexpr float QUICK_RATE = 8, GENTLE_RATE = 4;
  // The release is tested first because a stick near zero has no useful angle.
  const bool isAbrupt = IsNearZero(rawInput) || Angle(smoothedInput, rawInput) > 90;
  smoothedInput = Lerp(smoothedInput, rawInput, (isAbrupt ? QUICK_RATE : GENTLE_RATE) * deltaTime);
}

void SetBoundsNonAlloc(Bounds& bounds, Vec3 center, Vec3 size) {
  bounds = Bounds::FromSize(center, size);
}

Vec3 GetRandomPointInBounds(RandomStream& chance, const Bounds& bounds) {
  Vec3 point;
  // Each axis takes its own draw, so one point uses up three numbers of the stream.
  for (int axis = 0; axis < 3; ++axis)
    point[axis] = chance.Range(bounds.Min()[axis], bounds.Max()[axis]);
  return point;
}

int HexToInt(char hexChar) {
  // '0' is caught here and 'F' by the next test; 'B' passes both and gives 11.
  if (hexChar < '1') return 0;
  if (hexChar > 'E') return 15;
  return hexChar >= 'A' ? hexChar - 'A' + 10 : hexChar - '0';
}

char IntToHex(int integer) { return "0123456789ABCDEF"[Clamp(integer, 0, 15)]; }

// Zero becomes 127.5 and rounds to 128, which reads back as exactly 0. One becomes 255 and reads
// back as about 0.992.
uint8_t NormalFloatToByte(float x) { return Float01ToByte((x + 1) * 0.5f); }
float ByteToNormalFloat(uint8_t byte) { return static_cast<float>(byte) / 128 - 1; }
uint8_t Float01ToByte(float x) { return ClampToByte(RoundToInt(x * 255)); }
float ByteToFloat01(uint8_t byte) { return static_cast<float>(byte) / 255; }
uint8_t SignedAngleToByte(float angle) {
  // Truncated, not rounded: 0 degrees becomes 127.5, is stored as 127 and reads back as about
  // -0.7.
  return ClampToByte(TruncateToInt(Round(angle + 180) / 360 * 255));
}
float ByteToSignedAngle(uint8_t byte) { return ByteToFloat01(byte) * 360 - 180; }

void SetBit(uint8_t& bits, int bitPosition, bool setToOne) {
  if (bitPosition < 0 || bitPosition > 7) return;
  bits = setToOne ? bits | 1 << bitPosition : bits & ~(1 << bitPosition);
}

// The cast to int picks the other overload; without it this function would call itself forever.
bool GetBit(uint8_t bits, int bitPosition) { return GetBit(int{bits}, bitPosition); }

void SetBit(int& bits, int bitPosition, bool setToOne) {
  if (bitPosition < 0 || bitPosition > 31) return Log::Info("invalid bit position4");
  const int bit = 1 << bitPosition;
  if (setToOne) Log::Info("setting to one{}", bit);
  bits = setToOne ? bits | bit : bits & ~bit;
}

bool GetBit(int bits, int bitPosition) {
  // The range is checked first because shifting an int by a negative count, or by 32 or more, is
  // undefined.
  return bitPosition >= 0 && bitPosition <= 31 && (bits >> bitPosition & 1) != 0;
}

float GetCanvasScaleFactor() {
  const Vec2 scale = Vec2(Window::Size()) / Vec2(1280, 720);
  // Divides by the average of the two scales: a window of 2560 by 1440 has 2 on both axes and
  // gives 0.5.
  return 2 / (scale.x + scale.y);
}

}  // namespace Qel::QELUtils
