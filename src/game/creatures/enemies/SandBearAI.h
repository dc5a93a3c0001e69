// The bear of the dunes. While calm it swims under the sand, and all that shows of it is a bump
// that runs along the ground; when it sees a bear it bursts out facing it and gathers speed, and
// once it gives up it digs back in where it stands.
#pragma once

#include "game/creatures/enemies/EnemyBase.h"

namespace Qel {

class ParticleSystem;

class SandBearAI : public EnemyBase {
 public:
  static void Describe(Type<SandBearAI>& type);
  void OnStart() override;
  void OnStep() override;
  bool IsBuried() const { return _isBuried; }

 private:
  static constexpr float BURY_DELAY = 0.75f;       // seconds from calming down to vanishing
  static constexpr float HEAD_DUST_DELAY = 0.25f;  // seconds out before it moves at all
  static constexpr float SPEED_UP_TIME = 1;        // seconds to its full speed after that
  static constexpr float BUMP_RATE_FACTOR = 4;     // of the bump's own rates, while buried
  static constexpr float GROUND_PROBE = 20;        // how far below a bear in the air it digs in

  void HandleAggroStart() override;
  void HandleRoamingStart() override;
  void KillEnemy() override;
  void Respawn() override;
  void SetEnemyActive(bool active) override;

  void Bury();
  void SetBuriedLook(bool buried);
  Routine SpeedUp();

  Ref<ParticleSystem> undergroundFX;  // the sand bump
  Ref<ParticleSystem> headDust;
  AudioEvent unburySoundEvent, burySoundEvent;

  float _baseSpeed = 0;
  float _bumpRate = 0, _bumpRateOverDistance = 0;
  bool _isBuried = false;
  RoutineHandle _speedupRoutine, _buryRoutine;
};

}  // namespace Qel
