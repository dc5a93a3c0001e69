// Breaks under a punch: a blow that lands, not one that only comes within reach.
#pragma once

#include "engine/audio/Audio.h"
#include "game/world/triggers/PlayerDetectors.h"

namespace Qel {

class DestructibleByAttack : public QelBehaviour, public IPlayerAttackDetector {
 public:
  static void Describe(Type<DestructibleByAttack>& type);
  void OnAttackHit(PlayerAttackController& attackOrigin) override;

 private:
  Ref<Object> destroyParticles;
  AudioEvent breakSoundEvent;
};

}  // namespace Qel
