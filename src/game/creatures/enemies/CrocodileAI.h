// The crocodile of the giant's bath. It floats at the surface of the water that it is in, hunts
// only bears that swim, and dives toward its prey's depth. Water never harms it.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/base/Bounds.h"
#include "game/creatures/enemies/EnemyBase.h"

namespace Qel {

class CrocodileAI : public EnemyBase {
 public:
  static constexpr float DEATH_SPLASH_INTENSITY = 0.3f;

  static void Describe(Type<CrocodileAI>& type);
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;
  void BeforeMotorUpdate(float deltaTime) override;

  float WaterHeight() const { return waterHeight; }

 protected:
  Quat GetDesiredRotation(Quat current) override;
  bool IsTargetPlayerValid(const PlayerControllerBase& player) const override;
  void KillEnemy() override;

 private:
  static constexpr float HEADING_WOBBLE = 20;  // degrees

  AudioEvent moveSoundLoopStart, moveSoundLoopStop;
  Bounds waterBounds;      // of the water that it entered last
  float waterHeight = 0;   // its top
  float targetHeight = 0;  // where it swims, no higher than the surface
};

}  // namespace Qel
