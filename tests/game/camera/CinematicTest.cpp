/*
 * Plays dialogue queues, trigger volumes, cutscenes and the hub's fly-bys in the running game and
 * checks what they leave behind. Cinematics are written inline as YAML, either parsed by Steps and
 * handed to the cinematic manager or loaded into the stage as part of a trigger or cutscene
 * object. A test starts one, lets game time pass through the driver, and then reads the live
 * camera, the HUD, the bear's place or a counter fed by callbacks. The waits are picked to fall
 * just before or after a step's end, so a changed duration in the YAML means changed waits too.
 */
#include "CameraTest.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/content/Yaml.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/camera/cinematic/CinematicTrigger.h"
#include "game/camera/cinematic/CutsceneAnimationController.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/save/SaveGame.h"
#include "game/core/save/SaveManager.h"
#include "game/levels/hub/HubManager.h"
#include "game/world/triggers/TriggerAction.h"

namespace Qel {
namespace {

// A lone map is taken as a list of one step, which is why some tests pass just "{for: 0.2}". A key
// the step doesn't know throws ContentError.
std::vector<Cinematic> Steps(const std::string& yaml) {
  return ParseYaml(yaml, "steps").As<std::vector<Cinematic>>();
}

TEST(CinematicSteps, SpeakerAndCameraCarryOnButTimingAndShakeDoNot) {
  const auto steps = Steps(R"(
- {who: Ann, voice: Bee, say: [one, two], from: [0, 1, 0], look: [5, 1, 0], for: 2, shake: [1, 3]}
- three
- {who: Bob, from: [0, 9, 0]})");
  // An entry gives one step for each line under "say", so three entries make four steps: one, two,
  // three, and Bob's, which has a camera but no text.
  ASSERT_EQ(steps.size(), 4u);
  // The shake lasts 3 seconds on the entry's first line and is not repeated on its second, while
  // "for: 2" holds for both lines and stops at the next entry.
  EXPECT_EQ(steps[0].cameraShakeDuration, 3);
  EXPECT_EQ(steps[1].cameraShakeDuration, 0);
  EXPECT_EQ(steps[1].duration, 2);
  EXPECT_EQ(steps[2].duration, 0);
  EXPECT_EQ(steps[2].characterName, "Ann");
  EXPECT_EQ(steps[2].cameraMode, CameraMode::Wait);
  // From (0, 1, 0) to (5, 1, 0) is straight along +x, a yaw of 90 degrees. The bare line "three"
  // has no camera of its own and keeps this one.
  EXPECT_TRUE(Near(steps[2].rotation, {0, 90, 0}));
  EXPECT_EQ(steps[3].text, "");
  // Naming a new speaker drops Ann's borrowed voice, and a "from" with no "look" gives a fixed
  // camera instead of carrying on the last one.
  EXPECT_EQ(steps[3].voiceStyle, VoiceStyle::Default);
  EXPECT_EQ(steps[3].cameraMode, CameraMode::Fixed);
  EXPECT_THROW(Steps("{sya: typo}"), ContentError);
}

class Cinematics : public CameraTest {
 protected:
  static CinematicManager& Manager() { return *QelBehaviour::cinematicManager; }
  static Text& Line() {
    return Manager().GetObject().Child("Overlay/Dialogue/Line").Require<Text>();
  }
  // A letter not yet typed out has a quad of no size, so its opposite corners coincide. Counting
  // the others tells how far the line has got, whatever the full text is.
  static int ShownLetters() {
    return std::ranges::count_if(Line().Characters(), [](const TextCharacter& letter) {
      return letter.corners[0] != letter.corners[2];
    });
  }
  // The count is held by reference, so the test's local must still be alive whenever the event is
  // raised.
  static CinematicEvent Counting(int& count) {
    return {&Manager(), [&count] { ++count; }};
  }

  // A cutscene of 4 + 5 = 9 seconds, from state "1" through "3" to Exit. The bear's new place is
  // relative to the cutscene's own, so it ends at (10, 80, 0) + (0, 0, 5) = (10, 80, 5). The Prize
  // starts inactive and is switched on by an action 3 seconds in.
  static CutsceneAnimationController& LoadCutscene() {
    Load(R"(
- {name: Prize, active: false}
- name: Cutscene
  at: [10, 80, 0]
  Animator:
    controller:
      "1": {length: 4, Lens: {z: [0, 1]}, next: "3"}
      "3": {length: 5, Lens: {z: [1, 2]}, next: Exit}
      Exit: {}
  CutsceneAnimationController:
    virtualCamera: Lens
    movePlayerOnEnd: true
    useRelativePosition: true
    newPlayerPosition: [0, 0, 5]
    timelineActions: [{delay: 3, action: {target: Prize, call: SetActive, with: true}}]
  children: [{name: Lens, VirtualCamera: {}}])");
    return Named("Cutscene").Require<CutsceneAnimationController>();
  }
};

TEST_F(Cinematics, OnePressCompletesALineAndTheNextAdvances) {
  int linesDone = 0, ends = 0;
  // The two callbacks differ in how often they fire: this one for every line that has been fully
  // shown, the other once for the whole queue.
  Manager().SetDialogueEndCallBack(Counting(linesDone));
  Manager().SetCallback(Counting(ends));
  Manager().StartCinematicQueue(Steps("[abcdefghijklmnopqrstuvwxyz, Hello]"));
  EXPECT_FALSE(IsHudShown());
  driver.Press("Jump");
  EXPECT_EQ(linesDone, 0) << "too early";
  // About 12 letters in 0.15 seconds is some 80 a second, so the 26 letters need about a third of
  // a second and the next press still finds the line unfinished.
  driver.Wait(0.15f);
  EXPECT_NEAR(ShownLetters(), 12, 2);

  driver.Press("Jump");
  EXPECT_EQ(ShownLetters(), 26);
  EXPECT_EQ(linesDone, 1);
  driver.Press("Jump");
  driver.Wait(0.3f);
  EXPECT_EQ(Line().GetText(), "Hello");
  EXPECT_EQ(linesDone, 2);
  // The syllable follows the letter typed last, here the "o" that ends "Hello".
  EXPECT_EQ(Audio::GlobalParam("DIALOG_Syllable"), 'o' % 4);

  driver.Press("Jump");
  EXPECT_TRUE(IsHudShown());
  EXPECT_TRUE(Driver::Bear().IsGrounded()) << "the last press is no jump";
  // The queue has already ended by the press above, so ending it again must not raise the callback
  // a second time.
  Manager().EndCinematic();
  EXPECT_EQ(ends, 1);
}

TEST_F(Cinematics, TimedStepsIgnoreButtonsAndEndlessOnesWaitForTheirOwner) {
  Manager().StartCinematicQueue(Steps("[{from: [0, 90, 0], turn: 0, for: 0.5}, {for: 9999}]"));
  driver.Wait(0.2f);
  // Pressed 0.2 seconds into a step of 0.5, where a line of dialogue would have been completed or
  // advanced. The step must run its time, and the wait of 0.4 then carries the queue past it.
  driver.Press("Jump");
  EXPECT_EQ(Manager().GetCurrentCinematicDuration(), 0.5f);
  driver.Wait(0.4f);
  driver.Press("Jump");
  EXPECT_EQ(Manager().GetCurrentCinematicDuration(), 9999);
  EXPECT_EQ(LiveCamera(), "Wait camera");

  // A new queue replaces the endless step at once. When its own 0.2 seconds are over the view goes
  // back to the player, so nothing of the old queue may resume.
  Manager().StartCinematicQueue(Steps("{for: 0.2}"));
  driver.Wait(0.3f);
  EXPECT_EQ(LiveCamera(), "Player camera");
  EXPECT_FALSE(Manager().isRunning);
}

TEST_F(Cinematics, AQueueIsItsOwnersListAsItStandsNowAndEndingLeavesThatList) {
  Load(R"(
- name: Greeting
  at: [20, 80, 0]
  BoxCollider: {size: 4, isTrigger: true}
  CinematicTrigger: {cinematics: [{for: 0.2}, {for: 0.2}], dontDestroy: true})");
  auto& trigger = Named("Greeting").Require<CinematicTrigger>();
  auto& copy = Instantiate(trigger);
  EXPECT_FALSE(copy.cinematics.IsSameList(trigger.cinematics)) << "a copy gets a list of its own";

  // The list is changed after the queue has started but before its second step is due. At 0.3
  // seconds the first step's 0.2 are over, and the second must show the duration set here, not the
  // 0.2 it was loaded with. A queue that copied its steps at the start would fail.
  trigger.TriggerCinematic();
  trigger.cinematics.Steps()[1].duration = Cinematic::UNTIL_ENDED;
  trigger.cinematics.Steps().push_back({});
  driver.Wait(0.3f);
  EXPECT_EQ(Manager().GetCurrentCinematicDuration(), Cinematic::UNTIL_ENDED);
  Manager().EndCinematic();
  // Two loaded steps and the one appended: ending the queue must not empty the list it was playing
  // from, or the trigger would have nothing to show next time.
  EXPECT_EQ(trigger.cinematics.Steps().size(), 3u);
  EXPECT_EQ(copy.cinematics.Steps()[1].duration, 0.2f);
}

TEST_F(Cinematics, ATriggerPlaysOnceAndItsListenersOutliveIt) {
  const std::string trigger = R"(
- name: Greeting
  at: [20, 80, 0]
  BoxCollider: {size: 4, isTrigger: true}
  CinematicTrigger: {cinematics: {for: 2}, dontPlayAgain: true, newPlayerPosition: [20, 80, 9]})";
  Load(trigger);
  int ends = 0;
  // The listener belongs to the manager and not to the trigger, so it can still be told of the end
  // when the trigger is gone.
  Named("Greeting").Require<CinematicTrigger>().endCallback.Subscribe(&Manager(), [&] { ++ends; });
  GoTo(20, 0);
  EXPECT_TRUE(Manager().isRunning);
  // The trigger's box reaches 2 m from its middle, so the bear is put down outside it at z 9.
  EXPECT_TRUE(Near(Driver::Bear().GetPosition(), {20, 80, 9}, 0.1f));
  // GoTo has already waited 1.2 seconds, so this makes 2.2, just past the cinematic's 2.
  driver.Wait(1);
  EXPECT_EQ(ends, 1);

  // The bear stands in place before an identical trigger is loaded around it. What was played is
  // remembered beyond the object, so the fresh one must stay quiet.
  GoTo(20, 0);
  Load(trigger);
  driver.Wait(0.2f);
  EXPECT_FALSE(Manager().isRunning);
}

TEST_F(Cinematics, ACutsceneRunsToItsExitAndCanBePlayedAgain) {
  auto& cutscene = LoadCutscene();
  // The second showing starts from whatever the first left behind, so it fails if the animator,
  // the camera or the bear isn't put back.
  for (int showing = 0; showing < 2; ++showing) {
    cutscene.PlayAnimation();
    // A Pause pressed as the cutscene begins must not skip it: the lens is still live 8.5 seconds
    // on, and the 9 seconds are over by 9.5.
    driver.Press("Pause");
    driver.Wait(8.5f);
    EXPECT_EQ(LiveCamera(), "Lens");
    EXPECT_FALSE(Driver::Bear().IsActive() || IsHudShown());
    driver.Wait(1);
    EXPECT_TRUE(Driver::Bear().IsActive() && IsHudShown());
    EXPECT_TRUE(Near(Driver::Bear().GetPosition(), {10, 80, 5}, 0.1f));
    EXPECT_EQ(Cameras().GetTransitionSmoothing(), 0.5f);
  }
}

// The bear waits out the cutscene offstage and is put down by the stage. The plate it stood on
// hears it leave and counts it again when it walks back; the doorway that started the cutscene,
// which it is put down in, hears nothing and does not start the cutscene again.
TEST_F(Cinematics, ACutsceneThatMovesTheBearLetsItLeaveOnlyWhatItLeft) {
  auto& cutscene = LoadCutscene();
  int starts = 0;
  cutscene.onAnimationStart.Subscribe(&Manager(), [&] { ++starts; });
  // The plate covers x from -1.5 to 1.5, around the bear's first place. The doorway covers x from
  // -3 to 13 and z from -3 to 7, so it holds both that place and (10, 80, 5), where the cutscene
  // puts the bear down.
  Load(R"(
- {name: Plate, at: [0, 81, 0], BoxCollider: {size: 3, isTrigger: true}, TriggerAction: {}}
- name: Doorway
  at: [5, 81, 2]
  BoxCollider: {size: [16, 4, 10], isTrigger: true}
  CinematicTrigger: {cinematics: {for: 0.2}, dontDestroy: true})");
  // The doorway's own 0.2 seconds of cinematic come first, and their end starts the cutscene. A
  // second entry into the doorway would therefore show up as a second start.
  Named("Doorway").Require<CinematicTrigger>().endCallback.Subscribe(
      &Manager(), [&] { cutscene.PlayAnimation(); });
  auto& plate = Named("Plate").Require<TriggerAction>();
  std::string heard;
  plate.enterAction.Subscribe(&plate, [&] { heard += '+'; });
  plate.exitAction.Subscribe(&plate, [&] { heard += '-'; });
  const PlayerBearController& bear = Driver::Bear();

  driver.Wait(0.5f);
  ASSERT_EQ(starts, 1);
  driver.Wait(10);
  ASSERT_TRUE(Near(bear.GetPosition(), {10, 80, 5}, 0.1f));
  EXPECT_EQ(heard, "+-");
  EXPECT_FALSE(plate.IsPlayerInTrigger(&bear));
  EXPECT_TRUE(Named("Doorway").Require<CinematicTrigger>().IsPlayerInTrigger(&bear));

  // Back on the plate without having left the doorway: one more "+" is heard, and the count of
  // starts stays at 1.
  GoTo(0, 0);
  EXPECT_EQ(heard, "+-+");
  EXPECT_TRUE(plate.IsPlayerInTrigger(&bear));
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(Manager().isRunning);
}

TEST_F(Cinematics, SkippingACutsceneGainsNoTimeAndEndsItOnce) {
  SaveManager::isPlayingOnSpeedrunSave = true;
  auto& cutscene = LoadCutscene();
  int ends = 0;
  cutscene.onAnimationEnd.Subscribe(&Manager(), [&] { ++ends; });
  for (const char* skip : {"click Overlay/Skip", "press Pause"}) {
    // With the clock stopped at zero, what it reads afterwards is what the skip added: 9 seconds
    // of cutscene less the 2 that were watched, so 7.
    TimerManager::instance->StopTimer();
    TimerManager::instance->SetTimer(0);
    cutscene.PlayAnimation();
    driver.Wait(2);
    Play(skip);
    driver.Frames(3);
    // Setting the count back to zero here lets the second way of skipping be checked for exactly
    // one end as well.
    EXPECT_EQ(std::exchange(ends, 0), 1) << skip;
    EXPECT_NEAR(TimerManager::instance->GetTimer(), 7, 0.1f) << skip;
    EXPECT_FALSE(GameManager::isGamePaused) << skip;
  }
  // The action was due at 3 seconds and both skips came at 2, so the skip itself must have seen to
  // it.
  EXPECT_TRUE(Named("Prize").IsActive()) << "timed actions survive a skip";
}

TEST_F(Cinematics, TheHubShowsEachOpenedAreaInTurn) {
  SaveGame& save = QelBehaviour::gameSaveData();
  for (int bear = 0; bear < 10; ++bear) save.SetBearSaved(bear, true);
  // Five fly-bys, 10 m apart in x, each from a start at z 0 to an end at z 20. With ten bears
  // saved, those at x 0, 20 and 30 are due; the one at 10 is passed over and the one at 40 isn't
  // reached.
  Load(R"(
- {name: Hub, Canvas: 1, children: [{use: camera/unlock_banner}]}
- name: Fly-bys
  HubUnlockCinematic: {}
  children:
    - {repeat: {count: 5, step: [10, 0, 0]}, children: [{at: [0, 9, 0]}, {at: [0, 9, 20]}]})");
  auto& hub = Named("Hub").Add<HubManager>();
  HubManager::instance = hub;
  // The search takes in inactive objects, so the banner is found even while it is hidden.
  hub.levelUnlockUI = Named("Hub").GetInChildren<AnimationPlayer>(Inactive::Include);
  hub.levelUnlockText = Named("Hub").GetInChildren<Text>(Inactive::Include);

  for (const auto& [x, area] : {std::pair(0, "Arcade"), {20, "Frost"}, {30, "Sandcomb"}}) {
    // The two waits add up to 5 seconds, one area's share. The first look comes just after the cut
    // to the new start, the second as the camera reaches the end.
    driver.Wait(0.15f);
    EXPECT_TRUE(Near(Eye().Position(), {x, 9, 0}, 0.1f)) << "it cuts to " << area;
    EXPECT_TRUE(hub.levelUnlockText->GetText().starts_with(area));
    driver.Wait(4.85f);
    EXPECT_TRUE(Near(Eye().Position(), {x, 9, 20}));
  }
  driver.Wait(0.3f);
  EXPECT_TRUE(IsHudShown());
  EXPECT_TRUE(save.HasPlayerViewedLevelUnlockCutscene(3));
  EXPECT_FALSE(save.HasPlayerViewedLevelUnlockCutscene(4));
}

}  // namespace
}  // namespace Qel
