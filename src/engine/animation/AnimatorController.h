// A state machine of clips, as data that any number of animators share. docs/animation.md has the
// format.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/base/Math.h"

namespace Qel {

struct AnimatorController {
  static constexpr std::string_view FOLDER = "animators";
  static constexpr int NO_PARAMETER = -1;

  struct Parameter {
    std::string name;
    float value = 0;
    bool isTriggered = false;
  };

  struct Condition {
    enum class Test { Set, Unset, Less, AtMost, Equal, Unequal, AtLeast, Greater };

    int parameter;  // none for the normalised time of the current state
    Test test;
    float value = 0;
  };

  /// Taken when all of its conditions hold.
  struct Transition {
    int target;
    std::vector<Condition> conditions;
  };

  struct Motion {
    int clip;
    Vec2 place;  // in a blend
  };

  struct State {
    std::string name;
    std::vector<Motion> motions;
    std::array<int, 2> blendParameters{NO_PARAMETER, NO_PARAMETER};
    float speed = 1;
    int speedParameter = NO_PARAMETER;
    bool isReversed = false;
    float fade = 0;  // seconds, for the transitions that lead here
    std::vector<Transition> transitions;
  };

  /// It begins in its first state.
  struct Layer {
    /// -1 when absent.
    int FindState(std::string_view name) const;

    std::vector<State> states;
    std::vector<Transition> fromAnyState;
  };

  struct NamedClip {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
  };

  std::vector<Parameter> parameters;
  std::vector<NamedClip> clips;
  std::vector<Layer> layers;
};

void Read(const Node& node, AnimatorController& controller);

}  // namespace Qel
