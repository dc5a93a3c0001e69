/*
 * Plays the hub with stick, key presses and clicks, and checks what comes of it in the scene, the
 * save and the open windows. The fixture's tests start a scene, act through `driver`, let frames
 * or seconds pass and then look. Tests that mark bears as saved load the hub again before they
 * look at its bears. The last three tests stand apart from the fixture: one checks the wheel's
 * angles without a scene, and two run several games at once that wait for one another at agreed
 * points.
 */
#include <set>

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/content/Content.h"
#include "engine/content/Scenes.h"
#include "engine/net/NetClient.h"
#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/progression/BearsData.h"
#include "game/core/save/SaveManager.h"
#include "game/core/text/LanguageManager.h"
#include "game/cosmetics/wheel/FortuneWheel.h"
#include "game/levels/LevelExit.h"
#include "game/levels/hive/DestructibleByAttack.h"
#include "game/levels/hub/DateTimeManager.h"
#include "game/levels/hub/HubManager.h"
#include "game/levels/hub/LevelEntrance.h"
#include "game/levels/missions/MissionManager.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/online/vote/VoteManager.h"
#include "support/game/GameTest.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

// Looks the entrance up anew on each call, so no reference is carried over a reload. The result is
// dereferenced at once: the hub must be loaded and have an entrance to that level.
LevelEntrance& Entrance(LevelID level) { return *Ref(HubManager::GetLevelEntrance(level)); }

// Adds shared moves but no setup of its own, so each test starts the scene that it needs.
class Hub : public PlayTest {
 protected:
  static SaveGame& Save() { return SaveManager::GetCurrentSave(); }

  /// As if no level held a daily mission yet: the counter turns every start away.
  static void OfferNoMission() { Content::Get().Provide("Data/Missions.yaml", "playable: []"); }

  // Waits for two things: `old` turns false once the previous manager is gone, and `instance` is
  // set by the new one. Testing `instance` alone could succeed at once on the manager that is
  // about to be unloaded. If there was no hub before, `old` is empty from the start and the second
  // condition decides.
  void Reload() {
    const Ref<HubManager> old = HubManager::instance;
    LevelLoader::LoadLevel("hub", 0, false, false);
    driver.WaitUntil("a fresh hub", [&] { return !old && HubManager::instance; });
    driver.Wait(0.5f);
  }

  /// Runs at the target, and stops steering once `isDone` holds.
  void RunAt(const Object& target, const std::function<bool()>& isDone) {
    // Steering happens inside the condition, so the stick is aimed again at each check from
    // wherever the bear has got to.
    driver.WaitUntil(target.Name(), [&] {
      driver.SteerToward(target.Position().x, target.Position().z);
      return isDone();
    });
    // The last steering is still held when the wait ends; without this the bear would run on.
    driver.Stick({0, 0});
    driver.Wait(1);
  }

  // Takes the bear's going inactive as the sign of entry, so it suits volumes that take the bear
  // away, such as a level entrance or the exit ring. For a trigger that leaves the bear active,
  // use RunAt with a condition of its own.
  void StepInto(const Component& volume) {
    RunAt(volume.GetObject(), [] { return !Driver::Bear().IsActive(); });
  }

  /// Along the tutorial path, from where the bear stands.
  void LeapTo(float z, int jumps) {
    // Steers for a number of frames toward x = 70 and the given z. Within 0.6 of the mark the
    // stick is centred again in the same frame, so the bear stops there instead of running past
    // it.
    const auto steerFor = [&](int frames) {
      for (int i = 0; i < frames; ++i, driver.Frames()) {
        if (driver.SteerToward(70, z) < 0.6f) driver.Stick({0, 0});
      }
    };
    steerFor(12);
    // Each jump holds the button for 28 frames and lets go for 3, so that the next Hold is a new
    // press. With the run-up of 12 frames and the 60 for landing, one jump takes 12 + 31 + 60 =
    // 103 frames and two take 134.
    for (int i = 0; i < jumps; ++i) {
      driver.Hold("Jump");
      steerFor(28);
      driver.Release("Jump");
      steerFor(3);
    }
    steerFor(60);
    driver.Stick({0, 0});
  }
};

// The tutorial's tip says that a punch smashes crates. On a slow machine a player's quick tap was
// all it had, and the crates only gave way to stomps.
TEST_F(Hub, AQuickTapOfAttackSmashesATutorialCrateAtFourteenFrames) {
  driver.StartIn("hub");
  // At this rate a frame lasts about 71 ms. The key goes down and up one frame apart, posted at
  // the window itself, so the tap is as short as described above.
  driver.SetFrameRate(14);
  const auto crates = [] { return FindAll<DestructibleByAttack>().size(); };
  const size_t before = crates();
  ASSERT_GE(before, 3u);
  driver.Place({71, -7, 9});
  driver.Walk(72.4f, 11.6f);
  driver.Wait(0.3f);
  Window::Get().Post(KeyEvent{Key::E, true});
  driver.Frames();
  Window::Get().Post(KeyEvent{Key::E, false});
  driver.Wait(1);
  // One crate fewer, not merely fewer: a punch that broke two would fail as well.
  EXPECT_EQ(crates(), before - 1);
}

// One unbroken playthrough: the tutorial's leaps, the stop at Zavori, the way to the entrance, the
// level, its exit ring and the hub again. Each stretch begins where the last one left the bear, so
// moving a platform or a waypoint can upset everything after it.
TEST_F(Hub, LongWalkFromTheTutorialIntoShellbrookAndBack) {
  driver.Launch();
  // Reloading only after the loader reports ready keeps the reload from cutting into the start
  // that Launch set off.
  driver.WaitUntil("the loader", [] { return LevelLoader::isLevelReadyToStart; });
  Reload();
  SitThroughCinematics();
  EXPECT_EQ(Driver::Bear().GetHealth(), 2);

  // Take-off and landing are z values on the line x = 70. The single jumps cross 8 and 8.5 units;
  // {-11, 3, 2} crosses 14 with two presses.
  struct Leap {
    float from, to;
    int jumps;
  };
  for (const auto& [from, to, jumps] :
       {Leap{-40, -32, 1}, {-24.5f, -16, 1}, {-11, 3, 2}, {15, 24, 2}}) {
    driver.Walk(70, from);
    LeapTo(to, jumps);
    // An ASSERT, since the next leap cannot begin from a platform that was missed.
    ASSERT_NEAR(Driver::Bear().GetPosition().z, to, 2);
  }
  // The walk began at health 2, so the bear has to gain a point somewhere along the leaps.
  EXPECT_EQ(Driver::Bear().GetHealth(), 3);
  EXPECT_FALSE(Save().IsTutorialCompleted());
  // This stop ends in a cinematic and not in the bear's going inactive, hence the other condition.
  // The save must say that the tutorial is unfinished before it and completed after it.
  RunAt(*FindObject("Intro Objects/Zavori"), CinematicManager::IsCinematicRunning);
  SitThroughCinematics();
  EXPECT_TRUE(Save().IsTutorialCompleted());

  // Waypoints as x and z. The last one only brings the bear near the entrance; StepInto runs the
  // rest of the way.
  Play("walk 62.4 50.4\nwalk 47.5 64\nwalk 28 82\nwalk 27 95\nwalk 14 98.3\nwalk -8 128.5");
  StepInto(Entrance(LevelID::Shellbrook));
  HubManager::lastPlatform->TryStartPlatform();
  driver.Wait(3.5f);
  // Has to be checked before the wait for the level: by now the start must have lifted the bear
  // above y = 10, while the hub is still loaded.
  EXPECT_GT(Driver::Bear().GetPosition().y, 10);
  driver.WaitForScene("level_1");
  driver.Wait(1);
  SitThroughCinematics();

  // The ring waits until the bear is far away, and takes it again after a change of mind.
  const LevelExit& ring = *LevelExit::currentLevelExit;
  driver.Wait(6);
  EXPECT_EQ(ring.GetObject().LocalScale(), VEC_ZERO);
  Play("walk 4 -70\nwalk 32 -70\nwalk 4 -70\nwalk -2 -82");
  StepInto(ring);
  driver.Click("Exit question/No");
  // Leaves time for the ring to give the bear back. Were the bear still inactive, the second
  // StepInto would count as done at once without any new entry.
  driver.Wait(1.5f);
  EXPECT_FALSE(QelBehaviour::game->HasRemovedPlayerUiRules());
  StepInto(ring);
  driver.Click("Exit question/Yes");
  driver.WaitForScene("hub");
  driver.Wait(2);
  // With the tutorial completed, the hub must set the bear down at respawn point 1 and come up
  // without the intro's objects.
  EXPECT_LT(Length(Driver::Bear().GetPosition() - FindObject("Respawn Points/1")->Position()), 1);
  EXPECT_EQ(FindObject("Intro Objects"), nullptr);
}

// The bear is set down short of the pad with the stick already held, so the card opens in the
// middle of a walk. If that push also moved the focus, another button would be selected and the
// submit below would not start the level.
TEST_F(Hub, TheLevelCardOpensOnStartThoughTheBearWalkedOntoItsPad) {
  driver.StartIn("hub");
  // The stick is still pushed up, as a walking player's key is, when the card takes its focus.
  Play("place -14.1 0.5 136.9\nstick 0.3 1");
  driver.WaitUntil("the card", [] { return Entrance(LevelID::Shellbrook).IsSelectingLevel(); });
  driver.Wait(1.5f);
  ASSERT_TRUE(EventSystem::Selected());
  EXPECT_EQ(EventSystem::Selected()->Path(), "Hub screens/Level card/Front/Start");
  // Centres the stick first, so that the submit is the only input left.
  driver.Stick({0, 0});
  driver.Press("UISubmit");
  driver.WaitForScene("level_1");
}

TEST_F(Hub, ZavoriPointsOutThePartyMachineOnceOnTheWayToShellbrook) {
  driver.StartIn("hub");
  Play("walk 13 83\nwalk 12 98\nwait 1");
  const auto words = [] { return FindObject("Speech/Words")->Require<Text>().GetText(); };
  EXPECT_EQ(words(), LanguageManager::GetTextWithInputs("tip_party_machine", false));
  // Once the words are showing, the tip's object can no longer be found, so a second pass has
  // nothing left to set it off.
  EXPECT_FALSE(FindObject("Village/Party tip"));
  // The comparison above holds whatever the language entry says, so the wording is checked here
  // too.
  EXPECT_NE(words().find("party machine"), std::string::npos);
  // The machine answers to the name that the tip gives it.
  EXPECT_EQ(FindObject("Party machine/Sign")->GetInChildren<Text>()->GetText(),
            LanguageManager::GetText("ui_lobby_title"));
}

// Records one showing of the ghost frame by frame, then walks away from it and checks that its
// material and animator are put back.
TEST_F(Hub, AGhostShowsTheDoubleJumpWhileTheBearIsBesideTheWideGap) {
  driver.Launch();
  driver.WaitUntil("the loader", [] { return LevelLoader::isLevelReadyToStart; });
  Reload();
  SitThroughCinematics();
  Object& ghost = *FindObject("Intro Objects")->Find("Ghost");
  // The test relies on this being the very material that the ghost draws with, since it watches
  // the game change `rim` on it.
  const Material& glow = *Material::Load("ghost_replay");
  EXPECT_FALSE(ghost.IsActive());

  driver.Place({70, -6, -15});
  driver.WaitUntil("the ghost", [&] { return ghost.IsActive(); });
  Animator& animator = *ghost.GetInChildren<Animator>();
  // The ghost's own object stays at ground level while the leap shows on its first child, so the
  // height of a jump is the difference between the two.
  const float ground = ghost.Position().y;
  std::set<std::string, std::less<>> states;
  float brightest = 0, highest = 0, runningSpeed = 0;
  // 4.6 seconds at 60 frames a second, or 276 frames. The length matters at both ends: every state
  // listed below has to come up within it, and the glow must have faded under 0.05 just as it
  // ends. A change to the ghost's timing needs a new number here.
  for (int frame = 0; frame < 4.6f * 60; ++frame, driver.Frames()) {
    states.emplace(animator.CurrentState());
    // Read only while it runs, because the speed is expected to be 0 once the ghost has gone.
    if (animator.CurrentState() == "run") runningSpeed = animator.GetFloat("speed");
    brightest = std::max(brightest, glow.rim);
    highest = std::max(highest, ghost.Child(0).Position().y - ground);
  }
  for (const char* state : {"default", "run", "jump", "double_jump", "landing", "idle"})
    EXPECT_TRUE(states.contains(state)) << state;
  EXPECT_EQ(runningSpeed, 1);
  EXPECT_NEAR(brightest, 1, 0.02f);
  EXPECT_GT(highest, 3) << "higher than one jump goes";
  EXPECT_LT(glow.rim, 0.05f) << "gone before it starts again";

  driver.Place({70, -6, -30});
  driver.WaitUntil("the ghost to go", [&] { return !ghost.IsActive(); });
  // Leaving can cut a showing short at any brightness, so the ghost has to restore these values
  // itself and not count on having finished.
  EXPECT_EQ(glow.rim, 1);
  EXPECT_EQ(animator.GetFloat("speed"), 0);
}

TEST_F(Hub, ThePlaygroundsLensShrinksTheBearIntoShellbrook) {
  driver.StartIn("test_level");
  // Copied before the walk, because the machine is gone once the next level loads.
  const Vec3 seat = FindObject("Shrinking machine/Anchor 1")->Position();
  Play("place 36 0.5 -62\nwalk 36 -70");
  float smallest = 1, heightWhenSmallest = 0;
  // The condition also does the measuring. While the test level runs, it keeps the smallest size
  // so far and the bear's height above the seat at that moment. The level's name is tested first,
  // so the bear is not touched once the scene has changed.
  driver.WaitUntil("Shellbrook", [&] {
    if (GameManager::GetCurrentLevelName() != "test_level") return true;
    const float size = Driver::Bear().GetObject().LocalScale().x;
    if (size < smallest) {
      smallest = size;
      heightWhenSmallest = Driver::Bear().GetPosition().y - seat.y;
    }
    return false;
  });
  EXPECT_NEAR(smallest, 0.05f, 0.01f);
  // Shrinking about a point 1 above the seat lifts the bear's origin to 1 - 0.05 × 1 = 0.95.
  // Shrinking about its feet would leave it at 0.
  EXPECT_NEAR(heightWhenSmallest, 0.95f, 0.05f) << "around a middle a unit up";
  driver.WaitForScene("level_1");
  // The new level's bear may not exist yet when the scene is there, and the next line needs it.
  driver.WaitUntil("the bear", [] { return QelBehaviour::localPlayer != nullptr; });
  EXPECT_EQ(Driver::Bear().GetObject().LocalScale(), VEC_ONE);
}

TEST_F(Hub, AfterTheLastBossItOpensOnceOnItsEnding) {
  driver.StartIn("hub");
  Play("ending");
  const Object& place = *FindObject("Ending/Bear's place");
  EXPECT_LT(Distance(Driver::Bear().GetPosition(), place.Position()), 0.1f);
  // Both are unit vectors, so a distance of 0.01 allows a turn of about half a degree.
  EXPECT_LT(Distance(Driver::Bear().GetObject().Forward(), place.Forward()), 0.01f);
  // The flag is used up by the load that shows the ending, which is why the reload further down
  // brings up a hub without it.
  EXPECT_FALSE(HubManager::shouldLoadEndingScene);
  driver.Wait(1);
  EXPECT_TRUE(CinematicManager::IsCinematicRunning()) << "the homecoming";
  SitThroughCinematics();

  Reload();
  EXPECT_EQ(FindObject("Ending"), nullptr);
}

TEST_F(Hub, VavorirersWheelTakesItsPriceAndPaysTheSliceUnderItsPointer) {
  driver.StartIn("hub");
  SitThroughCinematics();
  // Empties the purse and then puts in the price of exactly one spin. The balance must therefore
  // be 0 after paying, and whatever is there later is the prize.
  Save().SubTotalCoinCount(Save().GetSavedCoinBalance());
  Save().AddTotalCoinCount(FortuneWheel::SPIN_PRICE);
  const int tokens = Save().GetZuzaviredTokenCount();
  driver.Place({34, 0.5f, 90});
  Play("walk 37.5 90\nwait 0.3\npress Attack\nwait 1.5");
  ASSERT_TRUE(HubManager::instance->IsShopOpened());

  const Object& wheelObject = *FindObject("Vavorirer's counter/Wheel");
  const FortuneWheel& wheel = wheelObject.Require<FortuneWheel>();
  FortuneWheelWindow& window = FindObject("Hub screens/Vavorirer")->Require<FortuneWheelWindow>();
  driver.Click("Vavorirer/Spin");
  EXPECT_EQ(Save().GetSavedCoinBalance(), 0);
  driver.Wait(2);
  // Calls the window's handler in the middle of the turn; the shop has to stay open until the
  // prize is out.
  window.OnExitButtonPressed();
  EXPECT_TRUE(HubManager::instance->IsShopOpened()) << "not while it turns";
  driver.WaitUntil("the prize", [] { return FindObject("Wheel/Prizes") != nullptr; });

  // The slice whose middle is nearest the pointer, as drawn, is the one that pays.
  const Object& disc = *wheelObject.Find("Disc");
  // `axis` is the way the disc faces and `up` runs from its centre to the pointer. Taking both
  // from the scene tests the wheel as it is drawn, apart from its own angle arithmetic.
  const Vec3 axis = disc.Forward(), up = wheelObject.Find("Pointer")->Position() - disc.Position();
  const std::vector<FortuneWheelReward>& rewards = wheel.GetRewards();
  const FortuneWheelReward& won = wheel.GetRewardAtAngle(wheel.GetTargetAngle());
  const Object& slices = *disc.Find("Face/Slices");
  // The first child is not a slice, so there is one child more than there are rewards.
  ASSERT_EQ(slices.ChildCount(), static_cast<int>(rewards.size()) + 1);
  // `won` refers to an element of `rewards`, so the pointer difference is its index: the third
  // reward gives 2, and its slice is child 3.
  const Vec3 middle =
      slices.Child(1 + static_cast<int>(&won - rewards.data())).Find("Reward")->Position();
  const Vec3 out = middle - disc.Position();
  // Removing the part along `axis` flattens both directions onto the disc, which leaves the angle
  // seen from the front.
  const float degrees =
      glm::degrees(std::acos(glm::dot(glm::normalize(out - axis * glm::dot(out, axis)),
                                      glm::normalize(up - axis * glm::dot(up, axis)))));
  // Half the slice's width and half a degree to spare: a slice of 45 degrees allows 23.
  EXPECT_LE(degrees, (won.GetEndAngle() - won.GetStartAngle()) / 2 + 0.5f);

  using RewardType = FortuneWheelReward::RewardType;
  const int coins = Save().GetSavedCoinBalance();
  switch (won.rewardType) {
    case RewardType::Coins: EXPECT_EQ(coins, won.data); break;
    case RewardType::Tokens: EXPECT_EQ(Save().GetZuzaviredTokenCount(), tokens + won.data); break;
    // An item can leave the balance at 0, or bring 250 or 500 coins.
    case RewardType::Item: EXPECT_TRUE(coins == 0 || coins == 250 || coins == 500); break;
    case RewardType::None: EXPECT_EQ(coins, 0); break;
  }
  // The window to collect from follows from what was paid: an item that brought no coins has its
  // own, and all other outcomes, winning nothing included, use the payout window.
  driver.Click(won.rewardType == RewardType::Item && coins == 0 ? "Item/Collect"
                                                                : "Payout/Collect");
  driver.Wait(0.5f);
  EXPECT_FALSE(window.IsFortuneWheelActive());
  driver.Click("Vavorirer/Close");
  EXPECT_FALSE(HubManager::instance->IsShopOpened());
}

TEST_F(Hub, AWheelDrawnOntoTheBorderOfTwoSlicesPaysTheFirstOfThem) {
  driver.StartIn("hub");
  // Weights 1, 1 and 2 put borders at whole degrees, where a draw can fall.
  Load(R"(
- name: Even wheel
  use: hub/fortune_wheel
  at: [0, -40, 0]
  FortuneWheel: {rewards: [{rewardType: Coins, data: 10, weight: 1}, {rewardType: Coins, data: 20, weight: 1}, {rewardType: Coins, data: 30, weight: 2}]}
)");
  driver.Wait(0.5f);
  FortuneWheel& wheel = FindObject("Even wheel")->Require<FortuneWheel>();
  const std::vector<FortuneWheelReward>& rewards = wheel.GetRewards();
  // The weights add up to 4, so a weight of 1 spans 90 degrees and the second slice runs from 90
  // to 180. The draw chosen below depends on that border.
  ASSERT_FLOAT_EQ(rewards[1].GetEndAngle(), 180);
  // The draw that puts the pointer right on the border of the second and third slices.
  constexpr int ON_BORDER = 2160 + 180;
  // Tries seeds from 0 until the first draw is the border itself: six whole turns, 6 × 360 = 2160,
  // and 180 more. The range has to match the one that Spin draws from, or the seed would not give
  // the wheel the same number.
  uint64_t seed = 0;
  while (RandomStream(seed).Range(2160, 2520) != ON_BORDER) ++seed;
  // The stream in the loop has already made its draw, so the wheel gets a fresh one from the same
  // seed and repeats it.
  wheel.Chance() = RandomStream(seed);
  wheel.Spin();
  // Moved from 2340 to 2342, which is 182 past the last whole turn. Slices count the other way
  // round, so the pointer is at 360 - 182 = 178, inside the second slice.
  EXPECT_EQ(wheel.GetTargetAngle(), ON_BORDER + 2);
  EXPECT_EQ(&wheel.GetRewardAtAngle(wheel.GetTargetAngle()), &rewards[1]);
}

TEST_F(Hub, ZuzaviredsCoinFinderTakesHerWindowsPlaceAndClosesWithTheCounter) {
  driver.StartIn("hub");
  SitThroughCinematics();
  driver.Place({6, 0.5f, 90});
  Play("walk 2.5 90\nwait 0.3\npress Attack\nwait 1.5");
  ASSERT_TRUE(HubManager::instance->IsShopOpened());
  // A window that is missing and one that is merely inactive both count as not shown.
  const auto shows = [](const char* window) {
    const Object* found = FindObject(fmt::format("Hub screens/{}", window));
    return found && found->IsActive();
  };
  driver.Click("Coin finder");
  driver.Wait(1);
  EXPECT_TRUE(shows("Coin detector"));
  EXPECT_FALSE(shows("Zuzavired"));
  driver.Click("Coin detector/Close");
  driver.Wait(1);
  EXPECT_FALSE(shows("Coin detector"));
  EXPECT_TRUE(shows("Zuzavired"));

  // A cinematic or the daily reset closes the counter while the coin finder is open.
  driver.Click("Coin finder");
  driver.Wait(1);
  // Unlike the finder's own Close button, this must not bring the first window back.
  HubManager::instance->CloseShop();
  driver.Wait(1);
  EXPECT_FALSE(shows("Coin detector"));
  EXPECT_FALSE(shows("Zuzavired"));
}

TEST_F(Hub, TurnsThePlayerAwayFromWhatIsNotBuilt) {
  driver.StartIn("hub");
  OfferNoMission();
  // Saves bears 0 to 21, so that after the reload children 21 and 22 lie on either side of the
  // edge.
  for (int id = 0; id < 22; ++id) Save().SetBearSaved(id, true);
  Reload();
  SitThroughCinematics();
  EXPECT_TRUE(FindObject("Bears")->Child(21).IsActive());
  EXPECT_FALSE(FindObject("Bears")->Child(22).IsActive());

  // Starts the mission directly instead of at the counter, so the refusal is tested even where
  // nothing has checked the start beforehand.
  MissionManager::StartMission(10);
  SitThroughCinematics();
  driver.Wait(5);

  EXPECT_EQ(GameManager::GetCurrentLevelName(), "hub");
  EXPECT_TRUE(Driver::Bear().IsActive());
  EXPECT_TRUE(QelBehaviour::game->IsPlayerUIActive());
  EXPECT_FALSE(MissionManager::IsMissionRunning());
  EXPECT_EQ(Save().GetMissionLifeCount(), 3);
  // And the bear still answers the stick.
  const Vec3 before = Driver::Bear().GetPosition();
  driver.Stick({0, -1});
  driver.Wait(1);
  driver.Stick({0, 0});
  // Only the level part of the move counts, so a fall cannot pass for a walk.
  EXPECT_GT(Length(Horizontal(Driver::Bear().GetPosition() - before)), 1);
}

// The same refusal as a player meets it, by way of the stall and its Start button. The lives and
// the day's mission must be left as they were, and the counter must have closed.
TEST_F(Hub, TheMissionCounterTurnsThePlayerAwayWithNothingSpent) {
  // Noon of a day whose mission, the live wires, is not built.
  WallClock::SetSource([] { return 1798545600.0; });
  driver.StartIn("hub");
  OfferNoMission();
  // Confirms that the fixed clock really gives the mission meant here before the rest relies on
  // it.
  ASSERT_EQ(MissionManager::GetTodayMissionID(), 4);
  SitThroughCinematics();
  driver.Place(FindObject("Respawn Points/Mission")->Position());
  // Up to Ruzaziviv's stall, open it with an attack, and ask for today's mission.
  Play("walk 34.7 100.6\nwait 0.5\npress Attack\nwait 1.5");
  ASSERT_TRUE(HubManager::instance->IsShopOpened());
  driver.Click("Missions/Start");
  driver.Wait(1);
  SitThroughCinematics();

  EXPECT_EQ(GameManager::GetCurrentLevelName(), "hub");
  EXPECT_FALSE(MissionManager::IsMissionRunning());
  EXPECT_EQ(Save().GetMissionLifeCount(), 3);
  EXPECT_FALSE(Save().IsTodayMissionFinished());
  EXPECT_FALSE(HubManager::instance->IsShopOpened());
  const Vec3 before = Driver::Bear().GetPosition();
  driver.Stick({0, -1});
  driver.Wait(1);
  driver.Stick({0, 0});
  EXPECT_GT(Length(Horizontal(Driver::Bear().GetPosition() - before)), 1);
}

TEST_F(Hub, FreedBearsGreetTheirRescuerEachInTheirOwnWords) {
  driver.StartIn("hub");
  for (int id = 0; id < 32; ++id) Save().SetBearSaved(id, true);
  Reload();
  SitThroughCinematics();
  const auto lineOf = [](const std::string& name) {
    return FindObject(name)->Require<Text>().GetText();
  };
  std::set<std::string> lines;
  for (const int id : {4, 9, 30}) {
    const Object& bear = FindObject("Bears")->Child(id);
    const Vec3 ahead = bear.Rotation() * VEC_FORWARD;
    driver.Place(bear.Position() + 1.8f * ahead);
    // Turns the player's bear to face the freed one by taking the yaw of the reversed direction.
    // If `ahead` is (0, 0, 1), the angle comes to a half turn.
    Driver::Bear().SetRotation(glm::degrees(std::atan2(-ahead.x, -ahead.z)));
    driver.Wait(1);
    driver.Press("Attack");
    driver.Wait(4);
    EXPECT_EQ(lineOf("Name plate/Name"), BearsData::GetBearData(id).GetName());
    lines.insert(lineOf("Dialogue/Line"));
    // Ends this conversation before the bear is moved on to the next one.
    SitThroughCinematics();
  }
  // The set keeps equal lines once, so three entries mean three different lines; the next check
  // rules out that one of them is blank.
  EXPECT_EQ(lines.size(), 3);
  EXPECT_EQ(lines.count(""), 0);
}

TEST_F(Hub, GrantsMissionLivesOncePerMissionDay) {
  // Static, so that the clock's function can read it without a capture and it still exists if the
  // clock is asked after the test.
  static double now = 1.8e9;
  WallClock::SetSource([] { return now; });
  driver.StartIn("hub");
  // Moves the clock to ten in the morning of the same day: at 08:00 this adds 7200 seconds, at
  // 12:00 it takes 7200 away.
  now += DateTimeManager::MISSION_TIME - DateTimeManager::GetSecondsInDay();
  const double ten = now;
  // The clock and the lives must both be set before the reload, because it is the visit to the hub
  // that grants new lives.
  const auto livesAfterVisit = [&](double hoursAfterTen, int lives) {
    now = ten + hoursAfterTen * 3600;
    Save().SetMissionLifeCount(lives);
    Reload();
    return Save().GetMissionLifeCount();
  };

  // Mission days change at 24 and 48 hours after `ten`. At 25 hours a new day refills 0 lives to
  // 3; at 47.9 it is still that day, so 0 stays 0; at 48.1 the next one begins, but 5 lives are
  // not cut down to 3.
  EXPECT_EQ(livesAfterVisit(25, 0), 3);
  const int mission = MissionManager::GetTodayMissionID();
  EXPECT_EQ(livesAfterVisit(47.9, 0), 0);
  EXPECT_EQ(MissionManager::GetTodayMissionID(), mission);
  EXPECT_EQ(livesAfterVisit(48.1, 5), 5);
  EXPECT_EQ(MissionManager::GetTodayMissionID(), (mission + 1) % MissionManager::MISSION_COUNT);
}

TEST(FortuneWheel, ATurnNeverStopsThePointerOnAnEdge) {
  // Weights 1, 1 and 2.
  std::vector<FortuneWheelReward> slices(3);
  slices[0].SetAngles(0, 90);
  slices[1].SetAngles(90, 180);
  slices[2].SetAngles(180, 360);
  // `target` is the whole turn in degrees. The angle on the wheel is 360 less what remains after
  // full turns: 2431 leaves 271, so the pointer is at 89. Kept at 2433 it is at 87, 3 degrees
  // short of the slice's end. 2205 gives 315, well inside the last slice, and is left alone.
  struct Case {
    float target, kept;
  };
  for (const auto& [target, kept] : {Case{2160, 2162},  // the pointer at 360, the last slice's end
                                     {2431, 2433},      // 89: a degree short of an end
                                     {2429, 2427},      // 91: a degree past a start
                                     {2340, 2342},      // 180: on the border of two slices
                                     {2205, 2205}}) {
    EXPECT_EQ(FortuneWheel::KeepOffEdges(target, slices), kept) << target;
  }
}

// Three games run this same body, told apart by Index. Game 2 sends calls that are not its to
// send, and game 1 then takes the seat properly.
TEST(Entrances, HearEachCallOnlyFromItsRightfulSender) {
  PlayOnline(3, "hub", [](OnlineGame& me) {
    LevelEntrance& entrance = Entrance(LevelID::Shellbrook);
    // Hands the call straight to the network under the entrance's view id, past the entrance's own
    // methods. In the other games it does nothing, so all three can run the same lines.
    const auto forge = [&](const std::string& call, NetValues arguments) {
      if (me.Index() != 2) return;
      NetClient::Get().Submit(Wire::Call{.viewId = entrance.Require<NetView>().Id(),
                                         .name = call,
                                         .arguments = std::move(arguments)});
    };
    // The calls name the bear of game 1, so one that got through would seat somebody other than
    // its sender.
    const NetValue victim = NetValue::Of(me.BearOf(1).networkPlayerController.Get());

    forge("RpcHandleActivePlayerRequest", {victim});
    forge("RpcSetNewActivePlayer", {victim});
    // Lets the calls arrive before looking. The games meet only after the check, so that nobody
    // takes the seat for real while another is still making sure that it is empty.
    me.Settle();
    EXPECT_FALSE(entrance.IsSelectingLevel());
    me.Meet();

    if (me.Index() == 1) me.driver.Place(entrance.GetObject().Position() + VEC_UP);
    me.WaitUntil("the seat", [&] { return entrance.IsSelectingLevel(); });
    // Now that the seat is taken, neither throwing its holder out nor starting the platform may
    // work from game 2.
    forge("RpcEjectActivePlayer", {});
    forge("RpcApplyStartPlatform", {});
    me.Settle();
    EXPECT_TRUE(entrance.IsSelectingLevel());
    me.Meet();

    // Those who say nothing count in favour.
    if (me.Index() == 1) entrance.TryStartPlatform();
    me.WaitForLoadOf("level_1");
  });
}

TEST(Entrances, LaunchThePartyAtOneMomentOnEveryScreen) {
  PlayOnline(2, "hub", [](OnlineGame& me) {
    LevelEntrance& entrance = Entrance(LevelID::Shellbrook);
    if (me.Index() == 1) me.driver.Place(entrance.GetObject().Position() + VEC_UP);
    me.WaitUntil("the seat", [&] { return entrance.IsSelectingLevel(); });
    // Game 1 asks for the start and game 0 agrees to it. Each waits until the stage shows on its
    // own side before acting on it.
    if (me.Index() == 1) entrance.TryStartPlatform();
    me.WaitUntil("the vote", VoteManager::IsVoting);
    if (me.Index() == 0) VoteManager::AcceptVote();
    me.WaitUntil("the start", [&] { return entrance.IsStartingLevel(); });
    me.Meet();

    // Where each game shows both bears, at the same moments from the start until the load.
    std::vector<Vec3> shown;
    // Seven samples half a second apart, with both bears in each, make 14 positions. Meeting after
    // every wait keeps the two games from drifting apart between samples.
    for (int sample = 0; sample < 7; ++sample) {
      me.Wait(0.5f);
      me.Meet();
      for (const int bear : {0, 1})
        shown.push_back(me.BearOf(bear).networkPlayerController->playerRenderer->Position());
    }
    // Each game publishes its positions as properties of its own member, and the other reads them
    // after Settle. Both sides must number them alike.
    for (size_t i = 0; i < shown.size(); ++i)
      Net::LocalMember().SetProperties({{fmt::format("shown{}", i), shown[i]}});
    me.Settle();
    const Properties& theirs = me.MemberOf(1 - me.Index()).GetProperties();
    for (size_t i = 0; i < shown.size(); ++i) {
      const Vec3 other = theirs.Get<Vec3>(fmt::format("shown{}", i)).value();
      // The index tells the bear and the moment: 5 is bear 1 in the third sample, 0.5 × (5 / 2 +
      // 1) = 1.5 seconds in, by whole-number division.
      EXPECT_LT(Distance(shown[i], other), 0.3f) << "bear " << i % 2 << " at " << 0.5 * (i / 2 + 1)
                                                 << " s: y " << shown[i].y << " and " << other.y;
    }
  });
}

}  // namespace
}  // namespace Qel
