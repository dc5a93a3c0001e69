// The objects below an animator that its clips key, with the values that they had at rest.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/SightCheck.h"
#include "engine/world/Object.h"

namespace Qel {

/// One value for each keyed property of a skeleton. Positions, rotations and scales are relative
/// to the rest pose.
using Pose = std::vector<Vec4>;

/// A clip made ready for one skeleton. What holds throughout is worked out once; the keys of what
/// moves lie in one array, in the order that sampling walks them, and each channel remembers where
/// its time last lay, which is where the next frame's time most often lies too.
struct BoundClip {
  /// A track that has a place in the pose.
  struct Part {
    int slot;
    bool isRotation;
    int firstChannel;  // of `channels`
    int channelCount;  // none when the part holds throughout
    Vec4 start;        // what its channels are written over; all of it when none moves
  };
  /// A channel of more than one key.
  struct Moving {
    int number;  // of the four in its part
    int firstKey;
    int keyCount;
    float lag, gain, pivot;
    int next = 0;  // the first key that lay later than the time last sampled
  };

  std::shared_ptr<const AnimationClip> clip;
  std::vector<Part> parts;  // in the order of the clip's tracks
  std::vector<Moving> channels;
  std::vector<Curve::Key> keys;
};

class Skeleton {
 public:
  explicit Skeleton(Object& root) : _root(root) {}

  /// Takes on the bones that it did not have yet, as they stand. What it cannot find is logged.
  BoundClip Bind(std::shared_ptr<const AnimationClip> clip);

  const Pose& RestPose() const { return _restPose; }
  /// Overwrites what the clip keys, for a normalised time.
  void Sample(BoundClip& bound, double time, Pose& pose) const;
  /// Moves `pose` that share of the way to `other`.
  void Mix(Pose& pose, const Pose& other, float share) const;
  void Apply(const Pose& pose) const;

  /// To be asked once a frame: false on most frames while nothing depends on the pose.
  bool NeedsPosing() {
    if (_sight.IsSurveyDue()) Survey();
    return _sight.NeedsPosing(_root);
  }

 private:
  enum class Kind { Position, Rotation, Scale, Property };

  struct Slot {
    Ref<Object> bone;
    std::string property;
    Kind kind;
    Vec4 base;                      // what a relative value is added to
    std::function<void(Vec4)> set;  // empty for the object's own pose
  };
  /// What a turn or a scale was last given, and what the bone was to hold for it: most bones are
  /// given what they were given the frame before.
  struct Written {
    Vec4 value{std::numeric_limits<float>::quiet_NaN()};
    Vec4 bone;  // a scale, or a rotation's parts
  };

  void Survey();
  int SlotFor(const AnimationClip::Track& track);
  int AddSlot(Object& bone, const AnimationClip::Track& track);
  static void Write(const Slot& slot, Written& written, Object& bone, Vec4 value);

  Object& _root;
  std::vector<Slot> _slots;
  mutable std::vector<Written> _written;  // one for each slot
  Pose _restPose;
  SightCheck _sight;
  bool _isHeld = false;                   // by what hangs on its bones, as last surveyed
  uint64_t _heldSurveyed = ~uint64_t{0};  // at that count of the tree's changes
  size_t _slotsSurveyed = 0;
};

}  // namespace Qel
