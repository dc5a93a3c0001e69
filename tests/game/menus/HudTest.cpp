/*
 * Checks what the HUD, the results, the level card and the game over windows tell the player. A
 * test changes the game's state through health, the timer, the save or a click, waits for the
 * animation to finish, and then reads texts and visibility by object path. The fixture starts its
 * level in the constructor, because the test bodies use the running game's shared objects straight
 * away. Saved times and freed bears carry over from one step of a test to the next, so the order
 * of the steps matters.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/progression/BearsData.h"
#include "game/core/save/SaveGame.h"
#include "game/core/save/SaveManager.h"
#include "game/core/text/LanguageManager.h"
#include "game/menus/hud/MainCoinDisplay.h"
#include "game/menus/hud/OxygenMeterUI.h"
#include "game/menus/hud/ZavoriTipsUI.h"
#include "game/menus/results/TimeResultsUI.h"
#include "game/menus/windows/GameOverUI.h"
#include "game/menus/windows/LevelProgressionUI.h"
#include "game/menus/windows/LevelStartUI.h"
#include "game/menus/windows/SavedBearUI.h"
#include "support/game/GameTest.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

/// What a visible text says; empty when it is hidden.
std::string Words(std::string_view path) {
  const Object* object = FindObject(path);
  return object && object->IsActive() ? object->Require<Text>().GetText() : "";
}

// Missing and hidden objects give the same answer, so a path that matches nothing also reads as
// not shown.
bool IsShown(std::string_view path) {
  const Object* object = FindObject(path);
  return object && object->IsActive();
}

struct Hud : PlayTest {
  explicit Hud(const std::string& scene = "test_level") { driver.StartIn(scene); }

  /// The first bear's medals: diamond 50, gold 75, silver 100 and bronze 150 seconds.
  static void FreeFirstBearIn(float seconds) {
    // The timer is set first, because the call that opens the results is given no time of its own.
    TimerManager::instance->SetTimer(seconds);
    QelBehaviour::game->savedBearUI->OnBearSaved(nullptr, false);
  }
};

TEST_F(Hud, GaugesFollowHealthAndAir) {
  Driver::Bear().SetHealth(2);
  // A gauge of its own: on dry land the bear keeps the HUD's one full.
  Load("- {Canvas: 1, children: [{name: Air meter, use: hud/oxygen}]}");
  OxygenMeterUI& air = FindObject("Air meter")->Require<OxygenMeterUI>();
  air.SetOxygenValue(0.5f);
  // The ring needs time to glide to its new share. Two hearts of three fill it to 0.667, and the
  // tolerance allows for the last of the movement.
  driver.Wait(0.6f);
  EXPECT_EQ(Words("Health/Dial/Number"), "2");
  EXPECT_NEAR(FindObject("Health/Dial/Ring")->Require<Image>().FillAmount(), 2 / 3.0f, 0.01f);
  EXPECT_TRUE(IsShown("Air meter/Gauge"));
  air.SetOxygenValue(1);
  driver.Wait(0.4f);
  EXPECT_FALSE(IsShown("Air meter/Gauge"));
}

TEST_F(Hud, TipsTakeTurnsAndOutliveAHiddenHud) {
  ZavoriTipsUI::instance->ShowTip("first");
  ZavoriTipsUI::instance->ShowTip("second");
  driver.Wait(1);
  // The rule hides the HUD until it is removed under the same name. The first tip must still be up
  // afterwards, with the second waiting behind it.
  QelBehaviour::game->AddRemovedPlayerUiRule("test");
  driver.Wait(1);
  QelBehaviour::game->RemoveRemovedPlayerUiRule("test");
  EXPECT_EQ(Words("Speech/Words"), "first");
  driver.Click("Tip/Speech");
  driver.Wait(1);
  EXPECT_EQ(Words("Speech/Words"), "second");
  // Nobody clicks the second tip, so it has to leave by itself within this time.
  driver.Wait(6);
  EXPECT_FALSE(IsShown("Tip/Speech"));
}

// A cutscene that hides the HUD while the changed digits of the coin count are in the air must not
// leave them there.
TEST_F(Hud, TheCoinCountSettlesWhenTheHudIsHiddenMidHop) {
  Text& count = FindObject("Coins/Count")->Require<Text>();
  // One corner of a character is enough to tell its height. The heights are copied out, so a later
  // layout cannot change the list kept for comparison.
  const auto heights = [&count] {
    std::vector<float> ys;
    for (const TextCharacter& character : count.Characters()) ys.push_back(character.corners[0].y);
    return ys;
  };
  QelBehaviour::game->coinUI->UpdateCoinDisplay();
  driver.Wait(1);
  count.ForceLayout();
  const std::vector<float> settled = heights();
  // With no characters the last comparison would match two empty lists and prove nothing.
  ASSERT_FALSE(settled.empty());

  QelBehaviour::game->coinUI->UpdateCoinDisplay();
  // This catches the digits in the middle of their hop. Had they landed already, hiding the HUD
  // would test nothing.
  driver.Wait(0.15f);
  EXPECT_NE(heights(), settled) << "the digits should be hopping";
  QelBehaviour::game->AddRemovedPlayerUiRule("test");
  driver.Wait(1);
  QelBehaviour::game->RemoveRemovedPlayerUiRule("test");
  driver.Frames(2);
  EXPECT_EQ(heights(), settled);
}

/// The playground keeps no times.
struct HudOfALevel : Hud {
  HudOfALevel() : Hud("level_1") {}
};

TEST_F(HudOfALevel, ResultsStoreOnlyABetterTimeAndPlaceItAmongTheMedals) {
  // The runs build on one another. 120 lies between silver at 100 and bronze at 150, so it takes
  // place 3. Repeating it is no record and stands at +00:00.00. 50 beats it by 70 seconds, equals
  // the diamond time and comes after that medal. 60.5 is 10.5 slower, so the best stays at 50.
  const struct {
    float time, best;
    const char *improved, *standing;
    int place;
    bool showsDiamond;
  } runs[] = {{120, 120, "", "", 3, false},
              {120, 120, "", "Personal best: 02:00.00 (+00:00.00)", 3, false},
              {50, 50, "New best! (-01:10.00)", "", 1, true},
              {60.5f, 50, "", "Personal best: 00:50.00 (+00:10.50)", 1, true}};
  for (const auto& run : runs) {
    FreeFirstBearIn(run.time);
    EXPECT_EQ(BearsData::GetBearData(0).GetBestTime(), run.best);
    EXPECT_EQ(Words("Record/New"), run.improved);
    EXPECT_EQ(Words("Record/Standing"), run.standing);
    EXPECT_EQ(FindObject("Medals/Best")->SiblingIndex(), run.place);
    EXPECT_EQ(IsShown("Medals/Diamond"), run.showsDiamond);
  }
  // The difference is taken from the best time and not from the last run: 50 - 75 is -25, where
  // 60.5 would have given -14.5.
  EXPECT_EQ(Words("Medals/Gold/Delta"), "(-00:25.00)");
}

TEST_F(HudOfALevel, ResultsShowARunAsTheTimeThatIsKept) {
  // 104.557 seconds is 1:44.557, which rounds up to .56, while cutting it off would show .55. The
  // run and the best must agree.
  FreeFirstBearIn(104.557f);
  EXPECT_EQ(Words("Run/Time"), "01:44.56");
  EXPECT_EQ(Words("Medals/Best/Time"), "01:44.56");
}

TEST_F(Hud, TheLevelCardFlipsToTheTimesOfItsLevel) {
  // The save is filled before the card is set up, since the card's counts and times come from it.
  // Bear 9 is the second row of this level.
  SaveGame& save = QelBehaviour::gameSaveData();
  save.SetBearSaved(9, true);
  save.SetBearPersonalBestTime(9, false, 20);
  save.SetMolesUnlocked(true);
  Load("- {Canvas: 5, children: [{use: menus/level_card}]}");
  LevelStartUI& card = *FindFirst<LevelStartUI>(Inactive::Include);

  card.Init(2);
  EXPECT_EQ(Words("Counters/Freed/Count"), "1/8");
  EXPECT_EQ(Words("Share/Words"), "10% complete");
  driver.Wait(0.5f);
  driver.Click("Best times");
  driver.Wait(0.7f);
  // The backslashes keep the question marks and the dash after them from being read as a trigraph.
  // The first bear is not freed, so it has neither a name nor a time.
  EXPECT_EQ(Words("Row 1/Name") + Words("Row 1/Time"), "?\?\?--:--.--");
  EXPECT_EQ(Words("Row 2/Time"), "00:20.00");
  driver.Click("Row 2");
  EXPECT_EQ(Words("Bubble/Medals/Gold/Time"), "00:30");
  // The second row stays chosen when the card turns to the moles, so the same bubble now shows
  // that bear's other medal times.
  driver.Click("Moles");
  driver.Wait(0.7f);
  EXPECT_EQ(Words("Bubble/Medals/Gold/Time"), "02:45");

  // Setting up the same card again must replace what it showed before, including the freed count
  // of 1.
  card.Init(BearsData::HIVE_BEAR_ID);
  EXPECT_FALSE(IsShown("Tunnels"));
  EXPECT_EQ(Words("Counters/Freed/Count"), "0/1");
}

TEST_F(Hud, ALevelWithNothingInItIsCompleteAndAnUnbeatenGameIsNot) {
  // With nothing to collect there is no total to divide by, and the share must come out as 1.
  EXPECT_FLOAT_EQ(
      LevelProgress::Of(
          {.sceneName = "level_1", .type = GameManager::LevelType::Level, .coinCount = 0})
          .share,
      1);
  for (int bear = 0; bear < 32; ++bear) QelBehaviour::gameSaveData().SetBearSaved(bear, true);
  EXPECT_FLOAT_EQ(LevelProgress::Of(*LevelsDataManager::TryGetLevelData("hub")).share, 0.8f);
}

TEST_F(Hud, GameOverLeadsBackIntoPlay) {
  Driver::Bear().SetHealth(0);
  // The window comes up some time after the bear falls, so the test waits for it instead of
  // counting frames.
  driver.WaitUntil("game over", [] { return IsShown("Game over"); });
  driver.Wait(1);
  EXPECT_FALSE(IsShown("Checkpoint"));
  driver.Click("Start over");
  driver.WaitUntil("a fresh bear", [] { return IsShown("Player UI"); });
}

struct TitleProgress : PlayTest {};

TEST_F(TitleProgress, NeedsNoGameManagerForItsName) {
  driver.Launch();
  driver.WaitForScene("save_select");
  Load(R"(
- name: Named
  use: menus/level_progress
  LevelProgressionUI: {levelName: Name}
  children: [{name: Name, use: ui/label, with: {key: kept}}])");
  LevelProgressionUI& progression = FindObject("Named")->Require<LevelProgressionUI>();
  // The display is filled from level data alone, and the name label must keep its own words.
  progression.UpdateProgressDisplay(LevelsDataManager::TryGetLevelData("hub"));
  EXPECT_EQ(Words("Named/Name"), "kept");
  EXPECT_EQ(Words("Named/Counters/Golds/Count"), "0/33");
  EXPECT_TRUE(IsShown("Named/Counters/Freed") && IsShown("Named/Counters/Golds"));

  // Freed and Golds were visible a moment ago, so for these two the loop proves that they were
  // hidden by this call.
  progression.UpdateDisplayLevelNameOnly("kept");
  for (const char* counter : {"Freed", "Golds", "Chests", "Found coins"})
    EXPECT_FALSE(IsShown(fmt::format("Named/Counters/{}", counter))) << counter;
  EXPECT_FALSE(IsShown("Named/Share"));
}

TEST(PartyWindows, OnlyTheHostMayKickAndTheFallenGetUpByThemselves) {
  // Both players run this same body, and IsHost decides what each should see. Rows count from 1
  // and members from 0, so row 2 belongs to member 1, the guest.
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    QelBehaviour::game->Pause();
    me.Settle();
    EXPECT_EQ(Words("Player 2 Row/Name"), OnlineGame::MemberOf(1).Nickname());
    EXPECT_EQ(IsShown("Player 2 Row/Kick"), me.IsHost());
    EXPECT_FALSE(IsShown("Player 1 Row/Kick") || IsShown("Player 4 Row/Kick"));
    QelBehaviour::game->Pause();

    if (!me.IsHost()) Driver::Bear().SetHealth(0);
    // The guest is still down after 28 seconds and must be up again by 35, with no button pressed.
    // The host never sees the window.
    me.driver.Wait(28);
    EXPECT_EQ(IsShown("Game over online"), !me.IsHost());
    me.driver.Wait(7);
    EXPECT_FALSE(Driver::Bear().IsPlayerDead() || IsShown("Game over online"));
  });
}

}  // namespace
}  // namespace Qel
