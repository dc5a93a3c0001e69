// Music and ambience in a running level.

#include "engine/audio/AudioSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerBearController.h"
#include "game/sound/AmbienceBase.h"
#include "game/sound/SoundSourceInstance.h"
#include "game/sound/music/MusicPlayer.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

// Starts the real test level for each test. Play takes lines of script, so moving the player and
// waiting are written as text.
class LevelSound : public PlayTest {
 protected:
  LevelSound() { Play("scene test_level"); }

  static Object& Player() { return MusicPlayer::instance->GetObject(); }
  static Object& Ambience() { return FindFirst<AmbienceBase>()->GetObject(); }
  // Music plays on the music player's object, so that is where the tune is looked up. If it is not
  // playing at all, at throws and the test fails there.
  static std::shared_ptr<Playback> Tune() {
    return AudioSystem::Get().Find("Music_Shellbrook", Player()).at(0);
  }
  // Raises the camera's event by hand, without moving anything. The place that was left is given
  // as Default each time, whatever came before.
  static void Enter(CameraEnvironmentType place) {
    FindEnvironmentProbe()->OnEnvironmentChanged.Raise(CameraEnvironmentType::Default, place);
  }
};

// The 0.2 seconds cover many frames with the bear dead. A pause added on each of them would push
// the count above 1, and a single resume could then not bring it back to 0.
TEST_F(LevelSound, DeathPausesTheMusicOnce) {
  QelBehaviour::localPlayer->SetHealth(0);
  Play("wait 0.2");
  EXPECT_EQ(Tune()->pauseCount, 1);
  QelBehaviour::localPlayer->SetMaxHealth();
  Play("wait 0.1");
  EXPECT_EQ(Tune()->pauseCount, 0);
}

TEST_F(LevelSound, TheBossRoomIsHushedAndHeightsAreWindy) {
  // A box of 500 is large enough to surround the player where the level starts, so the trigger
  // takes effect without any walking.
  Load(
      "- {name: Room, BoxCollider: {size: 500, isTrigger: true}, CameraEnvironmentTrigger: "
      "BossRoom}");
  Play("wait 0.2");
  // The tune is still found as a playback, but no take of it can be heard: the room hushes the
  // music and does not stop it.
  EXPECT_EQ(Tune()->AudibleTake(), nullptr);
  EXPECT_TRUE(Audio::HasSwitch("Place.Indoor", Ambience()));

  // The short wait reads the wind while the bear is still close to a height of 15, where it blows
  // at about half strength.
  Play("place 0 15 0\nwait 0.04");
  EXPECT_NEAR(Audio::Param("Wind_Intensity", Ambience()), 0.5, 0.02);
}

TEST_F(LevelSound, TheDunesSwapTheirLoopsWithEachEnvironment) {
  // The level's own music goes first, so that the controller loaded next is the one that decides
  // what plays.
  Destroy(*FindObject("Music"));
  Load(R"(
- use: sound/ambience_astral
  name: Astral
  MusicControllerAstralWorld:
    {defaultMusicStart: Music_Hub, defaultMusicStop: Stop_Music_Hub,
     dunesSoundLoopStart: Music_Title, dunesSoundLoopStop: Stop_Music_Title}
)");
  Play("wait 0.1");
  EXPECT_FALSE(Audio::IsPlaying("Music_Hub", Player()));

  using enum CameraEnvironmentType;
  Object& astral = *FindObject("Astral");
  // The order matters. Silent follows the dunes to show that their loops stop with nothing in
  // their place, Default then brings the usual pair, and the second visit to the dunes proves that
  // the swap works more than once. Water stands for any other place and gets the usual pair too.
  for (const CameraEnvironmentType place : {AstralDunes, Silent, Default, AstralDunes, Water}) {
    Enter(place);
    const bool isElsewhere = place != AstralDunes && place != Silent;
    EXPECT_EQ(Audio::IsPlaying("Music_Title", Player()), place == AstralDunes);
    EXPECT_EQ(Audio::IsPlaying("Ambience_Star_Dunes", astral), place == AstralDunes);
    EXPECT_EQ(Audio::IsPlaying("Music_Hub", Player()), isElsewhere);
    EXPECT_EQ(Audio::IsPlaying("Ambience_Stars", astral), isElsewhere);
  }
}

TEST_F(LevelSound, ThePlaygroundsMachinesHumAndScrapeItsBallThudsAndItsDummyCreaks) {
  Object& pusher = *FindObject("Machines/Pusher");
  Object& slider = *FindObject("Machines/Slider");
  EXPECT_TRUE(Audio::HasSwitch("Surface.Wood", slider));
  int scraping = 0, quiet = 0;
  // Watches about six seconds, long enough for the slider to travel and to rest at an end. Both
  // counts must be above zero, so a scrape that never stops fails just like one that never starts.
  for (int frame = 0; frame < 6 * 60; ++frame) {
    Play("wait 0.0166");
    (Audio::IsPlaying("Surface_Friction", slider) ? scraping : quiet)++;
  }
  EXPECT_TRUE(scraping > 0 && quiet > 0) << "it stops at either end";
  EXPECT_TRUE(Audio::IsPlaying("Motor_Loop", pusher));

  Object& ball = *FindObject("Ball");
  ball.Require<Rigidbody>().SetPosition(ball.Position() + VEC_UP * 4.0f);
  bool thudded = false;
  // Looks after each frame and stops at the first one-shot, because such an object goes away with
  // its sound. Any one-shot in the level would count, not just one from the ball.
  for (int frame = 0; frame < 90 && !thudded; ++frame) {
    Play("wait 0.0166");
    thudded = !FindAll<SoundSourceInstance>().empty();
  }
  EXPECT_TRUE(thudded) << "on the lawn";

  Object& dummy = *FindObject("Dummy stand/Dummy");
  dummy.Require<Rigidbody>().SetAngularVelocity({0, 0, 3});
  Play("wait 0.05");
  EXPECT_TRUE(Audio::IsPlaying("Creak_Loop", dummy)) << "a dummy wobbles on its stand";
}

TEST_F(LevelSound, AStrollingTurtleIsHeardOnTheGrass) {
  Object& feet = *FindObject("Stroller/Model");
  bool isHeard = false;
  // Checks frame by frame for up to five seconds, since a footstep is short and a single look
  // could fall between two steps.
  for (int frame = 0; frame < 5 * 60 && !isHeard; ++frame) {
    Play("wait 0.0166");
    isHeard = Audio::IsPlaying("Surface_Footstep", feet);
  }
  EXPECT_TRUE(isHeard);
  EXPECT_TRUE(Audio::HasSwitch("Surface.Grass", feet));
}

}  // namespace
}  // namespace Qel
