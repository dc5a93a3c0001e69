/*
 * Finds the cues that a stretch of playback crosses and calls their operations on components.
 * CollectCues only appends to a list, and DeliverCues later makes the calls, climbing to the
 * parents when an object has no taker.
 */
#include "engine/animation/Cues.h"

#include "engine/base/Log.h"
#include "engine/world/Component.h"
#include "engine/world/TypeInfo.h"

namespace Qel {
namespace {

bool Passes(PlayedSpan span, double phase, bool isLooping) {
  // Backward is forward with every sign turned.
  const double way = span.to < span.from ? -1 : 1;
  const double from = way * span.from, to = way * span.to;
  double latest = way * phase;
  // Moves the cue to its last repeat at or before the end: from 1.8 to 2.1, phase 0 becomes 2 and
  // passes. A span of several laps still passes it once.
  if (isLooping) latest += std::floor(to - latest);
  return latest <= to && (latest > from || (span.holdsStart && latest == from));
}

std::any ArgumentFor(const OperationInfo& operation, const AnimationEvent& event) {
  const auto takes = [&](const std::type_info& type) {
    return operation.argumentType && *operation.argumentType == type;
  };
  if (takes(typeid(float))) return event.floatParameter;
  if (takes(typeid(int))) return event.intParameter;
  if (takes(typeid(bool))) return event.intParameter != 0;
  if (takes(typeid(std::string))) return event.stringParameter;
  return event;
}

bool Deliver(const AnimationClip::Cue& cue, const Object& object) {
  // Finding the operation counts as being heard, and that stops the climb to the parent.
  bool isHeard = false;
  for (Component* component : object.GetAll<Component>()) {
    const OperationInfo* operation = component->GetType().FindOperation(cue.operation);
    if (!operation || !component->IsAlive()) continue;
    isHeard = true;
    Guarded(*component, [&] { operation->Call(*component, ArgumentFor(*operation, cue.event)); });
  }
  return isHeard || (object.Parent() && Deliver(cue, *object.Parent()));
}

}  // namespace

void CollectCues(const AnimationClip& clip, PlayedSpan span, float weight,
                 std::vector<AnimationClip::Cue>& due) {
  if (span.from == span.to || weight <= 0) return;
  for (const AnimationClip::Cue& cue : clip.cues) {
    if (Passes(span, cue.time / clip.length, clip.isLooping)) {
      // The weight goes on the copy in the list, so the shared clip stays unchanged.
      due.emplace_back(cue).event.weight = weight;
    }
  }
}

void DeliverCues(const std::vector<AnimationClip::Cue>& due, Object& object) {
  for (const AnimationClip::Cue& cue : due) {
    // Asked anew for each cue, since an earlier operation may have destroyed the object.
    if (object.IsAlive() && !Deliver(cue, object)) {
      Log::Error("{}: nothing has the operation \"{}\" that a clip calls", object.Path(),
                 cue.operation);
    }
  }
}

}  // namespace Qel
