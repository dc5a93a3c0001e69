// The backrooms' pieces: the village's glitch that lets a bear fall out of the world, the corridor
// that folds back on itself, the ghost that goes once it is seen, and the wall clock and timer.

#include <set>

#include "engine/physics/Collider.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Text.h"
#include "game/core/flow/GameManager.h"
#include "game/levels/backrooms/BackroomsGhost.h"
#include "game/levels/backrooms/BackroomsManager.h"
#include "game/levels/backrooms/BackroomsTriggers.h"
#include "game/menus/hud/HealthDisplay.h"
#include "game/menus/hud/MainCoinDisplay.h"
#include "game/player/PlayerBearController.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

// Each test starts in the test_level scene and loads the pieces it needs from inline text. Reading
// the tests therefore mostly means comparing the heights and places in that text with where the
// bear is put.
class Backrooms : public PlayTest {
 protected:
  Backrooms() { Play("scene test_level"); }

  static PlayerBearController& Bear() { return Driver::Bear(); }
  // Finds the trigger afresh by name at each call and dereferences the result at once, so the text
  // that holds it must be loaded first.
  static BackroomsEntranceTrigger& Glitch(const std::string& name) {
    return FindObject(name)->Require<BackroomsEntranceTrigger>();
  }
};

// High above the playground: one volume with a ledge inside it above its clip height, and one with
// nothing below.
constexpr const char* GLITCHES = R"(
- {name: Ledged, at: [0, 40, 20], BoxCollider: {size: 4, isTrigger: true}, BackroomsEntranceTrigger: {clipHeight: 36}}
- {name: Ledge, at: [0, 38, 20], Solid: {box: [4, 0.5, 4]}}
- {name: Open, at: [12, 40, 20], BoxCollider: {size: 4, isTrigger: true}, BackroomsEntranceTrigger: {clipHeight: 36}}
)";

// The ledge is at height 38 and the clip height is 36, so a bear dropped from 41 lands before it
// can fall far enough to clip.
TEST_F(Backrooms, ALandingAboveTheClipHeightCancelsTheGlitchAndTheNextFallIsWatchedAgain) {
  Load(GLITCHES);
  BackroomsEntranceTrigger& glitch = Glitch("Ledged");
  driver.Place({0, 41, 20});
  driver.Frames(2);
  EXPECT_TRUE(glitch.IsWatching());
  // The trigger is off for as long as a watch lasts. The landing has to turn it on again, or the
  // jump further down could start no second watch.
  EXPECT_FALSE(glitch.GetTrigger().IsEnabled());
  driver.WaitUntil(
      "the landing", [] { return Bear().IsGrounded(); }, 3);
  driver.Frames(2);
  EXPECT_FALSE(Bear().ignoreAllCollisions);
  EXPECT_TRUE(glitch.GetTrigger().IsEnabled());

  // Off the ledge again, inside the volume: the watch is on for the whole jump.
  driver.Press("Jump");
  // The bear must still be in the air when this wait ends, since a landing would already have
  // ended the watch. The ASSERT checks that before the watch is looked at.
  driver.Wait(0.3f);
  ASSERT_FALSE(Bear().IsGrounded());
  EXPECT_TRUE(glitch.IsWatching());
  EXPECT_FALSE(Bear().ignoreAllCollisions);
}

// Nothing lies under this volume, so the bear drops from 41 past 36 with no landing to cancel the
// watch.
TEST_F(Backrooms, ABearThatFallsBelowTheClipHeightWithoutLandingTouchesNothingMore) {
  Load(GLITCHES);
  driver.Place({12, 41, 20});
  driver.WaitUntil(
      "the fall", [] { return Bear().GetPosition().y <= 36; }, 3);
  // The wait ends as soon as the height is reached, so one more frame lets the trigger act on it.
  driver.Frames();
  EXPECT_TRUE(Bear().ignoreAllCollisions);
  EXPECT_FALSE(Glitch("Open").IsWatching());
  // Through the playground's ground, too.
  driver.WaitUntil(
      "the ground", [] { return Bear().GetPosition().y < -1; }, 5);
}

// The other bear is put where the test above lets this client's bear fall. A trigger that is still
// enabled shows that no watch ever began, since a watch turns it off.
TEST_F(Backrooms, AnotherPlayersBearStartsNothingOnThisClient) {
  Load(GLITCHES);
  LoadRemoteBear({12, 41, 20});
  driver.Wait(1);
  EXPECT_FALSE(Glitch("Open").IsWatching());
  EXPECT_TRUE(Glitch("Open").GetTrigger().IsEnabled());
}

// The guest stands inside the fold from the start and must stay at z 30, while this client's bear
// walks into the same volume and is moved.
TEST_F(Backrooms, TheCorridorPutsOnlyThisClientsBearFurtherOn) {
  Load(
      R"(- {name: Fold, at: [0, 1.5, 30], BoxCollider: {size: [3, 3, 1], isTrigger: true}, BackroomsLoopTeleporter: {exitOffset: [0, 0, -8]}})");
  LoadRemoteBear({0, 0.5, 30});
  EXPECT_NEAR(FindObject("Guest")->Position().z, 30, 0.5f);
  driver.Place({0, 0.5, 26});
  // The condition also does the steering, toward z 34. The bear sets out from z 26 and walks away
  // from 25, so only the exit offset can bring it below that: 8 back from about 30 is about 22.
  driver.WaitUntil(
      "the fold", [&] { return driver.SteerToward(0, 34) > 0 && Bear().GetPosition().z < 25; }, 3);
  driver.Stick({0, 0});
  EXPECT_NEAR(FindObject("Guest")->Position().z, 30, 0.5f) << "left where it stands";
}

// Four places in a row, 3 apart. The ghost's current position is an index into these children,
// from 0 to 3.
constexpr const char* GHOST = R"(
- name: Places
  children: [{at: [-3, 0, 30]}, {at: [0, 0, 30]}, {at: [3, 0, 30]}, {at: [6, 0, 30]}]
- name: Ghost
  BackroomsGhost: {teleportPositions: /Places, referenceRenderer: ./Sheet, visiblityMask: [Default], ghostSoundEvent: Backrooms_Ghost}
  children: [{name: Sheet, Renderer: {mesh: {sphere: [0.5, 1, 0.5], at: [0, 1, 0]}}}]
)";

TEST_F(Backrooms, TheGhostNeverStaysWhereItWasAndWithOnePlaceItStaysPut) {
  driver.Place({0, 0.5, 50});  // facing away
  Load(GHOST);
  driver.Frames();
  BackroomsGhost& ghost = FindObject("Ghost")->Require<BackroomsGhost>();
  EXPECT_NE(ghost.GetCurrentPosition(), 0) << "its first place is never the first child";
  std::set<int> seen;
  // Each draw leaves out the current place, so three remain. If those are equally likely, a given
  // place is missed in all forty draws about once in ten million runs.
  for (int i = 0; i < 40; ++i) {
    const int before = ghost.GetCurrentPosition();
    ghost.SelectRandomPosition();
    EXPECT_NE(ghost.GetCurrentPosition(), before);
    EXPECT_TRUE(Near(ghost.GetObject().Position(),
                     FindObject("Places")->Child(ghost.GetCurrentPosition()).Position()));
    seen.insert(ghost.GetCurrentPosition());
  }
  // All four includes child 0, which is ruled out only as the first place.
  EXPECT_EQ(seen.size(), 4u);

  Load(R"(
- {name: Lone places, children: [{at: [9, 0, 9]}]}
- name: Lone ghost
  at: [1, 0, 1]
  BackroomsGhost: {teleportPositions: /Lone places, referenceRenderer: ./Sheet}
  children: [{name: Sheet, Renderer: {mesh: {sphere: 0.5}}}]
)");
  driver.Frames();
  BackroomsGhost& lone = FindObject("Lone ghost")->Require<BackroomsGhost>();
  lone.SelectRandomPosition();
  // With no other place to choose, the ghost keeps the spot it was loaded at and is not even moved
  // to its lone place at (9, 0, 9).
  EXPECT_TRUE(Near(lone.GetObject().Position(), {1, 0, 1}));
  EXPECT_EQ(lone.GetCurrentPosition(), 0);
}

TEST_F(Backrooms, BehindAWallTheGhostOnlyTurnsToTheBearAndInPlainViewItGoesAQuarterSecondLater) {
  driver.Place({0, 0.5, 20});
  Load(GHOST);
  // The screen stands at z 27, between the bear at 20 and the places at 30. It reaches from x -5.5
  // to 8.5, so it hides every place from -3 to 6, whichever the ghost has picked.
  Load("- {name: Ghost screen, at: [1.5, 0, 27], Solid: {box: [14, 8, 0.5]}}");
  driver.Wait(1);
  BackroomsGhost& ghost = FindObject("Ghost")->Require<BackroomsGhost>();
  // Height is left out because only the turn about the vertical counts. A dot product above 0.99
  // means within about 8 degrees.
  const Vec3 toBear = Normalized(Horizontal(Bear().GetPosition() - ghost.GetObject().Position()));
  EXPECT_GT(Dot(ghost.GetObject().Forward(), toBear), 0.99f);
  const int hidden = ghost.GetCurrentPosition();
  driver.Wait(1);
  EXPECT_EQ(ghost.GetCurrentPosition(), hidden);
  EXPECT_FALSE(ghost.IsTeleporting());

  // Taking the screen away is the only change, so what follows comes from the clear line of sight
  // alone.
  DestroyImmediately(*FindObject("Ghost screen"));
  driver.WaitUntil(
      "the ghost to be seen", [&] { return ghost.IsTeleporting(); }, 1);
  // Both the start and the end are noticed only at a check between frames, which the tolerance of
  // 0.04 s allows for.
  const float seenAt = Time::Now();
  driver.WaitUntil(
      "the ghost to go", [&] { return !ghost.IsTeleporting(); }, 1);
  EXPECT_NEAR(Time::Now() - seenAt, 0.25f, 0.04f);
  EXPECT_NE(ghost.GetCurrentPosition(), hidden);
}

TEST_F(Backrooms, TheClockReadsLikeAnAmericanWallClock) {
  struct Reading {
    LocalTime time;
    const char* date;
    const char* clock;
  };
  // The cases sit at the edges of the 12-hour clock: hour 0 reads 12 AM, hour 12 reads 12 PM and
  // 19 reads 07 PM. Hours and minutes are padded to two digits, month and day are not, and
  // 11:59:59 stays 11:59 because seconds are dropped, not rounded.
  for (const Reading& reading : {Reading{{2024, 3, 5, 19, 8, 40}, "3/5/2024", "07:08 PM"},
                                 Reading{{2026, 12, 29, 0, 5, 0}, "12/29/2026", "12:05 AM"},
                                 Reading{{2025, 7, 14, 12, 0, 0}, "7/14/2025", "12:00 PM"},
                                 Reading{{2025, 1, 1, 11, 59, 59}, "1/1/2025", "11:59 AM"}}) {
    EXPECT_EQ(BackroomsManager::ShortDate(reading.time), reading.date);
    EXPECT_EQ(BackroomsManager::ClockTime(reading.time), reading.clock);
  }
}

TEST_F(Backrooms, TheTimerShowsTheFirstSecondAtOnceAndCountsWholeSecondsWhileTheClockKeepsTime) {
  Load(R"(
- name: Screen
  Canvas: 3
  UIRect: stretch
  children: [{name: Time, use: ui/text}, {name: Date, use: ui/text}, {name: Timer, use: ui/text}]
- name: Rooms
  BackroomsManager: {realTimeText: /Screen/Time, realDateText: /Screen/Date, timerText: /Screen/Timer, spawnPositions: ./Starts}
  children: [{name: Starts}]
)");
  driver.Frames(2);
  const auto shown = [](const char* name) {
    return FindObject(fmt::format("Screen/{}", name))->Require<Text>().GetText();
  };
  EXPECT_EQ(shown("Timer"), "00:01");
  EXPECT_EQ(shown("Date"), BackroomsManager::ShortDate(WallClock::Now()));
  EXPECT_EQ(shown("Time"), BackroomsManager::ClockTime(WallClock::Now()));
  // The timer already stands at 1, so 59 seconds more make 60, which must carry over into the
  // minutes. The two extra frames make sure that the last second has been passed and shown.
  driver.Wait(59);
  driver.Frames(2);
  EXPECT_EQ(shown("Timer"), "01:00");
  // Nothing is to be collected here, and nothing hurts.
  const GameManager& game = *QelBehaviour::game;
  EXPECT_FALSE(game.coinUI->GetObject().IsActive());
  EXPECT_FALSE(game.healthDisplay->GetObject().IsActive());
}

}  // namespace
}  // namespace Qel
