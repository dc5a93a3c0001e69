/*
 * Removes an object when a player's attack hits it, leaving particles and a sound at its place.
 * Both effects are optional.
 */
#include "game/levels/hive/DestructibleByAttack.h"

#include "engine/world/Type.h"
#include "game/sound/AudioManager.h"

namespace Qel {

void DestructibleByAttack::Describe(Type<DestructibleByAttack>& type) {
  type.Field("destroyParticles", &DestructibleByAttack::destroyParticles)
      .Field("breakSoundEvent", &DestructibleByAttack::breakSoundEvent);
}

void DestructibleByAttack::OnAttackHit(PlayerAttackController& /*attackOrigin*/) {
  Object& object = GetObject();
  if (destroyParticles) Instantiate(*destroyParticles, object.Position(), object.Rotation());
  if (audioManager) audioManager->CreateSoundEvent(breakSoundEvent, object.Position());
  // Comes last, because the particles and the sound take their place from this object.
  Destroy(object);
}

}  // namespace Qel
