// The turtle boss of Shellbrook against one bear, in its crater.
#include "engine/audio/Audio.h"
#include "engine/net/Net.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/GameLayers.h"
#include "game/core/flow/GameManager.h"
#include "game/creatures/TurtleFight.h"
#include "game/player/PlayerBearController.h"
#include "game/world/collectibles/CageKey.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using State = TurtleBoss::TurtleBossState;

constexpr Vec3 PASSAGE{-60, 9, 58};  // beyond the bear gate

// Each test begins with the bear in the passage, past the opening talk and with the fight not yet
// begun, so a test that needs the turtle awake calls StartTheFight first. The helpers look the
// turtle and the key up afresh on each call and keep no reference between steps.
struct TurtleBossFight : PlayTest {
  TurtleBossFight() {
    driver.StartIn("level_1");
    Play("listen");
    driver.Place(PASSAGE);
  }

  static PlayerBearController& Bear() { return Driver::Bear(); }
  static TurtleBoss& Turtle() { return FindTurtle(); }
  // The key stays inactive until the turtle is beaten, so the search takes in inactive objects;
  // without them it would throw before the fight is over.
  static const Object& Key() {
    for (const CageKey* key : FindAll<CageKey>(Inactive::Include))
      if (key->keyID == 0) return key->GetObject();
    throw std::runtime_error("no boss key");
  }

  // Returns once the fight is active, which may be before the first charge; tests that need the
  // turtle moving also wait for ShellCharge.
  void StartTheFight() {
    WalkUpToTheTurtle(driver);
    WakeTheTurtle(driver);
    driver.WaitUntil(
        "the fight", [] { return Turtle().IsBossFightActive(); }, 5);
  }
  void WaitFor(State state) {
    driver.WaitUntil(
        "the turtle's state", [&] { return Turtle().GetState() == state; }, 20);
  }
  /// As it would come from the controller, which in the offline room is ourselves.
  static MessageInfo FromController() { return {Net::LocalMember(), 0}; }
  // Start and end are the same point, so the charge has no way to cover. At full health a series
  // has one bounce, so this leaves the turtle stunned at a known place.
  static void ChargeOnTheSpot() {
    const Vec3 here = Turtle().GetCharacterRoot().Position();
    Turtle().RpcApplyShellCharge(here, here, 15, false, FromController());
  }
};

TEST_F(TurtleBossFight, SleepsHiddenUntilTheCraterIsEnteredAndWakesWhenBouncedBeside) {
  EXPECT_FALSE(Turtle().GetCharacterRoot().IsActive());
  EXPECT_FALSE(Key().IsActiveSelf());
  WalkUpToTheTurtle(driver);
  EXPECT_TRUE(Turtle().HasPlayerEnteredBossRoom());
  EXPECT_TRUE(FindObject("Crater/Arena door")->IsActive());
  EXPECT_EQ(Turtle().GetState(), State::IntroCutscene);
  // Standing beside it for a while must not wake it; only the hop below does.
  driver.Wait(3);
  EXPECT_FALSE(Turtle().IsBossFightActive()) << "it sleeps on";

  driver.Press("Jump");
  driver.WaitUntil(
      "a throw",
      [] { return Bear().GetPosition().y > Turtle().GetCharacterRoot().Position().y + 3; }, 1);
  driver.WaitUntil(
      "the fight", [] { return Turtle().IsBossFightActive(); }, 5);
  WaitFor(State::ShellCharge);
  EXPECT_TRUE(Audio::IsPlaying("Boss_Turtle_Spin", *FindObject("Crater/Turtle boss sounds")));
  EXPECT_TRUE(Audio::IsPlaying("Music_Boss", *FindObject("Music player")));
}

TEST_F(TurtleBossFight, IsBeatenByThreeStompsAndLeavesTheKey) {
  StartTheFight();
  BossFighter fighter(driver);
  // The last hit is left out of the loop, because no series of charges follows it.
  for (const int health : {2, 1}) {
    fighter.FightDownTo(health);
    EXPECT_EQ(Turtle().GetHealth(), health);
    EXPECT_TRUE(Turtle().IsInvulnerable()) << "one hit at a time";
    // The next series bounces off more walls, and faster.
    WaitFor(State::ShellCharge);
    // Fewer hearts mean more bounces: 7 - 2 * 2 = 3 after the first hit and 7 - 2 * 1 = 5 after
    // the second.
    EXPECT_EQ(Turtle().GetBounceCount(), 7 - 2 * health);
  }
  fighter.FightDownTo(0);
  EXPECT_EQ(Turtle().GetState(), State::DeathCutscene);
  driver.WaitUntil(
      "the key", [] { return Key().IsActive(); }, 6);
  // By the time the key shows, the turtle itself is gone, so Turtle() must not be called from here
  // on.
  EXPECT_FALSE(FindFirst<TurtleBoss>());
  EXPECT_FALSE(Bear().IsPlayerDead());
}

TEST_F(TurtleBossFight, HurtsABearThatStandsInTheWayOfItsCharge) {
  StartTheFight();
  driver.Walk(-60, 110);
  driver.WaitUntil(
      "a wound", [] { return !Bear().IsFullHealth(); }, 20);
}

TEST_F(TurtleBossFight, AChargeThatStartsWhereItEndsArrivesAtOnce) {
  StartTheFight();
  WaitFor(State::ShellCharge);
  const Vec3 here = Turtle().GetCharacterRoot().Position();
  ChargeOnTheSpot();
  // A few frames are enough for an arrival, but not for a charge across the crater.
  driver.Frames(3);
  EXPECT_LT(Distance(Turtle().GetCharacterRoot().Position(), here), 0.01f);
  EXPECT_EQ(Turtle().GetState(), State::Stunned) << "its one bounce at full health";
}

// A pillar counts as two walls: the charges of a series that has two bounces left end in a stun
// at the first pillar, but only at the second wall.
TEST_F(TurtleBossFight, APillarCountsAsTwoWallsTowardTheStun) {
  StartTheFight();
  WaitFor(State::ShellCharge);
  for (const bool pillar : {false, true}) {
    SCOPED_TRACE(pillar ? "a pillar" : "a wall");
    const Vec3 here = Turtle().GetCharacterRoot().Position();
    // Both passes start with two bounces left and a charge that arrives at once. The wall takes
    // one, 2 - 1 = 1, and the turtle charges on; the pillar takes two, 2 - 2 = 0, and it is
    // stunned.
    Turtle().RpcApplyTurtleState(static_cast<int>(State::ShellCharge), here, here, 15, pillar, 2, 1,
                                 0, FromController());
    driver.Frames(3);
    EXPECT_EQ(Turtle().GetState(), pillar ? State::Stunned : State::ShellCharge);
    EXPECT_EQ(Turtle().GetRemainingWallBounces(), pillar ? 0 : 1);
  }
}

// The fight's camera looks past the bear at the turtle, from the far side of the bear: by the door,
// the rim and the pillars, that side is rock.
TEST_F(TurtleBossFight, ItsCameraNeverLosesTheBearBehindRock) {
  StartTheFight();
  WaitFor(State::ShellCharge);
  ChargeOnTheSpot();  // and it lies stunned where it is for a while
  const CameraManager& cameras = *QelBehaviour::cameraManager;
  const LayerMask rock = LayerMask::Of({LAYER_DEFAULT});
  // Only the first entry names its pair; the braced ones after it take their type from that.
  for (const auto& [spot, where] : {std::pair(Vec3(-60, 9, 75), "at the door"),
                                    {{-55, 9, 75.5f}, "by the door"},
                                    {{-66, 9, 94}, "before a pillar"},
                                    {{-54, 9, 106}, "between a pillar and the turtle"},
                                    {{-84, 9, 108}, "against the rim"},
                                    {{-70, 9, 76}, "on the rim"}}) {
    Bear().SetPosition(spot);
    // The bear is moved in one jump, so the camera gets time to come to rest before it is judged.
    driver.Wait(1.2f);
    // With another camera live, the checks below would say nothing about the fight's own.
    ASSERT_EQ(cameras.brain->LiveCamera(), cameras.focusCamera.Get()) << where;
    const Vec3 eye = cameras.mainCamera->GetObject().Position();
    // The line from the head to the eye could be clear with the eye right against the rock, so a
    // small sphere round the eye must be free as well.
    EXPECT_TRUE(Physics::OverlapSphere(eye, 0.1f, rock).empty()) << where;
    EXPECT_FALSE(Physics::Linecast(cameras.playerCameraController->GetPlayerHeadPos(), eye, rock))
        << where;
  }
}

TEST_F(TurtleBossFight, TakesOnlyAHealthBelowItsOwn) {
  StartTheFight();
  // 3 is its present health and 7 is above it. 0 and -1 are below it but refused too: death comes
  // by RpcApplyBossDead.
  for (const int told : {3, 7, 0, -1}) {
    Turtle().RpcApplyBossDamaged(told, FromController());
    driver.Frames(2);
    EXPECT_EQ(Turtle().GetHealth(), 3) << told;
  }
  // A valid value is taken after the refused ones, which shows that the message does work in this
  // state.
  Turtle().RpcApplyBossDamaged(2, FromController());
  driver.Frames(2);
  EXPECT_EQ(Turtle().GetHealth(), 2);
}

TEST_F(TurtleBossFight, PausesWithItsLastBearAndSilencesItsDizziness) {
  StartTheFight();
  WaitFor(State::ShellCharge);
  ChargeOnTheSpot();
  driver.Wait(2);
  Object& sounds = *FindObject("Crater/Turtle boss sounds");
  // The loop has to be heard first, or its silence after the pause would prove nothing.
  ASSERT_TRUE(Audio::IsPlaying("Boss_Turtle_Dizzy", sounds));

  Bear().SetHealth(0);
  driver.Frames(2);
  EXPECT_TRUE(Turtle().IsBossPaused());
  // With the only bear down there is nobody to pick, so the result is empty.
  EXPECT_FALSE(Turtle().PickRandomPlayer());
  EXPECT_FALSE(Audio::IsPlaying("Boss_Turtle_Dizzy", sounds));
  EXPECT_EQ(Turtle().GetState(), State::Inactive);

  Bear().HandlePlayerRevive();
  driver.Frames(2);
  EXPECT_FALSE(Turtle().IsBossPaused());
  // The fight takes up its charges again without the turtle being woken a second time.
  WaitFor(State::ShellCharge);
}

TEST_F(TurtleBossFight, ABeatenTurtleStaysBeatenThroughADeathAndARevival) {
  StartTheFight();
  // The turtle is declared dead before the bear falls. A pause would put it into Inactive, as in
  // the test above, and so cut its death short.
  Turtle().RpcApplyBossDead(FromController());
  driver.Frames(2);
  Bear().SetHealth(0);
  driver.Wait(1);
  EXPECT_FALSE(Turtle().IsBossPaused());
  Bear().HandlePlayerRevive();
  QelBehaviour::game->EndReviveScreen();
  driver.Wait(1);
  EXPECT_EQ(Turtle().GetState(), State::DeathCutscene);
  // The death runs on to its end through the bear's fall and revival, and still brings out the
  // key.
  driver.WaitUntil(
      "the key", [] { return Key().IsActive(); }, 5);
}

}  // namespace
}  // namespace Qel
