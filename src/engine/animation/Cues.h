// The events of clips: which fall due as time passes, and who hears them.
#pragma once

#include <vector>

#include "engine/animation/AnimationClip.h"

namespace Qel {

class Object;

/// A stretch of normalised time, forward or backward. It holds its end but not its start, unless
/// the clip has only just begun there.
struct PlayedSpan {
  double from;
  double to;
  bool holdsStart;
};

void CollectCues(const AnimationClip& clip, PlayedSpan span, float weight,
                 std::vector<AnimationClip::Cue>& due);
/// Calls each operation on the components of the object, or else of the nearest parent that has it.
void DeliverCues(const std::vector<AnimationClip::Cue>& due, Object& object);

}  // namespace Qel
