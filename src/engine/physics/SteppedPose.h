// The pose of something that physics steps move. Between steps its object shows a blend of the last
// two, so this keeps the true pose and notices when other code has moved the object.
#pragma once

#include "engine/base/Math.h"

namespace Qel {

class Object;
class Referable;

struct RigidPose {
  Vec3 position = VEC_ZERO;
  Quat rotation = NO_ROTATION;

  static RigidPose Of(const Object& object);
  Vec3 ToWorld(Vec3 local) const { return position + rotation * local; }
  Vec3 ToLocal(Vec3 world) const { return Inverse(rotation) * (world - position); }
  bool operator==(const RigidPose&) const = default;
};

/// Logs that a value is refused, unless it is finite. Returns `isFinite`.
bool CheckFinite(const Referable& user, bool isFinite, const char* what);

class SteppedPose {
 public:
  RigidPose previous;
  RigidPose current;

  /// Starts over from where the object is.
  void Reset(const Object& object);
  /// Takes over whatever other code did to the object, and says whether it did anything.
  bool Adopt(const Object& object);
  /// The true pose, counting what Adopt would take over.
  RigidPose Latest(const Object& object) const;
  /// Whether the object stands as it was last seen, so that Adopt would take over nothing.
  bool IsAsSeen(const Object& object) const {
    return !MayHaveMoved() || RigidPose::Of(object) == _readBack;
  }
  /// For an owner that hears of every move of its object while it is on (Component::OnMoved) and
  /// says so here: until it hears of one, the object is taken to stand as it was last seen,
  /// without reading its pose.
  void HearMoves(bool isHearing) {
    _isHearing = isHearing;
    _hasMoved = true;
  }
  void NoteMoved() { _hasMoved = true; }
  /// Puts the object that far from the previous pose to the current one.
  void Show(Object& object, float fraction = 1);
  /// Jumps there, together with the object.
  void Place(Object& object, Vec3 position);
  void Place(Object& object, Quat rotation);

 private:
  void Remember(const Object& object);
  bool MayHaveMoved() const { return _hasMoved || !_isHearing; }

  RigidPose _written;
  RigidPose _local;
  RigidPose _readBack;  // differs from what was written by the rounding of the object's parents
  bool _isHearing = false;
  bool _hasMoved = true;  // since it was last seen
};

}  // namespace Qel
