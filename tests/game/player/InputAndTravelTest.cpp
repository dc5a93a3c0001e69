/*
 * Checks how raw window events become game input, and how triggers and spawners move the bear
 * between places and scenes. Most input tests post touch, key, pad or tilt events to the window,
 * run frames so that they are handled, and read the result from QELInput, the bear or the selected
 * menu item. The travel tests share the same fixture but build their doors, loaders and guests
 * from small pieces of level text. Input state is static, so it has to be read after a frame has
 * run, not straight after posting.
 */
#include "engine/platform/Window.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/World.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/settings/SettingsManager.h"
#include "game/core/text/LanguageManager.h"
#include "game/menus/hud/VehicleInputsUI.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"
#include "game/player/travel/LevelTransitionTrigger.h"
#include "game/player/travel/PlayerSpawner.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

struct Controls : PlayTest {
  // The on-screen controls are switched on because some tests touch the stick and click the jump
  // button.
  Controls() {
    driver.StartIn("test_level");
    QelBehaviour::game->ToggleHideInputs(false);
  }

  // Posting only hands the event to the window. The frame that follows lets the game take it in,
  // so callers can read the new state at once.
  void Touch(int finger, PointerPhase phase, Vec2 position) {
    Window::Get().Post(TouchEvent{finger, phase, position});
    driver.Frames();
  }
};

TEST_F(Controls, ASkippedFrameLosesAHeldButtonUntilItIsPressedAgain) {
  driver.Hold("Jump");
  driver.Frames(2);
  EXPECT_TRUE(QELInput::jump);
  // Jump is still held throughout. Input comes back within three frames, but the hold that began
  // before the skip no longer counts as a jump.
  QELInput::SkipFrame();
  EXPECT_FALSE(QELInput::ListenToInput());
  driver.Frames(3);
  EXPECT_TRUE(QELInput::ListenToInput() && !QELInput::jump);
}

TEST_F(Controls, TheStickFollowsItsOwnFingerWhileAnotherJumps) {
  // The stick measures from where the finger went down: 50 pixels up gives 0.5, so 100 is full
  // deflection, and the later 300 pixels are cut off at 1.
  Touch(1, PointerPhase::Down, {300, 200});
  Touch(1, PointerPhase::Move, {300, 250});
  EXPECT_NEAR(QELInput::rawMoveInput.y, 0.5f, 0.01f);
  // A second finger comes and goes between two moves of the first. If the stick took the latest
  // finger, the next move would be measured from the wrong place or ignored.
  Touch(2, PointerPhase::Down, {100, 100});
  Touch(2, PointerPhase::Up, {100, 100});
  Touch(1, PointerPhase::Move, {300, 500});
  EXPECT_NEAR(QELInput::rawMoveInput.y, 1, 0.01f);

  // The button is clicked while finger 1 still holds the stick, so both have to work at the same
  // time.
  driver.Click("Touch controls/Jump");
  driver.Wait(0.2f);
  EXPECT_GT(Driver::Bear().GetPosition().y, 0.5f);
  Touch(1, PointerPhase::Up, {300, 500});
  EXPECT_EQ(QELInput::rawMoveInput, Vec2(0));
}

TEST_F(Controls, ADragTurnsTheCameraOnlyWhileItMoves) {
  const auto yaw = [] { return Driver::Bear().inputController.GetTickInputs().cameraAngle; };
  Touch(1, PointerPhase::Down, {700, 450});
  Touch(1, PointerPhase::Move, {860, 450});
  // The finger stays down without moving for 1.5 seconds. The 160 pixels are worth 45 degrees, and
  // a camera that treated the offset as a speed would have turned well past that.
  driver.Wait(1.5f);
  EXPECT_NEAR(yaw(), 45, 1);
}

// A real keyboard's tap can begin and end between two frames, and at 60 frames a second one frame
// in six has no physics step at all. Whichever frame it falls in, it counts once.
TEST_F(Controls, AKeyTapBetweenTwoFramesJumpsOnceAtAnyFrameRate) {
  for (const double frameRate : {10.0, 15.0, 60.0}) {
    driver.SetFrameRate(frameRate);
    // The frames without a physics step come round every six frames at 60 a second, so starting 0
    // to 5 frames later tries the tap at each place in that cycle.
    for (int phase = 0; phase < 6; ++phase) {
      // A second is enough for the bear to land from the previous round's jump, so that the ground
      // height below is read on the ground.
      driver.Wait(1);
      driver.Frames(phase);
      const uint32_t jumpsBefore = TimerManager::speedrunJumpCounter;
      const float groundHeight = Driver::Bear().GetPosition().y;
      // Both events are posted with no frame between them, so by the time the game looks, the key
      // is already up again.
      Window::Get().Post(KeyEvent{Key::Space, true});
      Window::Get().Post(KeyEvent{Key::Space, false});
      float highest = groundHeight;
      // This covers about 0.3 seconds at each rate: 3 frames at 10 a second, 5 at 15 and 18 at 60.
      // The highest point is kept because the peak can fall on any of them.
      for (int frame = 0; frame < 0.3 * frameRate; ++frame) {
        driver.Frames();
        highest = std::max(highest, Driver::Bear().GetPosition().y);
      }
      // Exactly one is expected: 0 would mean the tap was lost, 2 that several physics steps in
      // one long frame each took it for a new press.
      EXPECT_EQ(TimerManager::speedrunJumpCounter - jumpsBefore, 1u) << frameRate << " " << phase;
      EXPECT_GT(highest - groundHeight, 1) << frameRate << " fps, phase " << phase;
    }
  }
}

TEST_F(Controls, AnArrowTapBetweenTwoFramesMovesAMenuOnce) {
  driver.SetFrameRate(10);
  driver.Press("Pause");
  driver.Wait(0.5f);
  const Object* first = EventSystem::Selected();
  ASSERT_TRUE(first);
  Window::Get().Post(KeyEvent{Key::Down, true});
  Window::Get().Post(KeyEvent{Key::Down, false});
  // One frame has to be enough to move the selection. The half second after it then shows that the
  // tap is not taken for a held key that repeats.
  driver.Frames();
  const Object* second = EventSystem::Selected();
  EXPECT_NE(second, first);
  driver.Wait(0.5f);
  EXPECT_EQ(EventSystem::Selected(), second);

  // At 60 a second, a 5 ms tap lies inside one frame too.
  driver.SetFrameRate(60);
  Window::Get().Post(KeyEvent{Key::Up, true});
  Window::Get().Post(KeyEvent{Key::Up, false});
  driver.Wait(0.5f);
  EXPECT_EQ(EventSystem::Selected(), first);
}

// A prompt speaks of the device in hand: the key on a keyboard, the button's picture on a gamepad
// and the on-screen button on a touch screen. Touch pads that pass for gamepads change nothing.
TEST_F(Controls, PromptsAndPicturesFollowTheDeviceInHand) {
  Load(R"([{name: Graffiti, TutorialGraffiti: {touchScreenGraffiti: Touch, gamepadGraffiti: Pad},
            children: [{name: Touch}, {name: Pad}]}])");
  const auto isShown = [](const char* name) { return FindObject("Graffiti/" + std::string(name)); };
  int modeChanges = 0;
  QELInput::onInputModeChanged.Subscribe(QELInput::instance.Get(),
                                         [&](QELInput::InputMode) { ++modeChanges; });

  // With the on-screen controls shown, the prompt names the button and adds its picture. Hiding
  // them further down switches the same prompts to keyboard keys.
  SettingsManager::ToggleHideInputs(false);
  driver.Frames();
  EXPECT_EQ(QELInput::GetInputPrompt("Jump", false), "<color=#00FFC8>Jump</color><sprite=0>");
  EXPECT_TRUE(isShown("Touch") && !isShown("Pad"));

  SettingsManager::ToggleHideInputs(true);
  EXPECT_EQ(QELInput::GetInputPrompt("Jump", false), "<color=#00FFC8>[Space]</color>");
  EXPECT_EQ(QELInput::GetInputPrompt("Vote", false), "<color=#00FFC8>[V]</color>");
  EXPECT_EQ(LanguageManager::GetTextWithInputs("tutorial_tip_05", false),
            "Press <color=#00FFC8>[Left Click]</color> to smash crates, and to talk or read.");

  for (const char* sensor : {"uinput-fpc", "Synaptics-TouchPad"}) {
    // The count is read anew for each sensor, because unplugging the one before may raise the
    // event as well.
    const int before = modeChanges;
    Window::Get().Post(PadConnectionEvent{7, true, sensor});
    driver.Frames();
    // The event is raised once for the connection even though the mode stays TouchHidden, so
    // listeners must not take it as proof of a different mode.
    EXPECT_EQ(modeChanges, before + 1) << sensor;
    EXPECT_EQ(QELInput::GetCurrentInputMode(), QELInput::InputMode::TouchHidden) << sensor;
    Window::Get().Post(PadConnectionEvent{7, false, ""});
    driver.Frames();
  }
  Window::Get().Post(PadConnectionEvent{8, true, "Honey Pad"});
  driver.Frames();
  EXPECT_EQ(QELInput::GetCurrentInputMode(), QELInput::InputMode::ControllerOnly);
  EXPECT_TRUE(isShown("Pad") && !isShown("Touch"));
  EXPECT_EQ(QELInput::GetInputPrompt("Jump", true), "<sprite=2>");
  EXPECT_EQ(QELInput::GetInputPrompt("Vote", true), "<sprite=6>");
  // An input can have no picture even on a gamepad, and then its name is shown in brackets as for
  // a key.
  EXPECT_EQ(QELInput::GetInputPrompt("CenterCamera", true), "<color=#00FFC8>[Right Stick]</color>");
}

TEST_F(Controls, TiltSteersWhileTheGyroIsChosen) {
  QelBehaviour::game->vehicleInputUI->currentMode = VehicleInputsUI::VehicleInputMode::Gyro;
  // Steering is all or nothing: 0.15 still gives 0 and 0.2 already gives a full 1, so the dead
  // zone ends between them. The small tilts after the large ones check that steering returns to 0
  // instead of sticking.
  for (const auto& [tilt, steering] : std::initializer_list<std::pair<float, float>>{
           {0.15f, 0}, {0.1f, 0}, {0.2f, 1}, {-0.5f, -1}, {0.1f, 0}, {-0.1f, 0}}) {
    Window::Get().Post(AccelerationEvent{{tilt, 0, 0}});
    driver.Frames();
    EXPECT_EQ(QELInput::vehicleDir.x, steering) << tilt;
  }
  QelBehaviour::game->vehicleInputUI->currentMode = VehicleInputsUI::VehicleInputMode::Normal;
  Window::Get().Post(AccelerationEvent{{0.5f, 0, 0}});
  driver.Frames();
  EXPECT_EQ(QELInput::vehicleDir.x, 0) << "only with the gyro chosen";
}

TEST_F(Controls, AJumpStaysBufferedForAMoment) {
  // This controller stands alone and gets its times by hand, so no frame timing blurs the limit.
  // The press at 10 still counts 0.12 seconds later and no longer at 0.16.
  PlayerInputController input;
  input.SetTickInputs({.jump = true, .tickTime = 10});
  // Jump is left out and so is false: the button is already released and only the buffer can
  // answer.
  input.SetTickInputs({.tickTime = 10.12f});
  EXPECT_TRUE(input.IsJumpInputPressedOrBuffered());
  input.SetTickInputs({.tickTime = 10.16f});
  EXPECT_FALSE(input.IsJumpInputPressedOrBuffered());
}

using Travel = Controls;

TEST_F(Travel, ADoorLoadsItsSceneAndOneWithoutPlayEndsTheBear) {
  // The trigger is 2 deep around z = 4, so the bear running forward enters it at about z = 3.
  Load(
      "[{at: [0, 1, 4], BoxCollider: {size: 2, isTrigger: true}, LevelTransitionTrigger: "
      "save_select}]");
  driver.Stick({0, 1});
  driver.WaitForScene("save_select");
  driver.Frames();
  EXPECT_FALSE(QelBehaviour::localPlayer);
  EXPECT_EQ(PlayerSpawner::GetTimeSincePlayerSpawned(), 0);
}

// The playground's orchard is loaded once its walkway is reached.
TEST_F(Travel, APartOfTheLevelIsLoadedBesideItOnceWhenTheBearComesNear) {
  const auto isLoaded = [] { return QELUtils::IsSceneLoaded("test_level_annex"); };
  // The loader is kept by reference, because the test later checks that it has switched itself
  // off.
  auto& loader = FindObject("Orchard loader")->Require<AsyncLevelLoadTrigger>();
  EXPECT_FALSE(isLoaded());

  // Another player's bear sets nothing off.
  Load(R"(
- {name: guest, use: player/player, at: [20, 0.5, 90], without: [NetworkPlayerController],
   PlayerBearController: {networkPlayerController: null}})");
  // The guest is moved along the same stretch on which the local bear later sets the loader off,
  // so only whose bear it is makes the difference.
  FindObject("guest")->SetPosition({20, 0.5f, 97});
  driver.Wait(0.5f);
  EXPECT_FALSE(isLoaded());
  EXPECT_TRUE(loader.IsEnabled());
  DestroyImmediately(*FindObject("guest"));

  driver.Place({20, 0.5f, 90});
  driver.Walk(20, 100);
  driver.WaitUntil("the orchard", isLoaded);
  driver.Wait(0.5f);
  EXPECT_TRUE(FindObject("Orchard"));
  // A disabled loader is what keeps the second visit from loading the scene again.
  EXPECT_FALSE(loader.IsEnabled());

  // Coming back again loads nothing more.
  const size_t scenes = World::Get().LoadedScenes().size();
  driver.Walk(20, 90);
  driver.Walk(20, 100);
  driver.Wait(1);
  EXPECT_EQ(World::Get().LoadedScenes().size(), scenes);

  // A name that no scene has is a mistake in the content, and says so.
  Load(
      "[{name: lost, BoxCollider: {isTrigger: true}, AsyncLevelLoadTrigger: {additiveLevelName: "
      "nowhere}}]");
  // The error has to be announced before the call that raises it.
  ExpectError("no scene \"nowhere\" to load");
  FindObject("lost")->Require<AsyncLevelLoadTrigger>().LoadAdditiveScene();
  driver.Frames();
}

TEST_F(Travel, DecliningSkipsPlayersWhoHaveLeft) {
  Load(R"(
- {name: door, LevelTransitionTrigger: {targetScene: save_select, declineTeleporter: back}}
- {name: back, TeleportTrigger: [0, 0, 20]}
- {name: "guest {n}", use: player/player, at: [5, 0, 5], without: [NetworkPlayerController],
   PlayerBearController: {networkPlayerController: null}, repeat: {count: 2, step: [3, 0, 0]}})");
  auto& door = FindObject("door")->Require<LevelTransitionTrigger>();
  // The guests are added by hand instead of walking into a trigger. The local bear is not added,
  // so declining must not send it to the teleporter at z = 20.
  for (const char* guest : {"guest 1", "guest 2"})
    door.AddNewPlayer(FindObject(guest)->Require<PlayerBearController>());
  // One leaves before the answer, the other before its place at the door is given up.
  DestroyImmediately(*FindObject("guest 1"));
  door.DeclineLevelEnter();
  DestroyImmediately(*FindObject("guest 2"));
  driver.Wait(1.5f);
  EXPECT_LT(Driver::Bear().GetPosition().z, 1);
}

TEST_F(Travel, ASpawnerIsFoundByAnyIndexAndOneWithoutSlotsUsesItsOwnPlace) {
  Load("[{name: bare, at: [3, 0, 9], PlayerSpawner: {}}]");
  PlayerSpawner& bare = FindObject("bare")->Require<PlayerSpawner>();
  std::vector<Ref<PlayerSpawner>>& spawners = QelBehaviour::game->playerSpawners;
  // The table below is worked out for two entries, the level's own spawner at 0 and this one at 1:
  // 4 % 2 = 0 and 5 % 2 = 1, while -7 gives 0 without any wrapping.
  spawners.emplace_back(bare);
  // A peer's index wraps round the list, and a negative one means the main entrance.
  for (const auto& [index, expected] : {std::pair{-1, 0}, {-7, 0}, {1, 1}, {4, 0}, {5, 1}}) {
    EXPECT_EQ(PlayerSpawner::GetSpawnerByIndex(index), spawners[expected].Get()) << index;
  }

  // With no slots to choose from, the bear has to appear at the spawner's own position.
  bare.SpawnLocalPlayer();
  EXPECT_TRUE(Near(Driver::Bear().GetPosition(), {3, 0, 9}));
}

}  // namespace
}  // namespace Qel
