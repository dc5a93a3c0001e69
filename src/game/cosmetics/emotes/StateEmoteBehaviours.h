// Emotes that change what the bear is doing: hiding, a disguise, walking about in a looping emote,
// and the seeker's count of a game of hide and seek, during which the seeker sees only darkness.
#pragma once

#include <memory>

#include "engine/world/Routine.h"
#include "game/cosmetics/emotes/EmoteBehaviour.h"

namespace Qel {

struct AnimationClip;

class EmoteBehaviourHide : public EmoteBehaviour {
 public:
  static void Describe(Type<EmoteBehaviourHide>& type);
  void SetPlayer(PlayerBearController& player, uint8_t randomSeed) override;

  float hideDelay = 0.3f;
};

/// The seed picks the prop from the scene's toys manager, the same on every client.
class EmoteBehaviourPropHunt : public EmoteBehaviour {
 public:
  static void Describe(Type<EmoteBehaviourPropHunt>& type);
  void SetPlayer(PlayerBearController& player, uint8_t randomSeed) override;

  float transformationDelay = 0.5f;
  Ref<Object> spawnFx;
};

class EmoteBehaviourWalkEmote : public EmoteBehaviour {
 public:
  static void Describe(Type<EmoteBehaviourWalkEmote>& type);
  void SetPlayer(PlayerBearController& player, uint8_t randomSeed) override;

  /// The bear's standing and moving clips become the emote's, while the emote loops.
  void OverrideAnimations(PlayerBearController& player) const;

  float moveSpeed = 1;
  /// The camera's least and greatest distance and its height over the head; zero leaves it be.
  Vec3 cameraDistance = VEC_ZERO;
  float changeAnimationsDelay = 0.5f;
  std::shared_ptr<AnimationClip> idleAnimation;
  std::shared_ptr<AnimationClip> moveAnimation;
};

/// The seeker counts with eyes shut: a dark sphere closes in around them and the camera sees no
/// farther than its wall. Only the seeker's own screen shows it. It ends when the bear stops
/// looping the emote.
class EmoteBehaviousHideCounting : public EmoteBehaviourWalkEmote {
 public:
  static void Describe(Type<EmoteBehaviousHideCounting>& type);
  void SetPlayer(PlayerBearController& player, uint8_t randomSeed) override;
  void OnStep() override;
  void OnDisable() override;

  void EnterHidingCountState();
  /// 0 is the start of the closing in, 1 its end.
  void SetSphereScale(float t);

  Ref<Object> blackSphereTemplate;  // seen from inside, one unit across
  float sphereScaleAtAnimationStart = 20;
  float sphereScaleAtAnimationEnd = 3;

 private:
  Routine CloseIn();

  Ref<Object> _currentBlackSphere;
  float _startFarClipPlane = 0;
};

}  // namespace Qel
