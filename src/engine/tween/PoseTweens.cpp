/*
 * Builds the tweens that move, turn, scale, jump, punch and shake an object. Plain ones pass a
 * getter and setter pair to Property or To, while jumps and swings compute the pose themselves
 * from the tween's progress through Run. Punch and Shake differ only in the offsets they feed to
 * Swing, and OffsetSetter lays such offsets over the pose the object had at the first call.
 */
#include "engine/base/Random.h"
#include "engine/tween/Tween.h"
#include "engine/world/Object.h"

namespace Qel::Tweens {
namespace {

/// One of an object's vectors.
struct PoseVector {
  // Held as member pointers so that AlongAxis, InArcs and OffsetSetter are written once for every
  // vector below.
  Vec3 (Object::*get)() const;
  void (Object::*set)(Vec3);
};

constexpr PoseVector POSITION{&Object::Position, &Object::SetPosition};
constexpr PoseVector LOCAL_POSITION{&Object::LocalPosition, &Object::SetLocalPosition};
constexpr PoseVector SCALE{&Object::LocalScale, &Object::SetLocalScale};

TweenOf<float> AlongAxis(Object& object, PoseVector vector, int axis, float to, float duration) {
  const auto get = [&object, vector, axis] { return (object.*vector.get)()[axis]; };
  const auto set = [&object, vector, axis](float value) {
    // The whole vector is read afresh at each step, so that the other two axes keep what other
    // tweens or the game have set meanwhile.
    Vec3 whole = (object.*vector.get)();
    whole[axis] = value;
    (object.*vector.set)(whole);
  };
  return To(object, get, set, to, duration);
}

Tween InArcs(Object& object, PoseVector vector, Vec3 to, float height, int jumps, float duration) {
  // The start is read at the first step, not when the tween is made, so the object may still move
  // until then.
  auto apply = [=, &object, from = std::optional<Vec3>()](float t) mutable {
    if (!from) from = (object.*vector.get)();
    // The height 4 * height * arc * (1 - arc) is 0 at both ends of a jump and `height` in its
    // middle. With 2 jumps of height 3, t = 0.25 gives arc 0.5 and a rise of 3, and t = 0.5 gives
    // arc 0, a landing halfway. A count below 1 is taken as one jump.
    const float arc = Repeat(t * static_cast<float>(std::max(jumps, 1)), 1);
    (object.*vector.set)(LerpUnclamped(*from, to, t) + VEC_UP * (4 * height * arc * (1 - arc)));
  };
  return Run(object, duration, apply).SetEase(Ease::Linear);
}

/// Adds an offset to the value that the part had when it was first called.
std::function<void(Vec3)> OffsetSetter(Object& object, PosePart part) {
  // Each offset is applied to the remembered rest pose, not to the last result, so offsets do not
  // pile up and a zero offset restores the rest. Rotations are multiplied instead of added.
  if (part == PosePart::Rotation) {
    return [&object, rest = std::optional<Quat>()](Vec3 offset) mutable {
      if (!rest) rest = object.LocalRotation();
      object.SetLocalRotation(*rest * Euler(offset));
    };
  }
  const PoseVector vector = part == PosePart::Position ? LOCAL_POSITION : SCALE;
  return [&object, vector, rest = std::optional<Vec3>()](Vec3 offset) mutable {
    if (!rest) rest = (object.*vector.get)();
    (object.*vector.set)(*rest + offset);
  };
}

/// Swings from zero through `offsetAt(0)`, `offsetAt(1)` and so on, each weaker, and back to zero.
template <class OffsetAt>
Tween Swing(const Referable& target, std::function<void(Vec3)> setOffset, float duration,
            int vibrato, OffsetAt offsetAt) {
  // `vibrato` is swings per second. At 10 over 0.5 seconds there are 5 swings: four offsets
  // weighted 1, 0.8, 0.6 and 0.4, between a zero at each end. The minimum of 2 leaves room for at
  // least one offset.
  const int swings = std::max(2, TruncateToInt(static_cast<float>(vibrato) * duration));
  std::vector<Vec3> turns{VEC_ZERO};
  for (int i = 0; i + 1 < swings; ++i) {
    turns.push_back(offsetAt(i) * (1 - static_cast<float>(i) / static_cast<float>(swings)));
  }
  turns.push_back(VEC_ZERO);

  const auto apply = [setOffset = std::move(setOffset), turns, swings](float t) {
    const float place = Clamp01(t) * static_cast<float>(swings);
    // With 5 swings, t = 0.5 is place 2.5: swing 2, eased to 0.75 of the way from turns[2] to
    // turns[3]. At t = 1 the place is 5, and the limit keeps it in swing 4, fully at the closing
    // zero.
    const int swing = std::min(FloorToInt(place), swings - 1);
    const float progress = Eased(Ease::OutQuad, place - static_cast<float>(swing));
    setOffset(Lerp(turns[swing], turns[swing + 1], progress));
  };
  return Run(target, duration, apply).SetEase(Ease::Linear);
}

}  // namespace

TweenOf<Vec3> Move(Object& object, Vec3 to, float duration) {
  return Property(object, POSITION.get, POSITION.set, to, duration);
}

TweenOf<Vec3> MoveLocal(Object& object, Vec3 to, float duration) {
  return Property(object, LOCAL_POSITION.get, LOCAL_POSITION.set, to, duration);
}

TweenOf<float> MoveAxis(Object& object, int axis, float to, float duration) {
  return AlongAxis(object, POSITION, axis, to, duration);
}

TweenOf<float> MoveLocalAxis(Object& object, int axis, float to, float duration) {
  return AlongAxis(object, LOCAL_POSITION, axis, to, duration);
}

TweenOf<Quat> Rotate(Object& object, Quat to, float duration) {
  return Property(object, &Object::Rotation, &Object::SetRotation, to, duration);
}

TweenOf<Quat> RotateLocal(Object& object, Quat to, float duration) {
  return Property(object, &Object::LocalRotation, &Object::SetLocalRotation, to, duration);
}

Tween RotateBy(Object& object, Vec3 angles, float duration) {
  // Tweens the angles and not the quaternion, which cannot tell a full turn from none, so a turn
  // of any size is travelled in full.
  return Value(object, VEC_ZERO, angles, duration, OffsetSetter(object, PosePart::Rotation));
}

TweenOf<Vec3> Scale(Object& object, Vec3 to, float duration) {
  return Property(object, SCALE.get, SCALE.set, to, duration);
}

TweenOf<Vec3> Scale(Object& object, float to, float duration) {
  return Scale(object, Vec3(to), duration);
}

TweenOf<float> ScaleAxis(Object& object, int axis, float to, float duration) {
  return AlongAxis(object, SCALE, axis, to, duration);
}

Tween Jump(Object& object, Vec3 to, float height, int jumps, float duration) {
  return InArcs(object, POSITION, to, height, jumps, duration);
}

Tween JumpLocal(Object& object, Vec3 to, float height, int jumps, float duration) {
  return InArcs(object, LOCAL_POSITION, to, height, jumps, duration);
}

Tween Punch(Object& object, PosePart part, Vec3 punch, float duration, int vibrato,
            float elasticity) {
  return Punch(object, OffsetSetter(object, part), punch, duration, vibrato, elasticity);
}

Tween Shake(Object& object, PosePart part, Vec3 strength, float duration, int vibrato) {
  return Shake(object, OffsetSetter(object, part), strength, duration, vibrato);
}

Tween Punch(const Referable& target, std::function<void(Vec3)> setOffset, Vec3 punch,
            float duration, int vibrato, float elasticity) {
  // Even swings go the way of the punch and odd ones back by the elasticity's share. Over 5
  // swings, a punch of 2 with elasticity 0.5 gives 2, -0.8, 1.2 and -0.4 after Swing's weakening.
  // Capturing by reference works because Swing calls this only before it returns.
  return Swing(target, std::move(setOffset), duration, vibrato,
               [&](int swing) { return swing % 2 == 0 ? punch : -punch * Clamp01(elasticity); });
}

Tween Shake(const Referable& target, std::function<void(Vec3)> setOffset, Vec3 strength,
            float duration, int vibrato) {
  Vec3 previous = VEC_ZERO;
  return Swing(target, std::move(setOffset), duration, vibrato, [&](int) {
    // Each jerk leads away from the last, also when only one axis has any strength.
    const Vec3 offset = Normalized(Random().OnUnitSphere() * strength) * strength;
    // Starting from zero, the first offset is kept as drawn; a later one that points the same way
    // as its predecessor is reversed. With strength (3, 0, 0) each draw normalizes to 1 or -1
    // along x, so the offsets alternate between 3 and -3 before weakening.
    return previous = Dot(offset, previous) > 0 ? -offset : offset;
  });
}

}  // namespace Qel::Tweens
