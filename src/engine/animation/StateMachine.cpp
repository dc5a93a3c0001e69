/*
 * Plays the states of a controller's layers and turns them into one pose. Each layer holds a list
 * of playbacks, oldest first, in which the last is the current state and the others are what it
 * fades over. Advance picks transitions from the parameters, enters their targets and uses up
 * triggers, and only then moves time and gathers cues; ApplyPose samples the same playbacks onto
 * the skeleton. Changes to parameters are counted, so that a layer found to have nothing due can
 * be passed over until the count moves.
 */
#include "engine/animation/StateMachine.h"

#include "engine/animation/Cues.h"
#include "engine/base/Lists.h"

namespace Qel {
namespace {

using Test = AnimatorController::Condition::Test;

// A state that is entered again and again fades over itself; by then the oldest has no say.
constexpr size_t MOST_PLAYBACKS = 8;

// A playback of a reversed state keeps its time unmirrored, and it is turned round only where a
// clip is read: 0.25 becomes 0.75, and 1.25 becomes -0.25, so the result can lie outside 0..1.
double ClipTime(const AnimatorController::State& state, double time) {
  return state.isReversed ? 1 - time : time;
}

// A condition without a parameter compares the state's time, so it can come to hold although no
// parameter has changed.
bool AsksForTime(const std::vector<AnimatorController::Transition>& transitions) {
  return std::ranges::any_of(transitions, [](const AnimatorController::Transition& transition) {
    return std::ranges::any_of(transition.conditions, [](const auto& condition) {
      return condition.parameter == AnimatorController::NO_PARAMETER;
    });
  });
}

}  // namespace

StateMachine::StateMachine(Object& root, std::shared_ptr<const AnimatorController> controller)
    : _controller(controller ? std::move(controller) : std::make_shared<AnimatorController>()),
      _skeleton(root) {
  for (const auto& named : _controller->clips) _clips.push_back(_skeleton.Bind(named.clip));
  for (const auto& layer : _controller->layers) {
    _settled.push_back(
        {!layer.fromAnyState.empty() || std::ranges::any_of(layer.states, [](const State& state) {
          return !state.transitions.empty();
        })});
    std::vector<bool>& isTimed = _isTimed.emplace_back();
    for (const State& state : layer.states) {
      isTimed.push_back(AsksForTime(layer.fromAnyState) || AsksForTime(state.transitions));
    }
  }
  Reset();
}

// Parameters that were added by name are dropped, but overridden clips stay. The count goes up so
// that no layer is still taken for settled, and each layer starts at its first state, which must
// exist.
void StateMachine::Reset() {
  _parameters = _controller->parameters;
  ++_changes;
  _layers.clear();
  for (const auto& layer : _controller->layers) _layers.push_back({{&layer.states.front()}});
}

const StateMachine::Parameter& StateMachine::ParameterNamed(std::string_view name) {
  return Named(name);
}

// An unknown name is appended, which keeps the numbers that conditions use valid but may move the
// list, so a reference must not be kept across a later call.
StateMachine::Parameter& StateMachine::Named(std::string_view name) {
  const auto found = std::ranges::find(_parameters, name, &Parameter::name);
  return found != _parameters.end() ? *found : _parameters.emplace_back(std::string(name));
}

void StateMachine::SetValue(std::string_view name, float value) {
  Parameter& parameter = Named(name);
  if (parameter.value != value) ++_changes;
  parameter.value = value;
}

void StateMachine::SetTriggered(std::string_view name, bool isTriggered) {
  Parameter& parameter = Named(name);
  if (parameter.isTriggered == isTriggered) return;
  parameter.isTriggered = isTriggered;
  ++_changes;
}

// Without a fade the new playback replaces everything at once; with one it starts at no weight on
// top of what is playing. The state's number must be one of that layer's.
void StateMachine::Enter(int layer, int state, float fadeDuration, float offset) {
  std::vector<Playback>& playbacks = _layers.at(layer);
  if (fadeDuration <= 0) playbacks.clear();
  if (playbacks.size() == MOST_PLAYBACKS) {
    playbacks.erase(playbacks.begin());
    // The lowest playback has nothing beneath it in its layer to fade over, so the one that takes
    // that place has to count as fully faded in.
    playbacks.front().fadeIn = 1;
  }
  playbacks.push_back({&_controller->layers[layer].states[state], offset, fadeDuration,
                       fadeDuration > 0 ? 0.0f : 1.0f});
}

float StateMachine::Length(const State& state) { return Length(state, BlendWeights(state)); }

// A blend lasts the weighted mean of its clips: 1 s at weight 0.25 and 2 s at 0.75 give 1.75 s.
float StateMachine::Length(const State& state, std::span<const float> weights) const {
  if (state.motions.size() == 1) return _clips.data()[state.motions.front().clip].clip->length;
  float length = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    length += weights[i] * _clips[state.motions[i].clip].clip->length;
  }
  return length;
}

// States refer to clips by number, so swapping the entry reaches those that use it. A null clip
// puts the controller's own back.
bool StateMachine::OverrideClip(std::string_view name,
                                const std::shared_ptr<const AnimationClip>& clip) {
  const auto& named = _controller->clips;
  const auto found = std::ranges::find(named, name, &AnimatorController::NamedClip::name);
  if (found == named.end()) return false;
  _clips[found - named.begin()] = _skeleton.Bind(clip ? clip : found->clip);
  return true;
}

void StateMachine::ClearOverrides() {
  for (size_t i = 0; i < _clips.size(); ++i) {
    const auto& original = _controller->clips[i].clip;
    if (_clips[i].clip != original) _clips[i] = _skeleton.Bind(original);
  }
}

std::vector<AnimationClip::Cue> StateMachine::Advance(float seconds) {
  // A trigger is there for every layer to see, and used up only afterwards.
  std::vector<const Transition*> taken;
  for (int layer = 0, count = Count(_layers); layer < count; ++layer) {
    // What is due depends only on the parameters, the state and, where a condition asks, its time.
    Settled& settled = _settled.data()[layer];
    if (!settled.isSteered) continue;
    const State* state = _layers.data()[layer].back().state;
    if (settled.state == state && settled.changes == _changes) continue;
    const Transition* transition = DueTransition(layer);
    if (!transition) {
      const auto index = state - _controller->layers[layer].states.data();
      // Null matches no current state, so a layer whose conditions ask for time is looked at again
      // on the next call.
      settled.state = _isTimed[layer][index] ? nullptr : state;
      settled.changes = _changes;
      continue;
    }
    Enter(layer, transition->target, _controller->layers[layer].states[transition->target].fade, 0);
    taken.push_back(transition);
  }
  for (const Transition* transition : taken) {
    for (const Condition& condition : transition->conditions) {
      if (condition.test == Test::Set && _parameters[condition.parameter].isTriggered) {
        _parameters[condition.parameter].isTriggered = false;
        ++_changes;
      }
    }
  }

  std::vector<AnimationClip::Cue> due;
  for (std::vector<Playback>& playbacks : _layers) AdvanceLayer(playbacks, seconds, due);
  return due;
}

float StateMachine::ValueOf(int parameter, float fallback) const {
  return parameter == AnimatorController::NO_PARAMETER ? fallback : _parameters[parameter].value;
}

bool StateMachine::Holds(const Condition& condition, const Playback& current) const {
  // Time is not wrapped: in a state played forward from 0, AtLeast 1 first holds after one full
  // pass and AtLeast 2 after the second.
  const float value = ValueOf(condition.parameter, static_cast<float>(current.time));
  switch (condition.test) {
    case Test::Set: return value != 0 || _parameters[condition.parameter].isTriggered;
    case Test::Unset: return value == 0 && !_parameters[condition.parameter].isTriggered;
    case Test::Less: return value < condition.value;
    case Test::AtMost: return value <= condition.value;
    case Test::Equal: return value == condition.value;
    case Test::Unequal: return value != condition.value;
    case Test::AtLeast: return value >= condition.value;
    case Test::Greater: return value > condition.value;
  }
  return false;
}

const AnimatorController::Transition* StateMachine::DueTransition(int layer) const {
  const AnimatorController::Layer& rules = _controller->layers[layer];
  const Playback& current = _layers[layer].back();
  const auto holds = [&](const Condition& condition) { return Holds(condition, current); };
  const auto isTriggered = [&](const Condition& condition) {
    return condition.test == Test::Set && _parameters[condition.parameter].isTriggered;
  };

  // A state whose own condition still holds yields only to earlier states and to triggers: else
  // two states whose conditions both hold would take turns.
  bool isStillWanted = false;
  for (const Transition& transition : rules.fromAnyState) {
    if (!std::ranges::all_of(transition.conditions, holds)) continue;
    if (std::ranges::any_of(transition.conditions, isTriggered)) return &transition;
    // With rules for A and then B that both hold, A stays when it is current, and B yields to A. A
    // trigger has returned by now, so it can restart even the current state.
    isStillWanted |= &rules.states[transition.target] == current.state;
    if (!isStillWanted) return &transition;
  }
  for (const Transition& transition : current.state->transitions) {
    if (std::ranges::all_of(transition.conditions, holds)) return &transition;
  }
  return nullptr;
}

// Walks from the newest playback down, with uncovered as the share that the newer ones leave to
// the rest: a newest one at 0.25 leaves 0.75 for the next. Cues are weighted by that share, the
// fade and the clip's blend weight.
void StateMachine::AdvanceLayer(std::vector<Playback>& playbacks, float seconds,
                                std::vector<AnimationClip::Cue>& due) {
  float uncovered = 1;
  Playback* const oldest = playbacks.data();
  for (int i = Count(playbacks) - 1; i >= 0; --i) {
    Playback& playback = oldest[i];
    const State& state = *playback.state;
    if (playback.fadeIn < 1) {
      playback.fadeIn = Clamp01(playback.fadeIn + std::abs(seconds) / playback.fadeDuration);
    }

    // The span may point into _weights, so no other state's weights may be asked for until the
    // cues are collected.
    const std::span<const float> weights = BlendWeights(state);
    const double from = playback.time;
    playback.time += seconds * ValueOf(state.speedParameter, state.speed) / Length(state, weights);
    const PlayedSpan span{ClipTime(state, from), ClipTime(state, playback.time),
                          !playback.hasMoved};
    playback.hasMoved |= playback.time != from;
    for (size_t motion = 0; motion < weights.size(); ++motion) {
      const AnimationClip& clip = *_clips.data()[state.motions.data()[motion].clip].clip;
      if (!clip.cues.empty()) {
        CollectCues(clip, span, uncovered * playback.fadeIn * weights[motion], due);
      }
    }

    if (playback.fadeIn == 1) {
      // What lies below is hidden now. Erasing moves the elements, so the loop's references no
      // longer hold and it has to end here.
      if (i > 0) playbacks.erase(playbacks.begin(), playbacks.begin() + i);
      return;
    }
    uncovered *= 1 - playback.fadeIn;
  }
}

// A clip has full weight at its own place and loses it toward each of the others. On a line that is
// plain interpolation between neighbours.
std::span<const float> StateMachine::Blend(const State& state) {
  const Vec2 point{ValueOf(state.blendParameters[0], 0), ValueOf(state.blendParameters[1], 0)};
  _weights.clear();
  float total = 0;
  for (const auto& motion : state.motions) {
    float weight = 1;
    for (const auto& other : state.motions) {
      if (&other == &motion) continue;
      const Vec2 toOther = other.place - motion.place;
      // With places 0 and 1 on a line and the point at 0.25, the first clip gets 0.75 and the
      // second 0.25. Among several others the smallest result counts.
      weight = std::min(weight, 1 - Dot(point - motion.place, toOther) / SqrLength(toOther));
    }
    total += _weights.emplace_back(std::max(weight, 0.0f));
  }
  for (float& weight : _weights) weight /= total;
  return _weights;
}

void StateMachine::ApplyPose() {
  const Pose& rest = _skeleton.RestPose();
  _pose.resize(rest.size());
  std::copy(rest.begin(), rest.end(), _pose.begin());
  for (const std::vector<Playback>& playbacks : _layers) {
    // What the layers below left is read only to blend a fade or a state's clips over it.
    const bool blends = playbacks.size() > 1 || playbacks.front().state->motions.size() > 1;
    if (blends) _posedBelow = _pose;
    for (const Playback& playback : playbacks) {
      if (&playback == &playbacks.front()) {
        SampleState(playback, _pose);
        continue;
      }
      // Begins from the layers below, not from the older states, so what this state does not key
      // fades back to what those layers left.
      _statePose = _posedBelow;
      SampleState(playback, _statePose);
      _skeleton.Mix(_pose, _statePose, playback.fadeIn);
    }
  }
  _skeleton.Apply(_pose);
}

void StateMachine::SampleState(const Playback& playback, Pose& pose) {
  const State& state = *playback.state;
  const double time = ClipTime(state, playback.time);
  const std::span<const float> weights = BlendWeights(state);
  float gathered = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] <= 0) continue;
    BoundClip& clip = _clips[state.motions[i].clip];
    if (gathered == 0) {
      _skeleton.Sample(clip, time, pose);
    } else {
      _clipPose = _posedBelow;
      _skeleton.Sample(clip, time, _clipPose);
      // The share is of what has been gathered so far: weights 0.5, 0.25 and 0.25 mix in the
      // second at 1/3 and the third at 1/4, which leaves the first with 0.5.
      _skeleton.Mix(pose, _clipPose, weights[i] / (gathered + weights[i]));
    }
    gathered += weights[i];
  }
}

}  // namespace Qel
