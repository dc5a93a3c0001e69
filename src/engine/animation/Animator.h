// Poses the objects below it from a state machine of clips (docs/animation.md). It runs after
// routines and tweens and rewrites its bones every frame, so a late hook may simply add to them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/world/Component.h"

namespace Qel {

struct AnimationClip;
struct AnimatorController;
class StateMachine;

/// The place of animation among the late hooks: before those of the game.
inline constexpr int ANIMATION_ORDER = -10000;

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;
  static void Describe(Type<Animator>& type);

  const std::shared_ptr<AnimatorController>& Controller() const { return controller; }
  /// Another controller starts afresh; the same one changes nothing.
  void SetController(std::shared_ptr<AnimatorController> newController);

  // Parameters need no declaring: one that the controller never asks about is only remembered.

  void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1 : 0); }
  void SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  void SetFloat(std::string_view name, float value);
  bool GetBool(std::string_view name) { return GetFloat(name) != 0; }
  int GetInteger(std::string_view name) { return RoundToInt(GetFloat(name)); }
  float GetFloat(std::string_view name);
  /// Stays set until a transition uses it up.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);

  // States. Naming one that the layer lacks logs an error. Offsets are normalised times.

  void Play(std::string_view state, int layer = 0, float offset = 0);
  /// Over `seconds`, from whatever is showing, even in the middle of another fade.
  void CrossFade(std::string_view state, float seconds, int layer = 0, float offset = 0);
  bool HasState(std::string_view state, int layer = 0) const;
  /// During a fade, the state that is coming in.
  std::string_view CurrentState(int layer = 0);
  /// 1 at the end of the clip; it goes on counting, also through loops.
  float NormalizedTime(int layer = 0);
  /// Seconds for one pass of the current state.
  float StateLength(int layer = 0);
  bool IsFading(int layer = 0);
  int LayerCount() const;
  /// The sum of the lengths of the controller's clips.
  float TotalClipLength() const;

  /// Plays `clip` wherever the controller has the clip of that name. States and times carry on.
  void SetClipOverride(const std::string& name, std::shared_ptr<AnimationClip> clip);
  void ClearClipOverrides();

  float Speed() const { return speed; }
  void SetSpeed(float newSpeed) { speed = newSpeed; }
  void SetRealTime(bool isRealTime) { realTime = isRealTime; }
  /// Deactivating the object rebinds the animator unless this is set. Disabling never does.
  void SetKeepsState(bool keeps) { keepsState = keeps; }
  /// Out of sight, bones are posed only a few times a second, unless they carry colliders or this
  /// is set. States and events always run in full.
  void SetAlwaysPose(bool always) { alwaysPose = always; }

  /// Back to the first states and the starting parameters.
  void Rebind();
  /// Advances and poses at once, also while disabled; 0 only poses.
  void Update(float seconds);

  void OnCreate() override;
  void OnDisable() override;
  void OnLateFrame() override;

 private:
  StateMachine& Machine() { return _machine ? *_machine : MakeMachine(); }
  StateMachine& MakeMachine();
  void Advance(float seconds, bool shouldPose);
  void PlayFromStart(const std::string& state) { Play(state); }
  void SwitchOn(const std::string& name) { SetBool(name, true); }
  void SwitchOff(const std::string& name) { SetBool(name, false); }

  std::shared_ptr<AnimatorController> controller;
  float speed = 1;
  bool realTime = false;
  bool keepsState = false;
  bool alwaysPose = false;
  std::unique_ptr<StateMachine> _machine;
};

}  // namespace Qel
