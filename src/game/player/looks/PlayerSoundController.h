// A bear's sounds.
#pragma once

#include "engine/audio/Audio.h"
#include "game/core/MaterialTypeManager.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class PlayerControllerBase;

class PlayerSoundController : public QelBehaviour {
 public:
  void SetOwner(PlayerControllerBase&) {}
  void PostEvent(const AudioEvent&) {}
  void PlayJumpSound() {}
  void PlayDoubleJumpSound() {}
  void PlayLongJumpSound() {}
  void PlayDiveSound() {}
  void PlayAttackSound() {}
  void PlayStompInitSound() {}
  void PlayStompBoostSound() {}
  void PlayDamageSound() {}
  void PlayDeathSound() {}
  void PlayBounceOnEntity() {}
  void StartFallingWind() {}
  void StopFallingWind() {}
  void StartFriction() {}
  void StopFriction() {}
  void PlayStompHitSound(float) {}
  void PlayImpactOnGround(float) {}
  void UpdateFallingWindSpeed(float) {}
  void UpdateFrictionSpeed(float) {}
  void PlayKnockSound(MaterialTypeManager::MaterialType, float /*hitIntensity*/) {}
  void SetMaterialType(MaterialTypeManager::MaterialType) {}
};

}  // namespace Qel
