// Small drivers of the animations of props and bystanders.
#pragma once

#include "engine/world/SceneEvent.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class ParticleSystem;

/// Starts its object's AnimationPlayer part of the way in, so that neighbours are out of step.
class AnimationOffset : public QelBehaviour {
 public:
  static void Describe(Type<AnimationOffset>& type);
  void OnStart() override { Play(startTime, speed); }

  /// The time wraps around the clip.
  void Play(float newStartTime, float newSpeed);

 private:
  float startTime = 0;
  float speed = 1;
};

/// Lets a clip set off particles, with the event TriggerParticles.
class AnimationParticlesEvent : public QelBehaviour {
 public:
  static void Describe(Type<AnimationParticlesEvent>& type);
  void TriggerParticles();

  SceneEvent<> OnParticleTrigger;

 private:
  std::vector<Ref<ParticleSystem>> particles;
};

/// Now and then sets a parameter of its object's animator to 1 for a moment.
class RandomAnimationPlayer : public QelBehaviour {
 public:
  static void Describe(Type<RandomAnimationPlayer>& type);
  void OnEnable() override;

 private:
  Routine PlayNowAndThen();

  std::string animationParameter;
  // The shortest and the longest pause, in seconds.
  float minRandomWaitTime = 1;
  float maxRandomPlayTime = 5;

  RoutineHandle _loop;
};

/// The fidgets of a bear that waits to be chosen: its animator's "idle_anim" is 0, 1 or 2.
class SaveSelectBearAnimation : public QelBehaviour {
 public:
  void OnStart() override { StartRoutine(Fidget()); }

 private:
  Routine Fidget();
};

}  // namespace Qel
