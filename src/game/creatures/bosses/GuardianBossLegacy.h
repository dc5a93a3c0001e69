// The old stone guardian, for one bear: it rises from its tomb, walks at the bear, swings at one
// close by and slams shock waves ahead on a timetable. Blows do nothing to it; a block tagged
// GuardianBlock that lands in its trigger hurts it, after which it reels for 3 s and calls up
// minions. It can be hurt from the start of the fight and again after each recovery.
#pragma once

#include <array>
#include <vector>

#include "engine/audio/Audio.h"
#include "game/creatures/bosses/BossLegacy.h"

namespace Qel {

class CapsuleCollider;

class GuardianBossLegacy : public BossLegacy {
 public:
  static void Describe(Type<GuardianBossLegacy>& type);
  void OnAttackHit(PlayerAttackController& /*attackOrigin*/) override {}

  int GetCurrentAttack() const { return currentAttack; }
  float GetSpeed() const { return speed; }
  const Object* GetGroundAttack() const { return groundAttack.Get(); }

 protected:
  void InitializeBoss() override;
  void HandleBossRoomEntered() override;
  void HandleBossFightStart() override;
  void HandleBossDamaged() override;
  void HandleBossUpdate() override;
  void HandleBossDeath() override;
  void HandleBossPaused() override;
  void HandleBossResumed() override;
  void OnTriggerEnterByPlayer(PlayerControllerBase& player) override { StartIntroCutscene(player); }
  void OnTriggerEnterNonPlayer(Collider& enteringCollider) override;
  void PlayDamageAnimation() override;

 private:
  static constexpr float BASE_SPEED = 3.5f;
  static constexpr float SPEED_PER_HIT = 0.75f;
  std::array<uint8_t, 12> attackSequence = {5, 3, 5, 4, 2, 5, 3, 4, 6, 1, 4, 5};

  Routine Footsteps();
  Routine GroundAttack();
  Routine NearAttack();
  Routine Recover();
  Routine FinishDeath();
  void StartFootsteps();
  void ScheduleNextGroundAttack();
  void SpawnMinion(Vec3 offset, Quat facing);
  void DestroyGroundAttack();
  Object* FindNearestAttractor() const;
  void SetAttack(int attack) const;
  void FocusOnTheBoss() const;

  float speed = BASE_SPEED;
  float rotSpeed = 80;  // degrees a second
  Vec3 dir = VEC_ZERO;
  Ref<Object> groundAttackTemplate;
  float nextGroundAttack = 0;
  Ref<Object> groundAttack;
  float nextNearAttack = 0;
  int currentAttack = 0;  // 0 none, 1 the shock wave, 2 the swing
  float _startMoveTime = 0;
  AudioEvent impactMidSoundEvent;
  AudioEvent impactLowSoundEvent;
  Ref<Object> minionTemplate;
  std::vector<Ref<Object>> bossAttractors;
  float attractorRange = 6;  // squared at creation
  Ref<Object> bridge;
  Vec3 startPos = VEC_ZERO;
  int sequenceIndex = 0;

  Ref<CapsuleCollider> _capsule;
  RoutineHandle _footsteps;
  int _minionViewId = 1900;  // views that nothing else in a scene numbers
};

}  // namespace Qel
