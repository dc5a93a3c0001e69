// The credits scene: its lines, its way out, and the window that the bear stays in.
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "engine/world/Object.h"
#include "engine/world/Time.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/TimerManager.h"
#include "game/levels/CreditsManager.h"
#include "game/levels/hub/HubManager.h"
#include "game/player/PlayerBearController.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

// Plays the credits scene and checks how text becomes lines, how the scene ends and how the bear
// wraps round its window. What the credits show and where they lead depends on static flags that
// outlive a scene, so these are set before the scene starts: the ending's flag by the constructor,
// the speed run's by a base class built earlier. The tests then work through the manager's
// instance and objects found by path.
struct Credits : PlayTest {
  explicit Credits(bool fromTheEnding = false) {
    HubManager::shouldLoadEndingScene = fromTheEnding;
    driver.StartIn("credits");
  }
  static CreditsManager& It() { return *CreditsManager::instance; }
  static Object& Lines() { return *FindObject("Credits/Scroll/Lines"); }
  static Object* Skip() { return FindObject("Credits canvas/Skip"); }
};

// TEST_F builds its fixture without arguments, so this type supplies the flag.
struct CreditsAfterTheEnding : Credits {
  CreditsAfterTheEnding() : Credits(true) {}
};

TEST_F(Credits, LinesTakeTheirSizeFromTheirMarkAndShortOnesAreBlanks) {
  Object& lines = Lines();
  // The scene has lines of its own already; those built by the test come after them.
  const int before = lines.ChildCount();
  // Split at the newlines, this holds three blanks between Plain and Last: a lone carriage return,
  // "ab" and an empty line. At 2 units each they move Last from 3.425 to 9.425.
  It().BuildLines("*Big\n_Small\r\nPlain\r\n\r\nab\n\nLast");
  std::vector<Object*> made;
  for (int i = before; i < lines.ChildCount(); ++i) made.push_back(&lines.Child(i));
  ASSERT_EQ(made.size(), 4u) << "a lone carriage return and two letters are blanks";

  struct Expected {
    std::string text;
    float height;  // of its floor
    float top;     // where it stands below the holder
  };
  // From 2 down: 1.35 lines of 0.5, 0.5 of them, one, then three blanks of four lines each.
  const std::vector<Expected> expected = {{"Big", 0.675f, 2},
                                          {"Small\r", 0.25f, 2.675f},
                                          {"Plain\r", 0.5f, 2.925f},
                                          {"Last", 0.5f, 9.425f}};
  for (size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(made[i]->GetInChildren<Text>(Inactive::Include)->GetText(), expected[i].text);
    EXPECT_NEAR(made[i]->Require<BoxCollider>().Size().y, expected[i].height, 1e-4f);
    EXPECT_NEAR(made[i]->LocalPosition().y, -expected[i].top, 1e-4f);
  }
  EXPECT_GT(made[0]->Require<BoxCollider>().Size().x, made[1]->Require<BoxCollider>().Size().x)
      << "a floor as wide as its words";
  // Last begins at 9.425 and is 0.5 high, so the text ends at 9.925; the stop lies 7 beyond that.
  EXPECT_NEAR(It().GetStopHeight(), 9.925f + 7, 1e-4f);
}

TEST_F(Credits, FromTheTitleTheyCanBeSkippedAfterThreeSecondsAndEndThere) {
  EXPECT_FALSE(Skip());
  EXPECT_FALSE(FindObject("Credits canvas/Speed run")) << "no run was finished";
  driver.WaitUntil(
      "the skip button", [] { return Skip() != nullptr; }, 4);
  EXPECT_NEAR(Time::SinceLoad(), 3, 0.1f);
  Play("press Pause");
  driver.WaitForScene("save_select");
}

TEST_F(CreditsAfterTheEnding, AfterTheEndingNothingSkipsThemAndTheyEndInTheVillage) {
  // Past the three seconds after which the button shows when coming from the title.
  driver.Wait(4);
  EXPECT_FALSE(Skip());
  Play("press Pause");
  driver.Wait(1);
  EXPECT_TRUE(It().IsScrolling());
  EXPECT_FALSE(GameManager::canPause);
  // They scroll at 1.6 a second from -5 to their end, and wait 4 s more.
  const float rest = (It().GetStopHeight() + 5) / 1.6f - 5 + 4;
  driver.WaitUntil(
      "the village", [] { return !CreditsManager::instance; }, rest + 3);
  driver.WaitForScene("hub");
}

TEST_F(Credits, ABearThatLeavesTheWindowComesBackOnTheOtherSide) {
  PlayerBearController& bear = Driver::Bear();
  struct Case {
    Vec3 from, to;
  };
  // Crossing a side moves the bear 20 units across, from 10.5 to -9.5; falling out below lifts it
  // 14, from -0.5 to 13.5.
  for (const Case& c : {Case{{10.5f, 7, 0}, {-9.5f, 7, 0}}, Case{{-10.5f, 7, 0}, {9.5f, 7, 0}},
                        Case{{2, -0.5f, 0}, {2, 13.5f, 0}}}) {
    bear.SetPosition(c.from);
    driver.Frames(1);
    EXPECT_NEAR(bear.GetPosition().x, c.to.x, 0.3f);
    EXPECT_NEAR(bear.GetPosition().y, c.to.y, 0.5f);
  }
}

struct AFinishedSpeedRun {
  AFinishedSpeedRun() {
    CreditsManager::displaySpeedrunTime = true;
    TimerManager::speedrunTimer = 754.25f;
  }
};

// Bases are built in the order listed, so the flag and the time are set before Credits starts the
// scene. Swapping them would start it without either.
struct CreditsOfASpeedRun : AFinishedSpeedRun, Credits {};

TEST_F(CreditsOfASpeedRun, ShowItsTimeOnce) {
  const Object* time = FindObject("Credits canvas/Speed run/Time");
  ASSERT_TRUE(time);
  // 754.25 s is 12 minutes, or 720 s, and 34.25 s.
  EXPECT_EQ(time->Require<Text>().GetText(), "SPEEDRUN TIME\n12:34.25");
  EXPECT_FALSE(CreditsManager::displaySpeedrunTime) << "the next credits show none";
}

}  // namespace
}  // namespace Qel
