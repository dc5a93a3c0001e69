// A bear's sounds. They are posted on its own object, which also carries what colours them: the
// surface underfoot, its speed, and whether it is the local bear or a tiny one.
#pragma once

#include "engine/audio/Audio.h"
#include "game/core/MaterialTypeManager.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class MaterialAudioManager;
class PlayerControllerBase;

// Moves that need a single event are written out here. Those that also need a parameter, a second
// sound or a material are in the source file.
class PlayerSoundController : public QelBehaviour {
 public:
  using MaterialType = MaterialTypeManager::MaterialType;
  using MaterialClimbType = MaterialTypeManager::MaterialClimbType;

  static void Describe(Type<PlayerSoundController>& type);
  void OnStart() override;
  void OnDisable() override;

  // Call it before OnStart, which subscribes to the owner's sleep events only if there is an
  // owner.
  void SetOwner(PlayerControllerBase& owner);
  void SetTiny(bool value) { SetParam(isTinyBearParam, value ? 1 : 0); }
  // Public, so other code can also play its own events from the bear's object, where they share
  // its parameters.
  void PostEvent(const AudioEvent& soundEvent) { Audio::Post(soundEvent, GetObject()); }

  // Moves

  void PlayJumpSound() { PostEvent(jumpSoundEvent); }
  // Shares the ordinary jump's event, so changing that sound changes both.
  void PlayWallJumpSound() { PostEvent(jumpSoundEvent); }
  void PlayDoubleJumpSound() { PostEvent(jumpDoubleSoundEvent); }
  void PlayLongJumpSound() { PostEvent(jumpLongSoundEvent); }
  void PlayDiveSound() { PostEvent(diveSoundEvent); }
  void PlayAttackSound() { PostEvent(attackSoundEvent); }
  void PlayLedgeGrabSound() { PostEvent(ledgeGrabSoundEvent); }
  void PlayWalkLedgeSound(float speedFactor);
  void PlayStompInitSound() { PostEvent(stompInitSoundEvent); }
  // The speed may have either sign; its size sets how hard the ground is hit.
  void PlayStompHitSound(float verticalSpeed);
  void PlayStompBoostSound() { PostEvent(stompBoostSoundEvent); }
  void PlayClimbSound() { PostEvent(climbSoundEvent); }
  void PlaySwimSound() { PostEvent(swimSoundEvent); }
  void PlayBounceOnEntity() { PostEvent(bounceOnEntitySoundEvent); }
  // The wind is a pair of events: one starts it, another ends it. In between,
  // UpdateFallingWindSpeed changes it through a parameter and posts nothing.
  void StartFallingWind() { PostEvent(fallWindStartSoundEvent); }
  void StopFallingWind() { PostEvent(fallWindStopSoundEvent); }
  void UpdateFallingWindSpeed(float speed);

  // Hurts

  void PlayDamageSound() { PostEvent(hitSoundEvent); }
  // Sounds the same as damage on land; the separate name lets callers tell the two apart.
  void PlayUnderwaterDamageSound() { PostEvent(hitSoundEvent); }
  void PlayKnockSound(MaterialType hitMaterial, float hitIntensity);
  void PlayDeathSound() { PostEvent(dieSoundEvent); }

  // Surfaces. They are silent in a scene without an audio manager.

  void SetMaterialType(MaterialType materialType);
  void SetClimbMaterial(MaterialClimbType materialClimbType);
  void PlayFootstepSound(float speedFactor);
  // A wall step uses the last material given to SetMaterialType, so that has to be the wall's by
  // then.
  void PlayWallRunStep(float speedFactor) { PlayFootstepSound(speedFactor); }
  // Needs an owner whenever there is an audio manager, because it reads the ground object from it.
  void PlayImpactOnGround(float playerSpeed);
  void StartFriction();
  void StopFriction();
  void UpdateFrictionSpeed(float speed);
  void PostWaterSplash(float intensity);

 private:
  // Null without an audio manager, and also when that manager has no material manager.
  static MaterialAudioManager* Surfaces();
  // Sets the value for this bear's object, so two bears can have different speeds at once.
  void SetParam(const AudioParam& param, float value) {
    Audio::SetParam(param, value, GetObject());
  }
  void OnSleepStart();
  void OnSleepEnd();

  AudioEvent attackSoundEvent, jumpSoundEvent, jumpDoubleSoundEvent, jumpLongSoundEvent,
      diveSoundEvent, ledgeGrabSoundEvent, stompInitSoundEvent, stompHitSoundEvent,
      stompBoostSoundEvent, knockSoundEvent, bounceOnEntitySoundEvent, walkAlongLedgeSoundEvent,
      fallWindStartSoundEvent, fallWindStopSoundEvent, climbSoundEvent, swimSoundEvent,
      hitSoundEvent, dieSoundEvent, setAsleepMixEvent, setAwakeMixEvent;
  AudioParam speedFactorParam, fallWindSpeedParam, isLocalParam, isTinyBearParam;

  Ref<PlayerControllerBase> _playerController;
  // Copied from the owner in SetOwner and not refreshed afterwards.
  bool _isLocalPlayer = false;
  // The last material that was set. Starting at Default means that a first call with Default is
  // taken as a repeat.
  MaterialType _materialType = MaterialType::Default;
};

}  // namespace Qel
