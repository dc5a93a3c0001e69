// The front of a player bear's animator: states play clips through it by name, at once, faded or
// chained. It also makes the bear's dust and splashes, and knows its bones.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/core/QelBehaviour.h"

namespace Qel {

class Animator;
class BearAnimationEvents;
class EmoteData;
class EyesBlink;
class ParticleSystem;
class Renderer;
struct AnimationClip;

class PlayerAnimController : public QelBehaviour {
 public:
  /// By the name of the clip that each replaces.
  using ClipOverrides = std::map<std::string, std::shared_ptr<AnimationClip>>;

  static void Describe(Type<PlayerAnimController>& type);
  void SetPlayer(PlayerBearController& newPlayer);

  // States. "auto" stands for GuessBestAnimation(). A frozen bear plays none, and a dead one only
  // its death. Whatever is played ends a pending chain.

  void PlayAnim(const std::string& state, bool canLoopToSelf);
  /// Does nothing for the current state, or for a time of 0.
  void PlayAnimSmooth(const std::string& state, float time);
  /// Chains `nextState` after `exitTime` seconds. A smoothing of 0 is a cut.
  void PlayAnimWithTransition(const std::string& state, const std::string& nextState,
                              float exitTime, float startSmoothing, float exitSmoothing);
  void CancelTransition();
  std::string GuessBestAnimation() const;
  /// The last state that was played through here.
  const std::string& GetState() const { return _currentState; }
  bool ShouldUseKickAnimation() const;
  void PlayIdleAnimation(int idleAnimId);
  void SnapToDefaultPose();

  // Speeds

  float GetAnimSpeed() const { return _animSpeed; }
  void SetAnimatorSpeedParameter(float newSpeed);
  void SetTurnDirection(float turnDirection);
  void SetAnimatorPlaybackSpeed(float newSpeed);
  void FreezeAnimator(bool freeze) { SetAnimatorPlaybackSpeed(freeze ? 0 : 1); }

  // Emotes

  void PlayEmote(const EmoteData& emoteData);
  bool IsPlayingEmote() const { return _currentState.starts_with("emote"); }
  void SetAnimationOverrides(const ClipOverrides& animOverrides);
  /// Ends every override.
  void RevertToDefaultController();

  // Effects. Offsets are from the bear's feet, in world directions.

  void PlayJumpParticles(Vec3 positionOffset, Quat rotationOffset = NO_ROTATION);
  void PlayStompImpactParticles(Vec3 positionOffset);
  void PlayStompBoostParticles();
  void PlayWaterSplashParticles(float surfaceHeight);
  void PlayWaterMovementParticles(float surfaceHeight);
  void PlayStarsParticles(Vec3 position);
  /// The intensity is particles a second; 0 stops it.
  static void UpdateEmitterIntensity(ParticleSystem& emitter, float intensity);
  void UpdateRunClouds(float intensity);
  void UpdateWallSlideClouds(float intensity);

  Ref<Object> root, head, leftHand, rightHand, leftFoot, rightFoot;
  Ref<Renderer> bodyRenderer;
  Ref<ParticleSystem> runParticles;
  Ref<BearAnimationEvents> animationEvents;
  /// Whether it fidgets and falls asleep.
  bool canUseIdleAnimTransitions = true;
  /// It then surfs where it would swim at the surface.
  bool isUsingSurfboard = false;

 private:
  std::string WithoutAlias(const std::string& state) const;
  std::string WithSurfboard(const std::string& state) const;
  bool MayPlay(const std::string& state) const;
  void BeginState(const std::string& state);
  void FadeOrCut(const std::string& state, float smoothing);
  Routine PlayAfter(float delay, std::string state, float smoothing);
  void ShowSleep(bool isAsleep);

  Ref<Animator> animator;
  Ref<EyesBlink> eyesBlinkController;
  Ref<Object> jumpSmokeTemplate, stompSmokeTemplate, waterSplashTemplate, waterWaveTemplate,
      starParticlesTemplate;
  Ref<ParticleSystem> stompBoostParticles, wallSlideParticles, sleepParticles;
  bool debugLog = false;

  Ref<PlayerBearController> _myPlayer;
  std::string _currentState;
  float _animSpeed = 0;
  RoutineHandle _transition;
  bool _areSleepParticlesActive = false;
  bool _useAltEmoteMotion = false;
};

}  // namespace Qel
