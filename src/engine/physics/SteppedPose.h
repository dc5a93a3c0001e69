// The pose of something that physics steps move. Between steps its object shows a blend of the last
// two, so this keeps the true pose and notices when other code has moved the object.
#pragma once

#include "engine/base/Math.h"

namespace Qel {

class Object;

struct Pose {
  Vec3 position = VEC_ZERO;
  Quat rotation = NO_ROTATION;

  static Pose Of(const Object& object);
  Vec3 ToWorld(Vec3 local) const { return position + rotation * local; }
  Vec3 ToLocal(Vec3 world) const { return Inverse(rotation) * (world - position); }
  bool operator==(const Pose&) const = default;
};

class SteppedPose {
 public:
  Pose previous;
  Pose current;

  /// Starts over from where the object is.
  void Reset(const Object& object);
  /// Takes over whatever other code did to the object, and says whether it did anything.
  bool Adopt(const Object& object);
  /// The true pose, counting what Adopt would take over.
  Pose Latest(const Object& object) const;
  /// Puts the object that far from the previous pose to the current one.
  void Show(Object& object, float fraction = 1);

 private:
  Pose _written;
  Pose _readBack;  // differs from what was written by the rounding of the object's parents
};

}  // namespace Qel
