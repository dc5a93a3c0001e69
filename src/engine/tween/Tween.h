// Values that glide to a goal by themselves:
//
//   Tweens::Scale(lid, VEC_ONE, 0.3f).From(VEC_ZERO).SetEase(Ease::OutBack).OnComplete(this, [this]
//   {
//     Open();
//   });
//
// A tween belongs to its target: it outlives whoever started it, runs on while the target is
// inactive, and ends with it. It reads its starting value when it first moves, after any delay.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/tween/Ease.h"

namespace Qel {

class Object;
struct RunningTween;

/// Refers to a started tween. Dropping the handle leaves it running, and every call is harmless
/// once it has ended.
class Tween {
 public:
  static constexpr int ENDLESS = -1;

  Tween() = default;
  explicit Tween(std::weak_ptr<RunningTween> running) : _running(std::move(running)) {}

  /// OutQuad unless set.
  Tween SetEase(Ease ease) const;
  Tween SetDelay(float seconds) const;
  /// There and back; each way counts as one leg.
  Tween Yoyo(int legs = ENDLESS) const;
  /// From the start again each time.
  Tween Loop(int times = ENDLESS) const;
  /// Ignores the time scale.
  Tween InRealTime(bool isRealTime = true) const;
  /// Moves with the physics steps instead of the frames.
  Tween InSteps() const;
  /// Not called when the tween is killed, or when its target or this owner is gone.
  Tween OnComplete(const Referable* owner, std::function<void()> callback) const;
  /// After each move.
  Tween OnUpdate(const Referable* owner, std::function<void()> callback) const;

  bool IsRunning() const;
  /// Leaves the value where it is.
  void Kill() const;

 private:
  std::weak_ptr<RunningTween> _running;
};

template <class T>
struct TweenedValue {
  std::function<T()> get;
  std::function<void(T)> set;
  T to;
  std::optional<T> from;
};

template <class T>
class TweenOf : public Tween {
 public:
  TweenOf(Tween tween, std::shared_ptr<TweenedValue<T>> value)
      : Tween(std::move(tween)), _value(std::move(value)) {}

  /// Jumps to this value at once and starts from there. It comes first in a chain.
  Tween From(T start) const {
    _value->from = start;
    _value->set(start);
    return *this;
  }

 private:
  std::shared_ptr<TweenedValue<T>> _value;
};

/// Takes the short way round, and can overshoot.
Quat LerpUnclamped(Quat a, Quat b, float t);

namespace Tweens {

/// What every other tween is made from: `apply` gets the eased progress, 0 to 1.
Tween Run(const Referable& target, float duration, std::function<void(float)> apply);
/// Ends every tween of this target without completing any. An object and each of its components
/// are different targets.
void Kill(const Referable& target);
bool IsTweening(const Referable& target);

/// Any value that has a LerpUnclamped, through a getter and a setter.
template <class T>
TweenOf<T> To(const Referable& target, std::type_identity_t<std::function<T()>> get,
              std::type_identity_t<std::function<void(T)>> set, T to, float duration) {
  const auto value = std::make_shared<TweenedValue<T>>(std::move(get), std::move(set), to);
  const auto apply = [value](float t) {
    if (!value->from) value->from = value->get();
    value->set(t == 1 ? value->to : LerpUnclamped(*value->from, value->to, t));
  };
  return {Run(target, duration, apply), value};
}

/// Through the target's own methods: `Property(group, &Group::Alpha, &Group::SetAlpha, 0.0f, 1)`.
template <class Target, class Getter, class Setter, class T>
TweenOf<T> Property(Target& target, Getter get, Setter set, T to, float duration) {
  return To<T>(
      target, [&target, get] { return (target.*get)(); },
      [&target, set](T value) { (target.*set)(value); }, to, duration);
}

/// A variable that lives at least as long as the target, such as a field of it.
template <class T>
TweenOf<T> Field(const Referable& target, T& field, std::type_identity_t<T> to, float duration) {
  return To<T>(
      target, [&field] { return field; }, [&field](T value) { field = value; }, to, duration);
}

/// Between two given values.
template <class T>
Tween Value(const Referable& target, T from, std::type_identity_t<T> to, float duration,
            std::type_identity_t<std::function<void(T)>> set) {
  return To<T>(
      target, [from] { return from; }, std::move(set), to, duration);
}

/// Only waits, and then calls.
Tween After(const Referable& target, float seconds, std::function<void()> callback);

// Poses. The object is the target.

TweenOf<Vec3> Move(Object& object, Vec3 to, float duration);
TweenOf<Vec3> MoveLocal(Object& object, Vec3 to, float duration);
/// Along one axis (0 is x), leaving the others free.
TweenOf<float> MoveAxis(Object& object, int axis, float to, float duration);
TweenOf<float> MoveLocalAxis(Object& object, int axis, float to, float duration);
TweenOf<Quat> Rotate(Object& object, Quat to, float duration);
TweenOf<Quat> RotateLocal(Object& object, Quat to, float duration);
/// Adds pitch, yaw and roll about its own axes, in full: 720 is two turns.
Tween RotateBy(Object& object, Vec3 angles, float duration);
TweenOf<Vec3> Scale(Object& object, Vec3 to, float duration);
TweenOf<Vec3> Scale(Object& object, float to, float duration);
TweenOf<float> ScaleAxis(Object& object, int axis, float to, float duration);
/// In arcs of that height above the straight line. Linear unless set.
Tween Jump(Object& object, Vec3 to, float height, int jumps, float duration);
Tween JumpLocal(Object& object, Vec3 to, float height, int jumps, float duration);

// Offsets that die away and leave the value as it was. `vibrato` is swings a second.

enum class PosePart { Position, Rotation, Scale };  // all local; a rotation's offset is in degrees

/// Swings out by `punch` and back; `elasticity` (0..1) is how far it swings the other way.
Tween Punch(Object& object, PosePart part, Vec3 punch, float duration, int vibrato = 10,
            float elasticity = 1);
/// Jerks about at random, by up to `strength` on each axis.
Tween Shake(Object& object, PosePart part, Vec3 strength, float duration, int vibrato = 10);
/// The same two for anything else: `setOffset` gets the offset, which ends at zero.
Tween Punch(const Referable& target, std::function<void(Vec3)> setOffset, Vec3 punch,
            float duration, int vibrato = 10, float elasticity = 1);
Tween Shake(const Referable& target, std::function<void(Vec3)> setOffset, Vec3 strength,
            float duration, int vibrato = 10);

}  // namespace Tweens
}  // namespace Qel
