// The sphinx's loose nose. A bear that lands on it sets it sliding down the face, and at the end of
// its drop it bursts into rubble and is gone, leaving open what it sat over.
#pragma once

#include "engine/render/effects/ParticleSystem.h"
#include "game/world/triggers/PlayerDetectors.h"

namespace Qel {

class SphinxNose : public QelBehaviour, public IPlayerCollisionDetector {
 public:
  static void Describe(Type<SphinxNose>& type);
  void OnStart() override;
  void OnPlayerCollision() override;
  bool IsFalling() const { return _isFalling; }

 private:
  static constexpr float FALL_SPEED = 1.2f;  // units a second

  Routine Fall();

  float fallDistance = -6;  // a local height below its rest, where it bursts
  // Both stand apart from the nose, which does not outlive its fall.
  Ref<ParticleSystem> particles1, particles2;
  float firstRockBreakIntensity = 0.6f;
  float secondRockBreakIntensity = 0.8f;
  Ref<Object> soundSourceInitialTransform;  // where the first crack is heard; the nose without it

  bool _isFalling = false;
};

}  // namespace Qel
