/*
 * Passes a bear's moves on to the audio system as events and parameters on the bear's own object.
 * Sounds that depend on a material go through Surfaces(), which gives null without an audio
 * manager, so its callers test the result. SetOwner has to run before OnStart for the sleep events
 * to be heard, and before an impact on the ground, which asks the owner what it stands on.
 */
#include "game/player/looks/PlayerSoundController.h"

#include "engine/world/Type.h"
#include "game/player/PlayerControllerBase.h"
#include "game/sound/AudioManager.h"
#include "game/sound/MaterialAudioManager.h"

namespace Qel {
namespace {

// Caps the wind's speed, and is the fall speed at which an impact on the ground has an intensity
// of 1.
constexpr float LOUDEST_FALL_SPEED = 40;
constexpr float BEAR_WEIGHT = 1;

}  // namespace

void PlayerSoundController::Describe(Type<PlayerSoundController>& type) {
  using Self = PlayerSoundController;
  type.Field("attackSoundEvent", &Self::attackSoundEvent)
      .Field("jumpSoundEvent", &Self::jumpSoundEvent)
      .Field("jumpDoubleSoundEvent", &Self::jumpDoubleSoundEvent)
      .Field("jumpLongSoundEvent", &Self::jumpLongSoundEvent)
      .Field("diveSoundEvent", &Self::diveSoundEvent)
      .Field("ledgeGrabSoundEvent", &Self::ledgeGrabSoundEvent)
      .Field("stompInitSoundEvent", &Self::stompInitSoundEvent)
      .Field("stompHitSoundEvent", &Self::stompHitSoundEvent)
      .Field("stompBoostSoundEvent", &Self::stompBoostSoundEvent)
      .Field("knockSoundEvent", &Self::knockSoundEvent)
      .Field("bounceOnEntitySoundEvent", &Self::bounceOnEntitySoundEvent)
      .Field("walkAlongLedgeSoundEvent", &Self::walkAlongLedgeSoundEvent)
      .Field("fallWindStartSoundEvent", &Self::fallWindStartSoundEvent)
      .Field("fallWindStopSoundEvent", &Self::fallWindStopSoundEvent)
      .Field("climbSoundEvent", &Self::climbSoundEvent)
      .Field("swimSoundEvent", &Self::swimSoundEvent)
      .Field("hitSoundEvent", &Self::hitSoundEvent)
      .Field("dieSoundEvent", &Self::dieSoundEvent)
      .Field("setAsleepMixEvent", &Self::setAsleepMixEvent)
      .Field("setAwakeMixEvent", &Self::setAwakeMixEvent)
      .Field("speedFactorParam", &Self::speedFactorParam)
      .Field("fallWindSpeedParam", &Self::fallWindSpeedParam)
      .Field("isLocalParam", &Self::isLocalParam)
      .Field("isTinyBearParam", &Self::isTinyBearParam);
}

void PlayerSoundController::OnStart() {
  if (!_playerController) return;
  _playerController->OnSleepStart.Subscribe(this, &PlayerSoundController::OnSleepStart);
  _playerController->OnSleepEnd.Subscribe(this, &PlayerSoundController::OnSleepEnd);
}

// Ends the subscriptions made in OnStart, so that the controller does not call a disabled
// component.
void PlayerSoundController::OnDisable() {
  if (!_playerController) return;
  _playerController->OnSleepStart.Unsubscribe(this);
  _playerController->OnSleepEnd.Unsubscribe(this);
}

void PlayerSoundController::SetOwner(PlayerControllerBase& owner) {
  _playerController = owner;
  _isLocalPlayer = owner.IsLocalPlayer();
  // Stored as a parameter on the object, so it applies to events posted there later without being
  // passed along.
  SetParam(isLocalParam, _isLocalPlayer ? 1 : 0);
}

void PlayerSoundController::OnSleepStart() {
  // Only the local bear's sleep changes the mix. Another player's bear can doze off without
  // affecting it.
  if (_isLocalPlayer) PostEvent(setAsleepMixEvent);
}

void PlayerSoundController::OnSleepEnd() {
  if (_isLocalPlayer) PostEvent(setAwakeMixEvent);
}

void PlayerSoundController::PlayWalkLedgeSound(float speedFactor) {
  // Set before the event is posted, so that the sound starts with this step's speed and not the
  // previous one's.
  SetParam(speedFactorParam, speedFactor);
  PostEvent(walkAlongLedgeSoundEvent);
}

void PlayerSoundController::PlayStompHitSound(float verticalSpeed) {
  PostEvent(stompHitSoundEvent);
  // A stomp is heard twice over: its own event, then the ground's answer, scaled by the speed.
  PlayImpactOnGround(verticalSpeed);
}

void PlayerSoundController::UpdateFallingWindSpeed(float speed) {
  // The sign is dropped because a fall may come as a negative speed: -25 is sent as 25, and -60 as
  // 40.
  SetParam(fallWindSpeedParam, std::min(std::abs(speed), LOUDEST_FALL_SPEED));
}

void PlayerSoundController::PlayKnockSound(MaterialType hitMaterial, float hitIntensity) {
  if (auto* surfaces = Surfaces()) {
    surfaces->PostMaterialImpactEvent(GetObject(), hitMaterial, hitIntensity);
  }
  // Posted even without an audio manager; only the material's part of the knock is then left out.
  PostEvent(knockSoundEvent);
}

// Surfaces

MaterialAudioManager* PlayerSoundController::Surfaces() {
  return audioManager ? audioManager->materialManager.Get() : nullptr;
}

void PlayerSoundController::SetMaterialType(MaterialType materialType) {
  // Repeats are dropped. The stored type is also what PlayFootstepSound hands over with each step.
  if (materialType == _materialType) return;
  _materialType = materialType;
  if (auto* surfaces = Surfaces()) surfaces->SetMaterialType(materialType, GetObject());
}

// Nothing is remembered here, so each call is passed on, even for the same material.
void PlayerSoundController::SetClimbMaterial(MaterialClimbType materialClimbType) {
  if (auto* surfaces = Surfaces()) surfaces->SetClimbMaterialType(materialClimbType, GetObject());
}

void PlayerSoundController::PlayFootstepSound(float speedFactor) {
  if (auto* surfaces = Surfaces()) {
    surfaces->PlayFootstepSound(&GetObject(), _materialType, speedFactor, BEAR_WEIGHT);
  }
}

void PlayerSoundController::PlayImpactOnGround(float playerSpeed) {
  if (auto* surfaces = Surfaces()) {
    // The material is looked up from the ground object at this moment, not taken from
    // _materialType. The intensity is not capped, unlike the wind: a speed of -20 gives 0.5, and
    // -60 gives 1.5.
    surfaces->PostMaterialImpactEvent(
        GetObject().Position(), GetObject().Rotation(),
        MaterialTypeManager::GetMaterialType(_playerController->GetGroundObject()),
        std::abs(playerSpeed) / LOUDEST_FALL_SPEED);
  }
}

void PlayerSoundController::StartFriction() {
  if (auto* surfaces = Surfaces()) surfaces->StartMaterialFriction(GetObject(), BEAR_WEIGHT);
}

void PlayerSoundController::StopFriction() {
  if (auto* surfaces = Surfaces()) surfaces->StopMaterialFriction(GetObject());
}

// Start, update and stop are tied together only by the bear's object, so one bear has no separate
// handles for several frictions.
void PlayerSoundController::UpdateFrictionSpeed(float speed) {
  if (auto* surfaces = Surfaces()) surfaces->UpdateFrictionSpeed(GetObject(), speed);
}

void PlayerSoundController::PostWaterSplash(float intensity) {
  // Splashes belong to the environment manager and not the material one, so this tests the audio
  // manager itself instead of calling Surfaces().
  if (!audioManager) return;
  audioManager->GetEnvironmentManager().PostWaterSplash(GetObject().Position(), intensity);
}

}  // namespace Qel
