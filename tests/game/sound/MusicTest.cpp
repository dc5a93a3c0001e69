/*
 * Checks which tune the music player has on as cages open, a boss is fought, a music item is worn
 * and scenes change. The tests raise the game's own events by hand, the controller in the scene
 * reacts to them, and the result is read from the playbacks on the music player's object. That
 * object is loaded by the fixture apart from the controllers, so a tune can outlive the scene that
 * a controller belongs to.
 */
#include "engine/audio/AudioSystem.h"
#include "game/core/flow/LevelLoader.h"
#include "game/cosmetics/items/MusicCosmetic.h"
#include "game/creatures/bosses/BossBase.h"
#include "game/sound/music/MusicPlayer.h"
#include "game/sound/music/MusicVolumeProbe.h"
#include "game/world/cages/BearCage.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

// A boss without behaviour of its own, so the test decides when each of its events is raised.
struct Sparring : BossBase {
  void InitializeBoss() override {}
  void ApplyBossRoomEntered() override {}
  void ApplyBossFightStart() override {}
  void ApplyBossDamaged(int) override {}
  void ApplyBossDead() override {}
  void ApplyBossUpdate() override {}
};

class Music : public GameTest {
 protected:
  Music() { Load("- use: sound/music_player"); }

  static bool IsOn(const char* tune) { return Audio::IsPlaying(tune, At("Music player")); }

  // Tells a paused tune from a running one, as both are still found by name. It lets two frames
  // pass to compare positions, so each call also moves the game forward.
  bool Advances(const char* tune) {
    const auto playback = AudioSystem::Get().Find(tune, At("Music player")).at(0);
    const double before = playback->Position();
    Frames(2);
    return playback->Position() > before;
  }
};

TEST_F(Music, TheTuneWaitsForEveryRescueJingleAndEndsWithTheLevel) {
  Load("- use: sound/music_shellbrook");
  Wait(1);
  BearCage::OnAnyCageOpened.Raise(0);
  Wait(1);
  BearCage::OnAnyCageOpened.Raise(1);
  // The call to Advances is what makes time pass in this loop. It comes first in the check, so the
  // jingle is asked about after those frames and may end during them without failing. The limit of
  // 30 seconds stops the loop if the jingle never ends.
  while (IsOn("Music_Rescue") && Time::Now() < 30) {
    ASSERT_FALSE(Advances("Music_Shellbrook") && IsOn("Music_Rescue"));
  }
  EXPECT_TRUE(Advances("Music_Shellbrook"));

  LevelLoader::OnLevelLoaderAnimationStart.Raise("hub");
  EXPECT_FALSE(IsOn("Music_Shellbrook"));
}

// The boss and the controller sit on the same object, which is what the dot refers to. Health 0
// ends the boss tune at once; at 3.9 seconds there is still silence, and at 4.1 the level's tune
// is back.
TEST_F(Music, ABossTakesOverUntilFourSecondsAfterItsDefeat) {
  Register<Sparring>();
  Load(
      "- {use: sound/music_shellbrook, Sparring: {characterRoot: Body}, MusicControllerShellbrook: "
      "{boss: .}, children: [{name: Body}]}");
  Frames();
  const auto& boss = At<BossBase>("Music");
  boss.OnEnteredBossRoomApplied.Raise();
  boss.OnBossFightStartApplied.Raise();
  boss.OnBossHealthUpdate.Raise(4);
  EXPECT_TRUE(IsOn("Music_Boss"));
  EXPECT_EQ(Audio::Param("Boss_Health", At("Music player")), 4);

  boss.OnBossHealthUpdate.Raise(0);
  Wait(3.9f);
  EXPECT_FALSE(IsOn("Music_Boss") || IsOn("Music_Shellbrook"));
  Wait(0.2f);
  EXPECT_TRUE(IsOn("Music_Shellbrook"));
}

TEST_F(Music, AWornItemKeepsItsTuneFromSceneToScene) {
  Load("- use: sound/music_hub");
  Frames();
  MusicCosmetic::onEquipMusicCosmetic.Raise("Music_Title", "Stop_Music_Title");
  EXPECT_FALSE(IsOn("Music_Hub"));

  // Removed at once, so the old controller is gone before the next one loads and finds the item
  // already worn. The item's tune then plays on, a cage brings no jingle, and taking the item off
  // starts the tune of the new level, not of the old one.
  DestroyImmediately(At("Music"));
  Load("- use: sound/music_shellbrook");
  Frames();
  BearCage::OnAnyCageOpened.Raise(0);
  EXPECT_TRUE(Advances("Music_Title"));
  EXPECT_FALSE(IsOn("Music_Shellbrook") || IsOn("Music_Rescue"));

  MusicCosmetic::onUnequipMusicCosmetic.Raise();
  EXPECT_TRUE(IsOn("Music_Shellbrook"));
  EXPECT_FALSE(IsOn("Music_Title"));
}

TEST_F(Music, AControllerThatIsEnabledAgainHearsOnlyTheMusicItem) {
  Load("- use: sound/music_shellbrook");
  Frames();
  // Switching off and on again does not restart the level's tune or the reaction to cages. The
  // music item must still be heard, and that is what the last check proves.
  At("Music").SetActive(false);
  At("Music").SetActive(true);
  BearCage::OnAnyCageOpened.Raise(0);
  EXPECT_FALSE(IsOn("Music_Shellbrook") || IsOn("Music_Rescue"));
  MusicCosmetic::onEquipMusicCosmetic.Raise("Music_Title", "Stop_Music_Title");
  EXPECT_TRUE(IsOn("Music_Title"));
}

// The sizes count as distances from the centre along the axis that is farthest out. With 2 and 6,
// an offset of 1 gives 0, an offset of 4 gives (4 - 2) / (6 - 2) = 0.5, and an offset of 9 is
// limited to 1.
TEST_F(Music, TheProbeMeasuresBetweenItsBoxes) {
  Load("- {name: Stage, at: [10, 0, 0], MusicVolumeProbe: {minBoxSize: 2, maxBoxSize: 6}}");
  const auto& probe = At<MusicVolumeProbe>("Stage");
  EXPECT_FLOAT_EQ(probe.DistanceFactorAt({11, 1, -1}), 0);
  EXPECT_FLOAT_EQ(probe.DistanceFactorAt({6, 0, 1}), 0.5f);
  EXPECT_FLOAT_EQ(probe.DistanceFactorAt({10, 9, 0}), 1);
}

}  // namespace
}  // namespace Qel
