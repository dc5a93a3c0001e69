// What a lever drives: something that moves by its animator's "enabled", with a show to match.
#pragma once

#include "engine/audio/Audio.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Animator;
class CinematicTrigger;
class ParticleSystem;

class TogglableMechanism : public QelBehaviour {
 public:
  static void Describe(Type<TogglableMechanism>& type);
  void OnCreate() override { SetObjectsActive(false); }

  void ToggleMechanism(bool isActive);
  /// Only the motion and the particles.
  void ToggleMechanismWithoutCutscene(bool isActive);
  // For its clips to call.
  void StartSoundLoop();
  void StopSoundLoop();

 protected:
  virtual void OnToggle(bool /*isActive*/) {}

 private:
  void SetObjectsActive(bool active);

  Ref<Animator> animator;
  Ref<CinematicTrigger> cinematic;
  Ref<ParticleSystem> mechanismParticleSystem;
  std::vector<Ref<Object>> objectsToEnable;
  AudioEvent mechanismSoundLoopStart;
  AudioEvent mechanismSoundLoopStop;
  float cameraShakeAmplitude = 0;
  float cameraShakeDuration = 0;
};

/// Stairs up a cliff. While they are down, a barrier keeps a player below from climbing past them.
class DesertCliffStairs : public TogglableMechanism {
 public:
  static void Describe(Type<DesertCliffStairs>& type);
  void OnStart() override { _antiCheatHeight = antiCheat->Position().y; }
  void OnFrame() override;

 private:
  void OnToggle(bool isActive) override { _areStairsUp = isActive; }

  Ref<Object> antiCheat;
  bool _areStairsUp = false;
  float _antiCheatHeight = 0;
};

}  // namespace Qel
