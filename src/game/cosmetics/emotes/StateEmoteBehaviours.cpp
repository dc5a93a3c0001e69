/*
 * Each emote here hands the bear to its base class first and then changes the bear's state.
 * Hiding, the disguise and the swap of walking clips wait for a delayed call, which tests the bear
 * again because it may be gone by then. The seeker's count builds on the walking loop: SetPlayer
 * spawns the sphere, CloseIn shrinks it, OnStep keeps it on the bear and watches for the end of
 * the loop, and OnDisable puts the camera back.
 */
#include "game/cosmetics/emotes/StateEmoteBehaviours.h"

#include "engine/animation/AnimationClip.h"
#include "engine/content/Assets.h"
#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/cosmetics/emotes/PropHuntObject.h"
#include "game/cosmetics/toys/ToysManager.h"
#include "game/player/PlayerBearController.h"
#include "game/player/looks/PlayerAnimController.h"

namespace Qel {

// Hiding

void EmoteBehaviourHide::Describe(Type<EmoteBehaviourHide>& type) {
  type.Extends<EmoteBehaviour>().Field("hideDelay", &EmoteBehaviourHide::hideDelay);
}

void EmoteBehaviourHide::SetPlayer(PlayerBearController& player, uint8_t randomSeed) {
  EmoteBehaviour::SetPlayer(player, randomSeed);
  QELUtils::Invoke(*this, hideDelay, [this] {
    if (bear) bear->EnterHidingState();
  });
}

// A disguise

void EmoteBehaviourPropHunt::Describe(Type<EmoteBehaviourPropHunt>& type) {
  type.Extends<EmoteBehaviour>()
      .Field("transformationDelay", &EmoteBehaviourPropHunt::transformationDelay)
      .Field("spawnFx", &EmoteBehaviourPropHunt::spawnFx);
}

void EmoteBehaviourPropHunt::SetPlayer(PlayerBearController& player, uint8_t randomSeed) {
  EmoteBehaviour::SetPlayer(player, randomSeed);
  if (!game || !game->toysManager) return;
  // The prop is picked before the delay, and the captured reference is tested once more when the
  // delay ends.
  const Ref<PropHuntObject> prop = game->toysManager->GetRandomPropTemplate(randomSeed);
  if (!prop) return;
  QELUtils::Invoke(*this, transformationDelay, [this, prop] {
    if (bear && prop) bear->EnterPropHuntState(*prop, spawnFx.Get());
  });
}

// Walking in an emote

void EmoteBehaviourWalkEmote::Describe(Type<EmoteBehaviourWalkEmote>& type) {
  using Self = EmoteBehaviourWalkEmote;
  type.Extends<EmoteBehaviour>()
      .Field("moveSpeed", &Self::moveSpeed)
      .Field("cameraDistance", &Self::cameraDistance)
      .Field("changeAnimationsDelay", &Self::changeAnimationsDelay)
      .Field("idleAnimation", &Self::idleAnimation)
      .Field("moveAnimation", &Self::moveAnimation);
}

void EmoteBehaviourWalkEmote::SetPlayer(PlayerBearController& player, uint8_t randomSeed) {
  EmoteBehaviour::SetPlayer(player, randomSeed);
  // The loop starts now but the clips change only after the delay, which is why OverrideAnimations
  // has to check that the bear is still looping.
  player.SetEmoteLoop(moveSpeed, cameraDistance);
  QELUtils::Invoke(*this, changeAnimationsDelay, [this] {
    if (bear) OverrideAnimations(*bear);
  });
}

/// Leaving the loop reverts the clips; a bear that has already left it keeps its own, rather than
/// walk in the emote's for good.
void EmoteBehaviourWalkEmote::OverrideAnimations(PlayerBearController& player) const {
  if (!player.IsInState(PlayerStateType::EmoteLoop) || !player.animController) return;
  PlayerAnimController::ClipOverrides overrides;
  if (idleAnimation) overrides["player_idle"] = idleAnimation;
  // One clip serves for both walking and running. A clip that is not set adds no entry to the
  // overrides.
  if (moveAnimation) overrides["player_walk"] = overrides["player_run"] = moveAnimation;
  player.animController->SetAnimationOverrides(overrides);
}

// The seeker's count

void EmoteBehaviousHideCounting::Describe(Type<EmoteBehaviousHideCounting>& type) {
  using Self = EmoteBehaviousHideCounting;
  type.Extends<EmoteBehaviourWalkEmote>()
      .Field("blackSphereTemplate", &Self::blackSphereTemplate)
      .Field("sphereScaleAtAnimationStart", &Self::sphereScaleAtAnimationStart)
      .Field("sphereScaleAtAnimationEnd", &Self::sphereScaleAtAnimationEnd);
}

void EmoteBehaviousHideCounting::SetPlayer(PlayerBearController& player, uint8_t randomSeed) {
  // This has to come first: it starts the loop, and OnStep destroys this object as soon as it
  // finds the bear not looping.
  EmoteBehaviourWalkEmote::SetPlayer(player, randomSeed);
  if (player.IsLocalPlayer()) EnterHidingCountState();
}

void EmoteBehaviousHideCounting::EnterHidingCountState() {
  if (!cameraManager || !cameraManager->brain || !cameraManager->mainCamera) return;
  // The count shortens the far plane, so it starts only while the player's own camera is the live
  // one.
  if (cameraManager->brain->LiveCamera() != cameraManager->playerCamera.Get()) return;
  if (!blackSphereTemplate || !bear) return;
  // Saved before CloseIn shortens it. If any check above returns early it stays 0, which tells
  // OnDisable that there is nothing to restore.
  _startFarClipPlane = cameraManager->mainCamera->farClip;
  _currentBlackSphere = Instantiate(*blackSphereTemplate, bear->GetPosition(), NO_ROTATION);
  StartRoutine(CloseIn());
}

Routine EmoteBehaviousHideCounting::CloseIn() {
  // t adds up frame times, so the closing takes the same time at any frame rate. The loop stops
  // once t reaches 1 without drawing that step, so the call after it sets the end size exactly.
  for (float t = 0; t < 1; t += Time::Delta()) {
    SetSphereScale(t);
    co_await NextFrame();
  }
  SetSphereScale(1);
}

void EmoteBehaviousHideCounting::SetSphereScale(float t) {
  if (!_currentBlackSphere || !cameraManager || !cameraManager->mainCamera) return;
  // With the default sizes of 20 and 3, t = 0.5 gives 20 + 0.5 * (3 - 20) = 11.5.
  const float scale = sphereScaleAtAnimationStart +
                      Clamp01(t) * (sphereScaleAtAnimationEnd - sphereScaleAtAnimationStart);
  _currentBlackSphere->SetLocalScale(Vec3(scale));
  const Vec3 eye = cameraManager->mainCamera->GetObject().Position();
  // Half the scale is the sphere's radius, and adding the eye's distance from the centre keeps
  // even the wall on the far side in view. At scale 3 with the eye 4 away, the plane lies at 1.5 +
  // 4 = 5.5.
  cameraManager->SetFarClipPlane(scale * 0.5f + Distance(_currentBlackSphere->Position(), eye));
}

void EmoteBehaviousHideCounting::OnStep() {
  if (!bear) return;
  // The sphere is not a child of the bear, so it has to be moved along with it at each step.
  if (_currentBlackSphere) _currentBlackSphere->SetPosition(bear->GetPosition());
  if (!bear->IsInState(PlayerStateType::EmoteLoop)) Destroy(GetObject());
}

/// The end of the count ends the loop too. A bear that has gone on to something else, such as a
/// vehicle, is left to it.
void EmoteBehaviousHideCounting::OnDisable() {
  if (!HasStarted()) return;
  if (bear && bear->IsInState(PlayerStateType::EmoteLoop)) bear->GoToDefaultState();
  // On the screens of other players the count never touched the camera, so the saved value is
  // still 0 and their far plane is left alone.
  if (_startFarClipPlane > FLOAT_EPSILON && cameraManager) {
    cameraManager->SetFarClipPlane(_startFarClipPlane);
  }
  if (_currentBlackSphere) Destroy(*_currentBlackSphere);
}

}  // namespace Qel
