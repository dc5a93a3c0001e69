/*
 * Translates calls that name parameters, states and layers into calls on a state machine, and
 * drives that machine once a frame. The machine is made when it is first asked for, at the latest
 * in OnCreate. Frames and manual updates share Advance, which moves the states on, poses the bones
 * if wanted and only then delivers events.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/Cues.h"
#include "engine/animation/StateMachine.h"
#include "engine/base/Lists.h"
#include "engine/base/Log.h"
#include "engine/content/Assets.h"

namespace Qel {

// Both are defined here because the header only declares StateMachine, and the unique_ptr needs
// the whole type to delete it.
Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Describe(Type<Animator>& type) {
  type.Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("realTime", &Animator::realTime)
      .Field("keepsState", &Animator::keepsState)
      .Field("alwaysPose", &Animator::alwaysPose)
      .Operation("Play", &Animator::PlayFromStart)
      .Operation("SetTrigger", &Animator::SetTrigger)
      .Operation("ResetTrigger", &Animator::ResetTrigger)
      .Operation("SwitchOn", &Animator::SwitchOn)
      .Operation("SwitchOff", &Animator::SwitchOff)
      .Operation("SetSpeed", &Animator::SetSpeed)
      .Order(ANIMATION_ORDER);
}

// Code may talk to an animator whose object has never been active.
StateMachine& Animator::MakeMachine() {
  _machine = std::make_unique<StateMachine>(GetObject(), controller);
  return *_machine;
}

void Animator::SetController(std::shared_ptr<AnimatorController> newController) {
  if (newController == controller) return;
  // The next machine takes the bones' values for their rest pose.
  if (_machine) _machine->Bones().Apply(_machine->Bones().RestPose());
  controller = std::move(newController);
  // Made at once and not at the next call, so that the rest pose is taken from the bones just
  // restored, before anything else moves them.
  _machine = std::make_unique<StateMachine>(GetObject(), controller);
}

void Animator::SetFloat(std::string_view name, float value) { Machine().SetValue(name, value); }

float Animator::GetFloat(std::string_view name) { return Machine().ParameterNamed(name).value; }

void Animator::SetTrigger(const std::string& name) { Machine().SetTriggered(name, true); }

void Animator::ResetTrigger(const std::string& name) { Machine().SetTriggered(name, false); }

void Animator::Play(std::string_view state, int layer, float offset) {
  CrossFade(state, 0, layer, offset);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer, float offset) {
  // This also covers a missing controller and a layer out of range, so the indexing below needs no
  // checks of its own.
  if (!HasState(state, layer)) {
    return Log::Error("{}: no state \"{}\" in layer {}", LogName(), state, layer);
  }
  Machine().Enter(layer, controller->layers[layer].FindState(state), seconds, offset);
}

bool Animator::HasState(std::string_view state, int layer) const {
  // The order of the tests matters: each one makes the next safe to evaluate.
  return controller && HasIndex(controller->layers, layer) &&
         controller->layers[layer].FindState(state) >= 0;
}

std::string_view Animator::CurrentState(int layer) {
  // The last playback is the state that was entered most recently; those before it are still
  // fading out.
  return Machine().Playbacks(layer).back().state->name;
}

float Animator::NormalizedTime(int layer) {
  return static_cast<float>(Machine().Playbacks(layer).back().time);
}

float Animator::StateLength(int layer) {
  return Machine().Length(*Machine().Playbacks(layer).back().state);
}

bool Animator::IsFading(int layer) { return Machine().Playbacks(layer).size() > 1; }
int Animator::LayerCount() const { return controller ? Count(controller->layers) : 0; }

float Animator::TotalClipLength() const {
  float total = 0;
  if (!controller) return total;
  for (const auto& [name, clip] : controller->clips) {
    // A clip without tracks and events adds nothing, although it has a length: clips of 1 and 2
    // seconds and an empty one of 1 second make 3.
    const bool isEmpty = clip->tracks.empty() && clip->cues.empty();
    if (!isEmpty) total += clip->length;
  }
  return total;
}

void Animator::SetClipOverride(const std::string& name, std::shared_ptr<AnimationClip> clip) {
  if (!Machine().OverrideClip(name, clip)) Log::Error("{}: no clip \"{}\"", LogName(), name);
}

void Animator::ClearClipOverrides() { Machine().ClearOverrides(); }
void Animator::Rebind() { Machine().Reset(); }
void Animator::Update(float seconds) { Advance(seconds, true); }

void Animator::Advance(float seconds, bool shouldPose) {
  // The animator's speed applies to manual updates as well: Update(2) at speed 0.5 moves the
  // states by one second.
  const std::vector<AnimationClip::Cue> due = Machine().Advance(seconds * speed);
  if (shouldPose) Machine().ApplyPose();
  // Events go out from a local list once the pose is done, since the operations they call may play
  // another state or set a trigger on this animator.
  if (!due.empty()) DeliverCues(due, GetObject());
}

// The rest pose is taken before any game code has had its creation hook.
void Animator::OnCreate() { Machine(); }

void Animator::OnDisable() {
  // This hook runs both when the component is disabled and when its object is deactivated. Only in
  // the second case is the object inactive, and only then does the machine start over.
  if (!keepsState && !GetObject().IsActive()) Rebind();
}

void Animator::OnLateFrame() {
  Advance(realTime ? Time::RealDelta() : Time::Delta(),
          alwaysPose || Machine().Bones().NeedsPosing());
}

}  // namespace Qel
