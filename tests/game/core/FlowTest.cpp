/*
 * Plays the game through start-up, restarts, level changes, teleports and pauses, and checks that
 * the player is left able to go on. Most tests build on Flow, which starts in test_level; they act
 * on the game's singletons and statics, then let the driver advance frames until a condition
 * holds. A load replaces the GameManager but keeps the bear, so a Ref to the old manager turning
 * false tells that a load went through. The last test needs no driver: it builds an App on
 * prepared folders and expects it to refuse.
 */
#include <filesystem>

#include "engine/app/App.h"
#include "engine/base/Strings.h"
#include "engine/net/Net.h"
#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "game/GameTypes.h"
#include "game/core/PostProcessingManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/flow/TeleportManager.h"
#include "game/core/flow/TimerManager.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"
#include "game/player/travel/PlayerSpawner.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using StartUp = PlayTest;

// Nothing is pressed, so the splash runs its full length, about 11 seconds of real time.
TEST_F(StartUp, TheSplashLeadsToTheTitleByItself) {
  driver.Launch();
  driver.WaitForScene("save_select");
  EXPECT_NEAR(Time::Real(), 11, 0.3f);
  EXPECT_TRUE(LevelLoader::instance && !Scenes::Find("shared"));
}

TEST_F(StartUp, AnyButtonCutsASplashScreenShort) {
  driver.Launch();
  while (!Scenes::Find("save_select")) driver.Press("Jump");
  // Left alone the same way takes about 11 seconds, so less than 5 can only come from the presses.
  EXPECT_LT(Time::Real(), 5);
}

// The game keeps state in statics; a game started after another in the same process still starts
// in the scene it is asked for.
TEST(StartUpAgain, ASecondGameStartsWhereItIsAsked) {
  for (const char* scene : {"test_level", "hub"}) {
    // The driver lives for one pass, so the game in test_level is torn down before the one in the
    // hub starts. Only what statics hold can carry over.
    Driver driver;
    driver.StartIn(scene);
    EXPECT_EQ(Scenes::Active().Name(), scene);
    EXPECT_TRUE(QelBehaviour::localPlayer) << driver.Status();
  }
}

struct Flow : PlayTest {
  Flow() { driver.StartIn("test_level"); }

  static GameManager& Game() { return *QelBehaviour::game; }
  // The frame comes first to let a request just made take hold. Without it the flags could still
  // describe the state before the request, and the wait would end at once.
  void WaitUntilPlayable() {
    driver.Frames();
    driver.WaitUntil("play", [] { return !LevelLoader::isLoading && GameManager::canPause; });
  }
};

TEST_F(Flow, ARestartGoesBehindTheCardAndKeepsTheBear) {
  // The bear has to live through the restart while the manager has to go, and a Ref shows which of
  // the two happened.
  const Ref<PlayerBearController> bear = Driver::Bear();
  const Ref<GameManager> oldGame = Game();
  // Moves the bear off its spawn point, or the position check at the end would hold even if the
  // restart never put it back.
  driver.Walk(0, 5);
  std::string events;
  LevelLoader::OnLevelLoaderAnimationStart.Subscribe(bear.Get(), [&] { events += "card "; });
  LevelLoader::OnStartLoadLevel.Subscribe(bear.Get(), [&] {
    events +=
        fmt::format("load@{}{} ", Time::Scale(), Graphics::IsWorldCovered() ? "/covered" : "");
  });
  int loadedFrame = 0;
  LevelLoader::OnLevelLoaded.Subscribe(bear.Get(), [&] {
    events += "loaded ";
    loadedFrame = Time::FrameCount();
  });

  Game().RestartLevel();
  LevelLoader::LoadLevel("save_select", 0, true, true);  // dropped: a load is running
  EXPECT_FALSE(QELInput::ListenToInput());
  // The world shows again only once its scenery has come to rest, so its first picture is merged.
  driver.WaitUntil("the card to uncover the world",
                   [&] { return loadedFrame > 0 && !Graphics::IsWorldCovered(); });
  EXPECT_GE(Time::FrameCount() - loadedFrame, Renderer::SETTLING_FRAMES);
  WaitUntilPlayable();
  // One string checks order and state together: the card starts, the load begins at time scale 0
  // with the world covered, and the level is loaded. A second load, had the request for
  // save_select not been dropped, would show up here too.
  EXPECT_EQ(events, "card load@0/covered loaded ");
  EXPECT_FALSE(Graphics::IsWorldCovered());
  EXPECT_FALSE(oldGame);
  EXPECT_TRUE(bear->IsActive() && QELInput::ListenToInput());
  EXPECT_TRUE(
      Near(bear->GetPosition(), PlayerSpawner::GetDefaultSpawner()->GetObject().Position(), 0.1f));
}

// Where each frame is drawn, the card stays shut until all that the new scene's first picture
// needs has been made behind it, a little with each picture of the card.
TEST_F(Flow, TheWorldsFirstPictureAfterTheCardNeedsNothingNew) {
  Game().RestartLevel();
  driver.WaitUntil("the card to close", [] { return Graphics::IsWorldCovered(); });
  std::optional<FrameStatistics> firstPicture;
  driver.ObserveFrames([&](double) {
    // The cover is read before the draw, so the statistics kept belong to the first picture drawn
    // with the world in view; later ones do not overwrite them.
    const bool isCovered = Graphics::IsWorldCovered();
    Graphics::DrawNow();
    if (!isCovered && !firstPicture) firstPicture = Graphics::Statistics();
  });
  driver.WaitUntil("the world's first picture", [&] { return firstPicture.has_value(); });
  // Shows that a real scene was drawn. An empty picture would also need no new states and would
  // make the next check worthless.
  EXPECT_GT(firstPicture->drawCalls, 20);
  EXPECT_EQ(firstPicture->newStates, 0);
}

TEST_F(Flow, APeersLevelTextCannotStrandThePlayer) {
  const Ref<GameManager> firstGame = Game();
  int loads = 0;
  LevelLoader::OnLevelLoaded.Subscribe(firstGame.Get(), [&] { ++loads; });
  // None of these may start a load: one has only four fields, one has 0 as its fifth, and two
  // carry a name that is not taken as a level. After each, the first manager must still be there
  // and the game running at full speed.
  for (const char* text :
       {"test_level;0;1;1", "test_level;0;1;1;0", "../settings;0;1;1;5", "settings;0;0;1;6"}) {
    Net::CurrentRoom()->SetProperties({{"Level", text}});
    WaitUntilPlayable();
    EXPECT_TRUE(firstGame && Driver::Bear().IsActive() && Time::Scale() == 1) << text;
    EXPECT_TRUE(LevelLoader::isLevelReadyToStart) << text;
  }
  EXPECT_EQ(loads, 0);
  // A valid scene name with a new last number does load, even though -7 is no usable spawner and
  // `yes` is no number; the bear then falls back to the default spawner.
  Net::CurrentRoom()->SetProperties({{"Level", "test_level;-7;yes;0;7"}});
  WaitUntilPlayable();
  EXPECT_FALSE(firstGame);
  EXPECT_EQ(PlayerSpawner::lastLocalPlayerSpawner, PlayerSpawner::GetDefaultSpawner());
}

TEST_F(Flow, TheTitleIsReachedEvenWithoutAConnection) {
  // The party manager answers a disconnect with the hub, and must not be told to make it the
  // title when no disconnect is coming.
  Net::Disconnect();
  Game().GoToTitleScreen();
  EXPECT_FALSE(QELMultiplayerManager::instance->goToTitleScreenOnDisconnect);
  WaitUntilPlayable();

  // With the party manager gone as well, it cannot answer the disconnect, and the title must be
  // reached all the same.
  Destroy(*QELMultiplayerManager::instance);
  driver.Frames();
  Net::Disconnect();
  Game().GoToTitleScreen();
  driver.WaitForScene("save_select");
}

TEST_F(Flow, TheHudAndPausingNeedEveryRuleGone) {
  // Rules are held by name and not counted: `chest` is added twice, yet one removal clears it. The
  // first press fails because of `vote` alone, and the second works once that is gone too.
  Game().AddRemovedPlayerUiRule("chest");
  Game().AddRemovedPlayerUiRule("chest");
  Game().AddRemovedPlayerUiRule("vote");
  Game().RemoveRemovedPlayerUiRule("chest");
  driver.Press("Pause");
  EXPECT_FALSE(Game().IsPlayerUIActive() || GameManager::isGamePaused);

  Game().RemoveRemovedPlayerUiRule("vote");
  driver.Frames(2);
  driver.Press("Pause");
  EXPECT_TRUE(GameManager::isGamePaused && Time::Scale() == 0);
  // A rule that arrives during a pause ends the pause and sets time running again, so the player
  // is not stuck in a menu that is no longer allowed.
  Game().AddRemovedPlayerUiRule("disconnect");
  EXPECT_TRUE(!GameManager::isGamePaused && Time::Scale() == 1);
}

// A load without the card (the village's fall into the backrooms is one) may cut short whatever
// held pausing off in the scene it leaves; the next scene must still pause.
TEST_F(Flow, ALoadWithoutTheCardLeavesNoHoldOnPausing) {
  Game().AddRemovedPlayerUiRule("chest");
  // Makes sure that the hold is really in place before the load; otherwise the pause at the end
  // would prove nothing.
  ASSERT_FALSE(GameManager::canPause);
  const Ref<GameManager> oldGame = Game();
  LevelLoader::LoadLevel("test_level", 0, /*useTransition=*/false, /*saveCoins=*/false);
  driver.WaitUntil("the scene again", [&] {
    return !oldGame && QelBehaviour::game && LevelLoader::isLevelReadyToStart;
  });
  driver.Wait(1);
  driver.Press("Pause");
  EXPECT_TRUE(GameManager::isGamePaused);
}

TEST_F(Flow, TheTimerWaitsForMovementAndNeverRunsDouble) {
  TimerManager& timer = *TimerManager::instance;
  driver.Wait(1);
  EXPECT_FALSE(timer.IsTimerStarted());
  driver.Walk(0, 3);
  EXPECT_TRUE(timer.IsTimerStarted());

  timer.SetTimer(0);
  TimerManager::speedrunTimer = 0;  // which asks for the speed-run clock again
  // Starting again after a stop must not leave the first clock running beside the second: two
  // clocks would show 4 after the 2 seconds waited.
  timer.StartTimer();
  timer.StopTimer();
  timer.StartTimer();
  driver.Wait(2);
  EXPECT_NEAR(timer.GetTimer(), 2, 0.05f);
  EXPECT_NEAR(TimerManager::speedrunTimer, 2, 0.05f);

  // While locked, the timer takes neither the 50 set here nor the time spent walking, and stays at
  // 2.
  timer.LockTimer(true);
  timer.SetTimer(50);
  driver.Walk(0, 6);
  EXPECT_NEAR(timer.GetTimer(), 2, 0.05f);
  EXPECT_EQ(TimerManager::SecondToTime(65.5f), "01:05.50");
  EXPECT_EQ(TimerManager::SecondToTime(5.034f), "00:05.03");
  // Stored bests are hundredths over 100, which floats keep just under the mark.
  EXPECT_EQ(TimerManager::SecondToTime(7110 / 100.0f), "01:11.10");
  // Hundredths are cut, not rounded, so 59.999 does not turn into a full minute.
  EXPECT_EQ(TimerManager::SecondToTime(59.999f), "00:59.99");
  EXPECT_EQ(TimerManager::SecondToTime(-3, false), "00:00");
  // Minutes run on past 59 with no hours: 6000.25 seconds are 100 minutes and 0.25 seconds.
  EXPECT_EQ(TimerManager::SecondToTime(6000.25f), "100:00.25");
}

TEST_F(Flow, ATeleporterMovesTheBearBehindTheWipe) {
  Load(R"(
- at: [0, 1, 4]
  turn: 90
  BoxCollider: {size: 2, isTrigger: true}
  TeleportTrigger: {newPlayerPosition: [-12, -1, 0], newCameraPosition: [-6, 2, 0]})");
  driver.Stick({0, 1});
  driver.WaitUntil("the wipe", [] { return TeleportManager::instance->IsTeleporting(); });
  // Released as soon as the wipe begins, or the bear would walk on from the place where it is set
  // down.
  driver.Stick({0, 0});
  driver.Wait(1);
  // The target is given in the trigger's own space. Turned by 90 degrees, (-12, -1, 0) becomes (0,
  // -1, 12), and adding the trigger's position (0, 1, 4) gives (0, 0, 16).
  EXPECT_TRUE(Near(Driver::Bear().GetPosition(), {0, 0, 16}, 0.3f));
  EXPECT_TRUE(Game().IsPlayerUIActive() && GameManager::canPause &&
              !Driver::Bear().IsInvulnerable());
}

TEST_F(Flow, ATeleportThatKillsLeavesTheHudAway) {
  // With one health left, the damage dealt by the teleport kills, so the end of the wipe must not
  // bring back the HUD or pausing.
  Driver::Bear().SetHealth(1);
  TeleportManager::instance->TeleportPlayer({.teleportedPlayer = Driver::Bear(),
                                             .cameraPosition = {0, 3, -5},
                                             .dealDamageOnTeleport = true});
  driver.Wait(1);
  EXPECT_TRUE(Driver::Bear().IsPlayerDead());
  EXPECT_FALSE(Game().IsPlayerUIActive() || GameManager::canPause);

  Driver::Bear().HandlePlayerRevive();
  driver.Wait(0.5f);
  // After the revival time stands still until a button is pressed, and only then does the HUD
  // return.
  EXPECT_EQ(Time::Scale(), 0);
  driver.Press("Jump");
  EXPECT_TRUE(Time::Scale() == 1 && Game().IsPlayerUIActive());
}

TEST_F(Flow, ScreenEffectsCostNothingUntilOneIsOn) {
  PostProcessingManager& effects = *QelBehaviour::postProcessingManager;
  effects.SetMotionBlurIntensity(0);
  // Intensity 0 must leave the combined volume empty, not holding a blur of no strength.
  EXPECT_TRUE(PostVolume::Combined().IsEmpty());
  effects.SetMotionBlurIntensity(0.5f);
  EXPECT_NEAR(PostVolume::Combined().motionBlur.value().shutterAngle, 127.28f, 0.01f);
}

// What is read only long after the start is checked at the start.
TEST(StartUpChecks, StopAtASettingOrAContentFileThatWouldFailLater) {
  const Files::TemporaryFolder data;
  const std::string settings = data.Path() + "/settings.yaml";
  // The bad value stands on the second line, which is why the error has to name the file followed
  // by `:2:`.
  ASSERT_TRUE(Files::Replace(settings, "save:\n  saveRandomArray: 5c1e97\n"));
  try {
    const App app({.dataFolder = data.Path(), .registerTypes = RegisterGameTypes});
    ADD_FAILURE() << "started";
  } catch (const ContentError& error) {
    EXPECT_TRUE(Contains(error.what(), settings + ":2:")) << error.what();
  }

  namespace fs = std::filesystem;
  const Files::TemporaryFolder content;
  // Links all the content except network.yaml, so that the one absent file is the only thing the
  // start can stumble over.
  for (const fs::directory_entry& entry :
       fs::directory_iterator(*Files::FindBesideProgram("content"))) {
    if (entry.path().filename() != "network.yaml") {
      fs::create_symlink(entry.path(), content.Path() / entry.path().filename());
    }
  }
  try {
    const App app({.contentFolder = content.Path(), .registerTypes = RegisterGameTypes});
    ADD_FAILURE() << "started";
  } catch (const ContentError& error) {
    EXPECT_TRUE(Contains(error.what(), "content/network.yaml")) << error.what();
  }
}

}  // namespace
}  // namespace Qel
