// What the bosses' clips and emitters make of the moments and changes that reach them.
#include "engine/animation/AnimationClip.h"
#include "engine/audio/Audio.h"
#include "game/creatures/bosses/BossAnimationEvents.h"
#include "game/creatures/bosses/BossBase.h"
#include "game/creatures/bosses/GuardianSoundManager.h"
#include "game/sound/SoundSourceInstance.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

// A boss that does nothing of its own. The empty overrides make BossBase usable in a scene, and
// leave the test to raise its events by hand.
struct Stoneface : BossBase {
  void InitializeBoss() override {}
  void ApplyBossRoomEntered() override {}
  void ApplyBossFightStart() override {}
  void ApplyBossDamaged(int) override {}
  void ApplyBossDead() override {}
  void ApplyBossUpdate() override {}
};

struct BossRelays : GameTest {};

TEST_F(BossRelays, TheGuardiansDeathCryOutlivesItsEmitter) {
  // Must come before Load, whose text names Stoneface as a component.
  Register<Stoneface>();
  Load(R"(
- use: sound/audio_manager
- {name: Guardian, Stoneface: {characterRoot: Body}, children: [{name: Body}]}
- name: Sounds
  GuardianSoundManager: {guardianBoss: Guardian, hitSoundEvent: Hit_Heavy, dieSoundEvent: Defeat,
                         growlSoundLoopStart: Growl_Loop, growlSoundLoopStop: Stop_Growl_Loop}
)");
  Frames();
  const BossBase& guardian = At<BossBase>("Guardian");
  // Health is announced without any real damage: a value above zero plays the hit sound on the
  // emitter, and zero plays the death cry.
  guardian.OnBossHealthUpdate.Raise(2);
  EXPECT_TRUE(Audio::IsPlaying("Hit_Heavy", At("Sounds")));

  guardian.OnBossHealthUpdate.Raise(0);
  // Emitter and boss go straight after the cry starts, with no frame between. The sound must
  // therefore be playing on some other object, and the count of exactly 1 rules out both a lost
  // cry and a doubled one.
  Destroy(At("Sounds"));
  Destroy(At("Guardian"));
  Frames(3);
  int crying = 0;
  for (SoundSourceInstance* source : FindAll<SoundSourceInstance>())
    crying += Audio::IsPlaying("Defeat", source->GetObject());
  EXPECT_EQ(crying, 1);
}

// The same moment is sent twice with different clip weights. The knock is raised both times, but
// dust appears only at 0.9 and not at 0.5, so a clip that is half blended in is still heard by
// subscribers without showing the effect.
TEST_F(BossRelays, ARatsPunchRaisesDustOnlyFromAClipInFullSwing) {
  Provide("templates/dust.yaml", "name: Dust");
  Load("- {name: Rat, at: [0, 0, 5], RatBossAnimationEvents: {punchFX: {use: dust}}}");
  Frames();
  auto& relay = At<RatBossAnimationEvents>("Rat");
  int knocks = 0;
  relay.OnKnockFist.Subscribe(&relay, [&] { ++knocks; });

  relay.PunchGround({.floatParameter = 2, .weight = 0.5f});
  EXPECT_EQ(knocks, 1);
  EXPECT_FALSE(FindObject("Dust"));

  relay.PunchGround({.floatParameter = 2, .weight = 0.9f});
  EXPECT_EQ(knocks, 2);
  ASSERT_TRUE(FindObject("Dust"));
  // Seen from the rat at (0, 0, 5), the dust is offset by (2, 16, 32); its x equals the
  // floatParameter that was sent.
  EXPECT_EQ(FindObject("Dust")->Position(), Vec3(2, 16, 37));
}

}  // namespace
}  // namespace Qel
