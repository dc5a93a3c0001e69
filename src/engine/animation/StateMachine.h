// One animator's run of a controller: its parameters, and the states that are playing or fading.
#pragma once

#include <span>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/Skeleton.h"

namespace Qel {

class StateMachine {
 public:
  using Parameter = AnimatorController::Parameter;
  using State = AnimatorController::State;

  struct Playback {
    const State* state;
    double time = 0;  // normalised
    float fadeDuration = 0;
    float fadeIn = 1;  // 0..1, over everything that began before it
    bool hasMoved = false;
  };

  /// Without a controller it only remembers parameters.
  StateMachine(Object& root, std::shared_ptr<const AnimatorController> controller);

  void Reset();
  /// One that the controller does not know is added.
  const Parameter& ParameterNamed(std::string_view name);
  void SetValue(std::string_view name, float value);
  void SetTriggered(std::string_view name, bool isTriggered);

  void Enter(int layer, int state, float fadeDuration, float offset);
  /// Oldest first, so the last is the current state. Throws for a layer that does not exist.
  const std::vector<Playback>& Playbacks(int layer) const { return _layers.at(layer); }
  /// Seconds for one pass, with the blend as it stands.
  float Length(const State& state);
  float Length(const State& state, std::span<const float> weights) const;

  /// Says whether the controller has a clip of that name.
  bool OverrideClip(std::string_view name, const std::shared_ptr<const AnimationClip>& clip);
  void ClearOverrides();

  /// Takes the transitions that are due, lets time pass, and returns the events that it passed.
  std::vector<AnimationClip::Cue> Advance(float seconds);
  void ApplyPose();
  Skeleton& Bones() { return _skeleton; }

 private:
  using Condition = AnimatorController::Condition;
  using Transition = AnimatorController::Transition;

  /// A layer whose state was found to have no transition due, while no parameter has changed.
  struct Settled {
    bool isSteered;  // by transitions; else only code moves it on
    const State* state = nullptr;
    uint64_t changes = 0;
  };

  Parameter& Named(std::string_view name);
  float ValueOf(int parameter, float fallback) const;
  bool Holds(const Condition& condition, const Playback& current) const;
  const Transition* DueTransition(int layer) const;
  void AdvanceLayer(std::vector<Playback>& playbacks, float seconds,
                    std::vector<AnimationClip::Cue>& due);
  /// Of each of the state's clips; all of it for a state of one clip.
  std::span<const float> BlendWeights(const State& state) {
    static constexpr float WHOLE[] = {1};
    return state.motions.size() == 1 ? WHOLE : Blend(state);
  }
  std::span<const float> Blend(const State& state);
  /// `pose` comes in as the layers below have left it.
  void SampleState(const Playback& playback, Pose& pose);

  std::shared_ptr<const AnimatorController> _controller;
  Skeleton _skeleton;
  std::vector<BoundClip> _clips;
  std::vector<Parameter> _parameters;
  std::vector<std::vector<Playback>> _layers;
  // For each state of each layer, whether a transition that may leave it asks for its time.
  std::vector<std::vector<bool>> _isTimed;
  uint64_t _changes = 0;          // of parameters, counted
  std::vector<Settled> _settled;  // for each layer

  // Kept only so that a frame allocates nothing.
  std::vector<float> _weights;
  Pose _pose, _posedBelow, _statePose, _clipPose;
};

}  // namespace Qel
