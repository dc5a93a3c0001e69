// The old giant rat, for one bear: it turns to follow the bear and, in a cycle of twelve, slams its
// head down where the bear is heading, sweeps its paws side to side, or spins with its tail out.
// Only the head that has just come down can be struck, for one second; a slam that is not struck
// comes again, with the attack before it.
#pragma once

#include <array>
#include <memory>

#include "engine/audio/Audio.h"
#include "game/creatures/bosses/BossLegacy.h"

namespace Qel {

class CutsceneAnimationController;
class ParticleSystem;
class Renderer;

class RatBossLegacy : public BossLegacy {
 public:
  static void Describe(Type<RatBossLegacy>& type);

  /// Puts the focus camera on the rat, for the scene's entrance.
  void EnterRoom();
  int GetCurrentAttack() const { return currentAttack; }
  int GetSequenceIndex() const { return sequenceIndex; }

 protected:
  void InitializeBoss() override;
  void HandleBossRoomEntered() override;
  void HandleBossFightStart() override;
  void HandleBossDamaged() override { isInvulnerable = true; }
  void HandleBossUpdate() override;
  void HandleBossDeath() override;
  void HandleBossPaused() override;
  void HandleBossResumed() override;
  void OnTriggerEnterByPlayer(PlayerControllerBase& player) override { StartIntroCutscene(player); }

 private:
  std::array<uint8_t, 12> attackSequence = {2, 3, 1, 3, 2, 2, 1, 2, 3, 3, 2, 1};

  void StartNextAttack();
  Routine HeadSlam();
  Routine Sweep();
  Routine TailSpin();
  Routine SettleTailDust();
  Routine FinishDeath();
  void EndAttack();
  void UpdateBeams();
  Object* SweepObject() const;

  float rotSpeed = 40;  // degrees a second
  float targetRot = 0;  // yaw
  bool rotToPlayer = true;
  int sequenceIndex = 0;
  float nextAttack = 0;
  int currentAttack = 0;  // 1 head slam, 2 sweep, 3 tail spin
  Ref<Object> headDamageBox;
  Ref<Object> headCollision;
  Ref<Object> invisibleWall;
  AudioEvent headCollisionSoundEvent;
  Ref<Renderer> beams;
  std::shared_ptr<Material> beamOpaque;
  std::shared_ptr<Material> beamTransparent;
  Ref<CutsceneAnimationController> endCutscene;
  Ref<Object> focusTarget;
  Ref<ParticleSystem> tailDustParticles;
};

}  // namespace Qel
