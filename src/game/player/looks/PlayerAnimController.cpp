/*
 * Turns state names into animator calls. A request has its alias resolved, is swapped for surfing
 * where that applies, and is then checked against the player's condition; only an accepted one is
 * recorded, ends the pending chain and reaches the animator. The follow-up of a chain is a routine
 * kept in one handle, so a newer chain replaces the older one. SetPlayer must come before any
 * state is played, because these checks read the player. The particle effects are independent of
 * all this: some are spawned from templates, others are emitters that are started and stopped.
 */
#include "game/player/looks/PlayerAnimController.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/net/Net.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/cosmetics/emotes/EmoteData.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/PlayerBearController.h"
#include "game/player/looks/BearAnimationEvents.h"
#include "game/player/looks/EyesBlink.h"
#include "game/world/physics/QelRigidbody.h"
#include "game/world/triggers/PlayerDetectors.h"

namespace Qel {
namespace {

constexpr float IDLE_ANIM_DURATION = 2;
// An emote or a fidget fades in and out, and begins to leave a little before its clip ends.
constexpr float GESTURE_FADE = 0.2f;
constexpr float GESTURE_EARLY_EXIT = 0.1f;

/// Emotes take turns in two states, so that one can fade into the next.
struct EmoteSlot {
  // The placeholder is the clip name under which the emote's own clip is set as an override, so
  // each state needs its own.
  const char* state;
  const char* placeholder;
};
constexpr EmoteSlot EMOTE_SLOTS[] = {{"emote", "player_override_placeholder"},
                                     {"emote_alt", "player_override_placeholder_alt"}};

// True only when the game is paused outside a network room. In a room the speed and turn
// parameters go on changing during a pause.
bool IsPausedAlone() { return GameManager::isGamePaused && !Net::IsInRoom(); }

}  // namespace

void PlayerAnimController::Describe(Type<PlayerAnimController>& type) {
  using Self = PlayerAnimController;
  type.Field("animator", &Self::animator, Required)
      .Field("root", &Self::root, Required)
      .Field("head", &Self::head, Required)
      .Field("bodyRenderer", &Self::bodyRenderer, Required)
      .Field("leftHand", &Self::leftHand, Required)
      .Field("rightHand", &Self::rightHand, Required)
      .Field("leftFoot", &Self::leftFoot, Required)
      .Field("rightFoot", &Self::rightFoot, Required)
      .Field("eyesBlinkController", &Self::eyesBlinkController, Required)
      .Field("jumpSmokeTemplate", &Self::jumpSmokeTemplate, Required)
      .Field("stompSmokeTemplate", &Self::stompSmokeTemplate, Required)
      .Field("waterSplashTemplate", &Self::waterSplashTemplate, Required)
      .Field("waterWaveTemplate", &Self::waterWaveTemplate, Required)
      .Field("starParticlesTemplate", &Self::starParticlesTemplate, Required)
      .Field("runParticles", &Self::runParticles, Required)
      .Field("stompBoostParticles", &Self::stompBoostParticles, Required)
      .Field("wallSlideParticles", &Self::wallSlideParticles, Required)
      .Field("sleepParticles", &Self::sleepParticles, Required)
      .Field("animationEvents", &Self::animationEvents)
      .Field("canUseIdleAnimTransitions", &Self::canUseIdleAnimTransitions)
      .Field("debugLog", &Self::debugLog);
}

void PlayerAnimController::SetPlayer(PlayerBearController& newPlayer) {
  _myPlayer = newPlayer;
  animator->SetKeepsState(true);
}

// States

void PlayerAnimController::PlayAnim(const std::string& state, bool canLoopToSelf) {
  // The alias has to be resolved before the surfboard is considered: "auto" in water becomes
  // "swim", and only then can that become "surf".
  const std::string chosen = WithSurfboard(WithoutAlias(state));
  // The comparison uses the resolved name, so "auto" on a bear that already plays "idle" and still
  // stands does nothing unless canLoopToSelf is set.
  if ((chosen == _currentState && !canLoopToSelf) || !MayPlay(chosen)) return;
  BeginState(chosen);
  animator->Play(chosen);
}

void PlayerAnimController::PlayAnimSmooth(const std::string& state, float time) {
  const std::string chosen = WithSurfboard(WithoutAlias(state));
  if (time == 0 || chosen == _currentState || !MayPlay(chosen)) return;
  // This comes after the checks, so a refused request leaves the sleep effects alone. An accepted
  // fade to any other state ends them.
  ShowSleep(chosen == "player_sleep");
  BeginState(chosen);
  animator->CrossFade(chosen, time);
}

void PlayerAnimController::PlayAnimWithTransition(const std::string& state,
                                                  const std::string& nextState, float exitTime,
                                                  float startSmoothing, float exitSmoothing) {
  // The state goes first because an accepted one stops whatever _transition holds. Started
  // earlier, the new follow-up would be cancelled at once.
  FadeOrCut(state, startSmoothing);
  // A refused or repeated state returns before it reaches CancelTransition, so the old chain is
  // stopped here as well.
  _transition.Stop();
  _transition = StartRoutine(PlayAfter(exitTime, nextState, exitSmoothing));
}

// BeginState calls this for each accepted state, so a punch that is cut short also loses its
// trail. The events component is not a required field, hence the test.
void PlayerAnimController::CancelTransition() {
  _transition.Stop();
  if (animationEvents) animationEvents->EnablePunchTrail(false);
}

// Water is tested before the ground, since a swimming bear that touches nothing would otherwise
// count as falling.
std::string PlayerAnimController::GuessBestAnimation() const {
  if (_myPlayer->IsInWater()) return "swim";
  if (!_myPlayer->IsGrounded()) return "falling";
  return _myPlayer->IsMoving() ? "run" : "idle";
}

bool PlayerAnimController::ShouldUseKickAnimation() const {
  return std::ranges::any_of(_myPlayer->attackController->GetOverlappedObjects(),
                             [](const auto& detector) {
                               // The cast gives null for detectors of other kinds, and those are
                               // passed over.
                               const auto* body = dynamic_cast<const QelRigidbody*>(detector.Get());
                               return body && body->canBeKickedByPlayer;
                             });
}

// Each fidget is taken to last IDLE_ANIM_DURATION, whatever its clip. After 2 - 0.1 = 1.9 seconds
// it begins a 0.2 second fade to whatever suits the bear at that moment, as "auto" is resolved
// only then.
void PlayerAnimController::PlayIdleAnimation(int idleAnimId) {
  if (!canUseIdleAnimTransitions) return;
  PlayAnimWithTransition(fmt::format("idle_anim_{}", idleAnimId), "auto",
                         IDLE_ANIM_DURATION - GESTURE_EARLY_EXIT, GESTURE_FADE, GESTURE_FADE);
}

// Goes straight to the animator, past MayPlay, so a frozen or dead bear snaps too. The recorded
// state and a pending chain stay as they are.
void PlayerAnimController::SnapToDefaultPose() {
  if (!IsActiveAndEnabled()) return;
  animator->ClearClipOverrides();
  animator->Play("default");
}

std::string PlayerAnimController::WithoutAlias(const std::string& state) const {
  return state == "auto" ? GuessBestAnimation() : state;
}

std::string PlayerAnimController::WithSurfboard(const std::string& state) const {
  const bool canSurf = isUsingSurfboard && _myPlayer->IsInState(PlayerStateType::SwimSurface);
  return canSurf && state == "swim" ? "surf" : state;
}

// Being frozen outranks death: even "player_death" is refused until the bear is thawed.
bool PlayerAnimController::MayPlay(const std::string& state) const {
  return !_myPlayer->IsFrozen() && (!_myPlayer->IsPlayerDead() || state == "player_death");
}

void PlayerAnimController::BeginState(const std::string& state) {
  if (debugLog) Log::Info("Play animation {} at {}", state, Time::Now());
  CancelTransition();
  _currentState = state;
}

// PlayAnimSmooth ignores a time of 0, so a cut needs PlayAnim. Looping to itself is allowed there,
// which restarts a state that is already current.
void PlayerAnimController::FadeOrCut(const std::string& state, float smoothing) {
  if (smoothing == 0) {
    PlayAnim(state, true);
  } else {
    PlayAnimSmooth(state, smoothing);
  }
}

// The name is taken by value because the routine outlives the call that started it; a reference
// could dangle after the wait.
Routine PlayerAnimController::PlayAfter(float delay, std::string state, float smoothing) {
  co_await Seconds(delay);
  // An accepted state stops _transition, which is this routine's own handle, so this has to stay
  // the last step.
  FadeOrCut(state, smoothing);
}

void PlayerAnimController::ShowSleep(bool isAsleep) {
  // Without this test each faded state would switch blinking on again and stop particles that are
  // not playing.
  if (isAsleep == _areSleepParticlesActive) return;
  _areSleepParticlesActive = isAsleep;
  eyesBlinkController->SetEnabled(!isAsleep);
  if (isAsleep) {
    // The object is switched on before its particles play. Waking stops only the particles and
    // leaves the object active.
    sleepParticles->GetObject().SetActive(true);
    sleepParticles->Play();
  } else {
    sleepParticles->Stop();
  }
}

// Speeds

void PlayerAnimController::SetAnimatorSpeedParameter(float newSpeed) {
  if (IsPausedAlone()) return;
  _animSpeed = newSpeed;
  animator->SetFloat("speed", newSpeed);
}

void PlayerAnimController::SetTurnDirection(float turnDirection) {
  if (!IsPausedAlone()) animator->SetFloat("turnDirection", Clamp(turnDirection, -1.0f, 1.0f));
}

// Unlike the two parameters above, this also works during a pause. FreezeAnimator relies on it
// with 0 and 1.
void PlayerAnimController::SetAnimatorPlaybackSpeed(float newSpeed) {
  animator->SetSpeed(newSpeed);
}

// Emotes

void PlayerAnimController::PlayEmote(const EmoteData& emoteData) {
  const std::shared_ptr<AnimationClip>& clip = emoteData.bearAnimation;
  if (!clip) return;
  // The flag indexes the array as 0 or 1.
  const EmoteSlot& slot = EMOTE_SLOTS[_useAltEmoteMotion];
  // The clip has to be in place before the state starts. A clip of 3 seconds then begins to leave
  // after 2.9.
  SetAnimationOverrides({{slot.placeholder, clip}});
  PlayAnimWithTransition(slot.state, "auto", clip->length - GESTURE_EARLY_EXIT, GESTURE_FADE,
                         GESTURE_FADE);
  // The next emote loads its clip into the other slot, so the one still fading out keeps its own.
  _useAltEmoteMotion = !_useAltEmoteMotion;
}

// Adds to the overrides already set: a name that is not in the map keeps its clip.
void PlayerAnimController::SetAnimationOverrides(const ClipOverrides& animOverrides) {
  for (const auto& [name, clip] : animOverrides) animator->SetClipOverride(name, clip);
}

void PlayerAnimController::RevertToDefaultController() { animator->ClearClipOverrides(); }

// Effects

void PlayerAnimController::PlayJumpParticles(Vec3 positionOffset, Quat rotationOffset) {
  const Object& bear = GetObject();
  // NO_ROTATION means upright in the world, not "turned like the bear". Any other offset is
  // applied on top of the bear's rotation.
  const Quat rotation =
      rotationOffset == NO_ROTATION ? NO_ROTATION : bear.Rotation() * rotationOffset;
  Instantiate(*jumpSmokeTemplate, bear.Position() + positionOffset, rotation);
}

void PlayerAnimController::PlayStompImpactParticles(Vec3 positionOffset) {
  Instantiate(*stompSmokeTemplate, GetObject().Position() + positionOffset, NO_ROTATION);
}

void PlayerAnimController::PlayStompBoostParticles() { stompBoostParticles->Play(); }

void PlayerAnimController::PlayWaterSplashParticles(float surfaceHeight) {
  Instantiate(*waterSplashTemplate, WithY(GetObject().Position(), surfaceHeight), NO_ROTATION);
}

void PlayerAnimController::PlayWaterMovementParticles(float surfaceHeight) {
  // Pitched by 90 degrees to lie on the water, and turned to the bear's heading alone, so its tilt
  // does not matter.
  const Quat lyingFlat = Euler(90, YawOf(GetObject().Forward()), 0);
  Instantiate(*waterWaveTemplate, WithY(GetObject().Position(), surfaceHeight), lyingFlat);
}

void PlayerAnimController::PlayStarsParticles(Vec3 position) {
  Instantiate(*starParticlesTemplate, position, NO_ROTATION);
}

void PlayerAnimController::UpdateEmitterIntensity(ParticleSystem& emitter, float intensity) {
  if (intensity > FLOAT_EPSILON) {
    // Play is called only on an emitter that is not emitting. Going from 0 to 5 starts it, while
    // going from 5 to 8 just changes the rate.
    if (!emitter.IsEmitting()) emitter.Play();
    emitter.rate = intensity;
  } else if (emitter.IsEmitting()) {
    emitter.Stop();
  }
}

void PlayerAnimController::UpdateRunClouds(float intensity) {
  UpdateEmitterIntensity(*runParticles, intensity);
}

void PlayerAnimController::UpdateWallSlideClouds(float intensity) {
  UpdateEmitterIntensity(*wallSlideParticles, intensity);
}

}  // namespace Qel
