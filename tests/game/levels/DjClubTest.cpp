// The village's DJ club: its door, the choice of a costume bear, the beat of its loop and its
// pages.

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/world/Time.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/save/SaveManager.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/levels/hub/DjAreaManager.h"
#include "game/levels/hub/HubManager.h"
#include "game/levels/hub/SpeakerAnimation.h"
#include "game/player/PlayerBearController.h"
#include "game/sound/music/MusicPlayer.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using Costume = DjAreaManager::RavoCostume;

class DjClub : public PlayTest {
 protected:
  static SaveGame& Save() { return SaveManager::GetCurrentSave(); }
  static Object& Club() { return *FindObject("DJ Club Place/Club"); }
  static DjAreaManager& Manager() { return Club().Require<DjAreaManager>(); }
  static Vec3 At(Vec3 local) { return Club().TransformPoint(local); }
  /// Along the club's axis, from the middle of its floor: the door is at -6.7.
  /// The bear's object, which stays when the bear is hidden and the game no longer lists it.
  Object& Bear() const { return *_bear; }
  float DepthOfBear() const { return Club().InverseTransformPoint(Bear().Position()).z; }
  static bool Shows(const char* window) {
    const Object* found = Club().Find(fmt::format("Screens/{}", window));
    return found && found->IsActive();
  }

  void Arrive(bool isBearFiveFree) {
    driver.StartIn("hub");
    SitThroughCinematics();
    if (Save().IsBearSaved(DjAreaManager::BOUNCER_BEAR) != isBearFiveFree) {
      Save().SetBearSaved(DjAreaManager::BOUNCER_BEAR, isBearFiveFree);
      const Ref<HubManager> old = HubManager::instance;
      LevelLoader::LoadLevel("hub", 0, false, false);
      driver.WaitUntil("a fresh hub",
                       [&] { return !old && HubManager::instance && QelBehaviour::localPlayer; });
      driver.Wait(0.5f);
      SitThroughCinematics();
    }
    _bear = &Driver::Bear().GetObject();
  }

  /// From the walkway, straight at the door.
  void WalkToTheDoor() {
    driver.Place(At({0, 0.5f, -12}));
    driver.Wait(0.5f);
    const Vec3 inside = At({0, 0, -3});
    driver.WaitUntil("the door", [&] {
      driver.SteerToward(inside.x, inside.z);
      return CinematicManager::IsCinematicRunning() || DepthOfBear() > -5;
    });
    driver.Stick({0, 0});
  }

  /// Chooses at the door through the window, and sits through the bouncer's answer and the way in.
  void ChooseAtTheDoor(int costume) {
    WalkToTheDoor();
    driver.WaitUntil("the choice", [&] {
      if (CinematicManager::IsCinematicRunning()) driver.Press("Jump");
      return Shows("Choice");
    });
    driver.Wait(0.5f);
    driver.Click(fmt::format("Choice/Bears/{}", costume + 1));
    driver.Wait(0.5f);
    SitThroughCinematics();
    driver.Wait(4);
  }

 private:
  Ref<Object> _bear;
};

TEST_F(DjClub, LongTheBouncerTurnsTheBearAwayUntilBearFiveIsFree) {
  Arrive(false);
  EXPECT_TRUE(Club().Find("Refusal")->IsActive());
  EXPECT_FALSE(Club().Find("Welcome")->IsActive());
  WalkToTheDoor();
  ASSERT_TRUE(CinematicManager::IsCinematicRunning()) << "the bouncer has his say";
  SitThroughCinematics();
  EXPECT_LT(DepthOfBear(), -10);
  // He sends the bear back down the walkway, and again when it tries once more.
  const Vec3 inside = At({0, 0, -3});
  for (int i = 0; i < 90; ++i, driver.Frames()) driver.SteerToward(inside.x, inside.z);
  driver.Stick({0, 0});
  SitThroughCinematics();
  EXPECT_LT(DepthOfBear(), -10);
  EXPECT_FALSE(Shows("Choice"));
  EXPECT_FALSE(Manager().hasChosenBear);
}

// The loop that the bear picks at the door plays, the lights take its colour, Tovin dances to it
// and the speakers pump once a beat of its tempo.
TEST_F(DjClub, LongOnceInTheChosenLoopPlaysAndTheSpeakersPumpOnItsBeat) {
  Arrive(true);
  EXPECT_FALSE(Club().Find("Refusal")->IsActive());
  ChooseAtTheDoor(static_cast<int>(Costume::RapperBear));
  ASSERT_EQ(Manager().GetSelectedCostume(), Costume::RapperBear);
  EXPECT_GT(DepthOfBear(), -6) << "shown in";
  EXPECT_TRUE(Bear().IsActive());
  EXPECT_FALSE(Shows("Choice"));

  const DjAreaManager::RavoBearData& rapper = Manager().GetSelectedBearData();
  ASSERT_EQ(rapper.musicBpm, 90);
  EXPECT_TRUE(Audio::IsPlaying(rapper.musicLoopStart, MusicPlayer::instance->GetObject()));
  EXPECT_FALSE(Audio::IsPlaying("Music_Ravo_Night", MusicPlayer::instance->GetObject()));
  EXPECT_EQ(Material::Load("djclub/lights")->GetColor("_TintColor"), rapper.lightsColor);
  const Animator& tovin = *Club().Find("Cast/Tovin/Model")->Get<Animator>();
  EXPECT_FLOAT_EQ(tovin.Speed(), 90 / 60.0f);

  // The cone's material swells on every beat, and the cone itself rides the same wave: rising
  // crossings of zero come 60 / bpm seconds apart, and the swing reaches nearly one each way.
  const std::shared_ptr<Material> cone = Material::Load("djclub/cone");
  const Object& coneBody = *Club().Find("Pit/Cone");
  const Object& pulse = *Club().Find("Pit/Pulse");
  std::vector<float> rises;
  float previous = cone->GetFloat("_Offset"), low = 0, high = 0, worstRide = 0;
  for (int i = 0; i < 300; ++i) {
    driver.Frames();
    const float offset = cone->GetFloat("_Offset");
    low = std::min(low, offset), high = std::max(high, offset);
    if (previous < 0 && offset >= 0) rises.push_back(Time::Now());
    previous = offset;
    const float expectedY = pulse.Position().y - 2.6f - offset;
    worstRide = std::max(worstRide, std::abs(coneBody.Position().y - expectedY));
  }
  ASSERT_GE(rises.size(), 4u);
  const float period = (rises.back() - rises.front()) / static_cast<float>(rises.size() - 1);
  EXPECT_NEAR(period, 60 / rapper.musicBpm, 0.02f);
  EXPECT_NEAR(high, 0.99f, 0.03f);
  EXPECT_NEAR(low, -0.99f, 0.03f);
  EXPECT_LT(worstRide, 0.3f) << "the cone follows the beat within a step";
}

TEST(SpeakerPulse, SwingsOncePerBeatAndPeaksNearOneEachWay) {
  const struct { float bpm, offset; } cases[] = {{90, 0}, {124, 1.25f}, {140, -3}};
  for (const auto& c : cases) {
    const float beat = 60 / c.bpm;
    float high = -2, low = 2;
    for (float t = 0; t < beat; t += beat / 400) {
      const auto pulse = [&](float time) {
        return SpeakerAnimation::BeatPulse(time, c.bpm, c.offset);
      };
      const float p = pulse(c.offset + 7 + t);
      EXPECT_NEAR(p, pulse(c.offset + 7 + t + beat), 1e-3f) << c.bpm;
      high = std::max(high, p), low = std::min(low, p);
    }
    EXPECT_NEAR(high, 0.99f, 0.01f) << c.bpm;
    EXPECT_NEAR(low, -0.99f, 0.01f) << c.bpm;
  }
}

// Next and previous go round the four; the discs show the covers of the bear and the one before,
// and staying on the bear that plays leaves its loop alone.
TEST_F(DjClub, ThePagesGoRoundTheFourBearsAndTheDiscsFollow) {
  Arrive(true);
  DjAreaManager& club = Manager();
  int starts = 0;
  club.OnMusicStart.Subscribe(&club, [&](const AudioEvent&, const AudioEvent&) { ++starts; });
  const auto label = [](const char* disc) {
    return Club().Find(fmt::format("Booth/{}", disc))->Get<Renderer>()->SharedMaterial(1);
  };
  const auto cover = [&](Costume costume) { return club.GetBearData(costume).coverMaterial; };

  club.ShowBearDescriptionUI(static_cast<int>(Costume::NightBear));
  driver.Wait(0.5f);
  EXPECT_EQ(starts, 0) << "the bear that plays already";
  EXPECT_TRUE(club.IsBearDescriptionOpened());
  EXPECT_TRUE(Shows("Page"));
  EXPECT_TRUE(Shows("Page/Pages/1"));
  EXPECT_FALSE(Bear().IsActive());

  club.SelectPreviousBear();
  EXPECT_EQ(club.GetSelectedCostume(), Costume::SheriffBear);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(label("Current disc"), cover(Costume::SheriffBear));
  EXPECT_EQ(label("Previous disc"), cover(Costume::NightBear));
  EXPECT_TRUE(Shows("Page/Pages/4"));
  EXPECT_FALSE(Shows("Page/Pages/1"));
  club.SelectNextBear();
  EXPECT_EQ(club.GetSelectedCostume(), Costume::NightBear);
  driver.Click("Page/Next");
  EXPECT_EQ(club.GetSelectedCostume(), Costume::SummerBear);
  EXPECT_EQ(starts, 3);

  driver.Click("Page/Close");
  driver.Wait(0.5f);
  EXPECT_FALSE(club.IsBearDescriptionOpened());
  EXPECT_FALSE(Shows("Page"));
  EXPECT_TRUE(Bear().IsActive());
  EXPECT_EQ(Bear().LocalScale(), VEC_ONE);

  // Chosen at the door, a bear's disc plays beside the next bear's.
  club.OnBearChosen(static_cast<int>(Costume::SheriffBear));
  EXPECT_EQ(label("Current disc"), cover(Costume::SheriffBear));
  EXPECT_EQ(label("Previous disc"), cover(Costume::NightBear));
  club.OnBearChosen(static_cast<int>(Costume::NightBear));
  EXPECT_EQ(label("Previous disc"), cover(Costume::SummerBear));
  SitThroughCinematics();
}

// The page's box takes 150 coins for a costume piece not yet owned, and nothing from a bear who
// cannot pay.
// Tovin goes on dancing while nobody is on the club's island, and is still at it on the next visit.
TEST_F(DjClub, LongTovinStillDancesToTheChosenLoopOnALaterVisit) {
  Arrive(true);
  ChooseAtTheDoor(static_cast<int>(Costume::SheriffBear));
  driver.Place(At({0, 0.5f, -30}));  // down the walkway, off the island
  driver.Wait(2);
  ASSERT_FALSE(Club().Find("Cast")->IsActive());
  driver.Place(At({0, 0.5f, -3}));
  driver.Wait(1);
  Animator& tovin = *Club().Find("Cast/Tovin/Model")->Get<Animator>();
  EXPECT_TRUE(tovin.GetBool("dance"));
  EXPECT_FLOAT_EQ(tovin.Speed(), 140 / 60.0f);
  for (int stand = 1; stand <= 4; ++stand)
    EXPECT_TRUE(Club().Find(fmt::format("Cast/Costume bear {}", stand))->IsActive());
}

// A page opened with a punch at its stand stays with what the player does on it: the stand does not
// open it afresh while the hidden bear's punch lingers.
TEST_F(DjClub, APageOpenedAtItsStandTurnsToTheNextBearAndOffersItsBox) {
  Arrive(true);
  driver.Place(At({-3.6f, 0.5f, -3.6f}));  // before the first stand
  driver.Wait(0.5f);
  driver.Press("Attack");
  driver.Wait(1);
  ASSERT_TRUE(Shows("Page"));
  driver.Click("Page/Next");
  driver.Wait(1);
  EXPECT_EQ(Manager().GetSelectedCostume(), Costume::SummerBear);
  driver.Click("Page/Box button");
  driver.Wait(0.5f);
  EXPECT_TRUE(Shows("Box"));
}

TEST_F(DjClub, ThePagesCostumeBoxSellsAMissingPieceForItsPrice) {
  Arrive(true);
  DjAreaManager& club = Manager();
  Save().SubTotalCoinCount(Save().GetSavedCoinBalance());
  Save().AddTotalCoinCount(149);
  club.ShowBearDescriptionUI(static_cast<int>(Costume::SummerBear));
  driver.Wait(0.5f);
  driver.Click("Page/Box button");
  driver.Wait(0.5f);
  ASSERT_TRUE(Shows("Box"));
  driver.Click("Box/Yes");
  driver.Wait(0.5f);
  EXPECT_EQ(Save().GetSavedCoinBalance(), 149);
  EXPECT_FALSE(Shows("Box"));

  Save().AddTotalCoinCount(1);
  driver.Click("Page/Box button");
  driver.Wait(0.5f);
  driver.Click("Box/Yes");
  driver.Wait(0.5f);
  EXPECT_EQ(Save().GetSavedCoinBalance(), 0);
  EXPECT_FALSE(Shows("Box"));
  const Object& opening = *FindObject("Studio Place/Studio/Box opening");
  EXPECT_TRUE(opening.IsActive());
}

}  // namespace
}  // namespace Qel
