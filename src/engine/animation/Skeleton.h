// The objects below an animator that its clips key, with the values that they had at rest.
#pragma once

#include <memory>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/SightCheck.h"
#include "engine/world/Object.h"

namespace Qel {

/// One value for each keyed property of a skeleton. Positions, rotations and scales are relative
/// to the rest pose.
using Pose = std::vector<Vec4>;

struct BoundClip {
  /// A track that has a place in the pose.
  struct Part {
    const AnimationClip::Track* track;
    int slot;
    bool isRotation;
    bool isHeld;  // at `held` throughout, which is worked out once
    Vec4 held;
  };

  std::shared_ptr<const AnimationClip> clip;
  std::vector<Part> parts;  // in the order of the clip's tracks
};

class Skeleton {
 public:
  explicit Skeleton(Object& root) : _root(root) {}

  /// Takes on the bones that it did not have yet, as they stand. What it cannot find is logged.
  BoundClip Bind(std::shared_ptr<const AnimationClip> clip);

  const Pose& RestPose() const { return _restPose; }
  /// Overwrites what the clip keys, for a normalised time.
  void Sample(const BoundClip& bound, double time, Pose& pose) const;
  /// Moves `pose` that share of the way to `other`.
  void Mix(Pose& pose, const Pose& other, float share) const;
  void Apply(const Pose& pose) const;

  /// To be asked once a frame: false on most frames while nothing depends on the pose.
  bool NeedsPosing();

 private:
  enum class Kind { Position, Rotation, Scale, Property };

  struct Slot {
    Ref<Object> bone;
    std::string property;
    Kind kind;
    Vec4 base;                      // what a relative value is added to
    std::function<void(Vec4)> set;  // empty for the object's own pose
  };

  int SlotFor(const AnimationClip::Track& track);
  int AddSlot(Object& bone, const AnimationClip::Track& track);
  /// What a track gives at that phase.
  Vec4 Value(const BoundClip::Part& part, float phase, bool isLooping) const;
  static void Write(const Slot& slot, Vec4 value);

  Object& _root;
  std::vector<Slot> _slots;
  Pose _restPose;
  SightCheck _sight;
};

}  // namespace Qel
