// The purple bear in its arena at the top of the hive's sphere, against the bear on the giant
// Zavori. Each fight begins as a reload at the last checkpoint does: the bear is put into the
// volume on the last pillar, which seats it and takes it into the arena.
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Object.h"
#include "engine/world/Time.h"
#include "game/camera/staging/ZavoriCamera.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/save/SaveGame.h"
#include "game/core/save/SaveManager.h"
#include "game/creatures/bosses/FinalBossParts.h"
#include "game/creatures/bosses/PurpleBearBoss.h"
#include "game/creatures/bosses/PurpleBearProjectile.h"
#include "game/creatures/enemies/BeeAI.h"
#include "game/levels/CreditsManager.h"
#include "game/levels/hive/HiveManager.h"
#include "game/player/PlayerBearController.h"
#include "game/player/ride/PlayerZavoriController.h"
#include "game/world/triggers/PlayerTrigger.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using State = PurpleBearBoss::FightState;

struct PurpleBear : PlayTest {
  PurpleBear() {
    driver.StartIn("hive");
    FindObject("Boss gate")->Require<PlayerTrigger>().AddNewPlayer(Driver::Bear());
    driver.Wait(0.5f);
  }
  static PurpleBearBoss& Boss() { return *PurpleBearBoss::Instance(); }
  static PlayerZavoriController& Zavori() { return *HiveManager::Instance()->GetZavoriCharacter(); }
  static int Projectiles(bool purple) {
    int count = 0;
    for (PurpleBearProjectile* p : FindAll<PurpleBearProjectile>())
      count += p->CanBeThrownBack() == purple;
    return count;
  }
  /// A root object of the scene, shown or not.
  static Object* Root(std::string_view name) {
    for (Object* root : RootObjects())
      if (root->Name() == name) return root;
    throw std::invalid_argument(std::string(name));
  }
  /// Keeps the bear alive while the test looks on.
  static void Heal() { Driver::Bear().SetMaxHealth(); }
  /// The purple ball, once the bear has thrown one.
  static PurpleBearProjectile* Ball() {
    for (PurpleBearProjectile* p : FindAll<PurpleBearProjectile>())
      if (p->CanBeThrownBack() && !p->IsDestroyed()) return p;
    return nullptr;
  }
  void WaitFor(State state, float patience) {
    driver.WaitUntil(
        "its state",
        [&] {
          Heal();
          return Boss().GetState() == state;
        },
        patience);
  }
  void WaitForABall(const char* what, float patience) {
    driver.WaitUntil(
        what,
        [] {
          Heal();
          return Ball() != nullptr;
        },
        patience);
  }
  /// A ball batted back, and the bear off its floor.
  void FirstFall() {
    WaitForABall("a ball", 40);
    Boss().HitByProjectile(*Ball());
    WaitFor(State::Walk, 1.5f);
    Boss().GetObject().SetPosition(Boss().GetObject().Position() + Vec3(0, 50, 0));
  }
  /// Back on its floor, walking, and out again.
  void SecondFall() {
    Boss().SetWalking();
    Boss().GetObject().SetPosition({0, 120, 0});
  }
  /// Through the ending, whose lines wait for a button.
  void WaitForTheCredits() {
    driver.WaitUntil(
        "the credits",
        [&] {
          driver.Press("Attack");
          return CreditsManager::instance != nullptr;
        },
        40);
  }
};

TEST_F(PurpleBear, TheLastPillarSeatsTheBearAndTakesItUpsideDownIntoTheArena) {
  EXPECT_TRUE(Zavori().IsActive());
  EXPECT_FALSE(Zavori().IsUsingSphericalGravity());
  EXPECT_EQ(HiveManager::Instance()->GetCurrentCheckpoint(), 7);
  EXPECT_LT(Zavori().GetObject().Up().y, -0.9f) << "its feet toward +y";
  EXPECT_NEAR(Zavori().GetPosition().y, 55, 1.5f) << "under the floor";
  EXPECT_EQ(Boss().GetState(), State::Jump);

  // The camera has turned with the arena, to look across it into the fight.
  driver.Wait(1);
  const Object& camera = Zavori().cameraController->GetObject();
  const Vec3 toTheMiddle = Normalized(Horizontal(Vec3(0, 56, 0) - camera.Position()));
  EXPECT_GT(Dot(Normalized(Horizontal(camera.Forward())), toTheMiddle), 0.9f);
}

// From corner to corner, never twice on one; a throw after every jump from the third, and the
// purple ball at the fifth.
TEST_F(PurpleBear, JumpsBetweenItsCornersAndThrowsFromTheThirdJump) {
  const Object& corners = *FindObject("Sphere/Arena/Corners");
  std::vector<int> landings;
  int debris = 0;
  driver.WaitUntil(
      "five landings",
      [&] {
        Heal();
        debris = std::max(debris, Projectiles(false));
        for (int i = 0; i < corners.ChildCount(); ++i) {
          if (SqrDistance(Boss().GetObject().Position(), corners.Child(i).Position()) > 0.01f)
            continue;
          if (landings.empty() || landings.back() != i) landings.push_back(i);
        }
        return landings.size() == 5;
      },
      40);
  for (size_t i = 1; i < landings.size(); ++i) EXPECT_NE(landings[i], landings[i - 1]);
  EXPECT_GE(debris, 1);
  WaitForABall("the purple ball", 4);
}

TEST_F(PurpleBear, ABallThatHitsItMakesItWalkAndAFallOutStartsItsFlight) {
  WaitForABall("the purple ball", 40);
  Boss().HitByProjectile(*Ball());
  EXPECT_EQ(Boss().GetHitCount(), 1);
  WaitFor(State::Walk, 1.5f);
  EXPECT_TRUE(Boss().IsMotorEnabled());

  int phaseChanges = 0;
  Boss().OnChangePhase.Subscribe(&Boss(), [&] { ++phaseChanges; });
  Boss().GetObject().SetPosition(Boss().GetObject().Position() + Vec3(0, 50, 0));
  driver.Frames(2);
  EXPECT_EQ(Boss().GetPhase(), 2);
  EXPECT_EQ(phaseChanges, 1);
  EXPECT_EQ(Boss().GetState(), State::Fly);
  driver.Wait(3);
  Heal();
  int bees = 0;
  for (BeeAI* bee : FindAll<BeeAI>()) bees += bee->GetObject().IsWithin(*FindObject("Bee wave"));
  EXPECT_EQ(bees, 4) << "the bees drop in";
}

// In its flight after the first hit, each ball comes back twice before one counts.
TEST_F(PurpleBear, InItsFlightItBatsEachBallBackTwice) {
  FirstFall();
  WaitForABall("a ball in its flight", 30);
  EXPECT_EQ(Boss().GetBouncesLeft(), 0) << "after only one hit it bats none back";
  Boss().HitByProjectile(*Ball());
  EXPECT_EQ(Boss().GetHitCount(), 2);
  EXPECT_EQ(Boss().GetState(), State::Fly) << "the second hit changes nothing";

  WaitForABall("the next ball", 30);
  EXPECT_EQ(Boss().GetBouncesLeft(), 2);
  PurpleBearProjectile& ball = *Ball();
  Boss().HitByProjectile(ball);
  Boss().HitByProjectile(ball);
  EXPECT_EQ(Boss().GetHitCount(), 2) << "two bats back";
  Boss().HitByProjectile(ball);
  EXPECT_EQ(Boss().GetHitCount(), 3);
  WaitFor(State::Walk, 1.5f);
}

// A ball batted back from near by leads the flying bear only as far as it flies meanwhile, and
// goes through its middle.
TEST_F(PurpleBear, ABallBattedBackFromNearByMeetsItInItsFlight) {
  FirstFall();
  WaitFor(State::Fly, 1);
  driver.Wait(4);  // out on its circle
  WaitForABall("a ball in its flight", 30);
  driver.WaitUntil(
      "the throw",
      [] {
        Heal();
        return Ball()->HasBeenThrown();
      },
      3);
  // Untouchable for once, so that the ball flies on past its middle.
  for (Collider* collider : Boss().GetObject().GetAllInChildren<Collider>())
    collider->SetEnabled(false);
  const Vec3 boss = Boss().GetObject().Position();
  PurpleBearProjectile& ball = *Ball();
  ball.GetObject().SetPosition(boss + Normalized(Boss().ArenaCenter() - boss) * 12.0f);
  ball.ZavoriBounceBack();
  float nearest = INFINITE;
  driver.WaitUntil(
      "the hit",
      [&] {
        Heal();
        if (Ball())
          nearest = std::min(
              nearest, Distance(Ball()->GetObject().Position(), Boss().GetPredictedPosition(0)));
        return !Ball() || Distance(Ball()->GetObject().Position(), boss) > 40;
      },
      2);
  EXPECT_LT(nearest, 1.5f) << "through its middle";
}

TEST_F(PurpleBear, ItsSecondFallEndsTheFightAndTheHiveInTheCredits) {
  const Ref<Object> meadow = Root("Outdoors"), party = Root("Ending party");
  const Ref<Object> taint = meadow->Find("Taint"), crystals = meadow->Find("Crystals");
  ASSERT_TRUE(taint && taint->IsActiveSelf() && crystals && crystals->IsActiveSelf());
  FirstFall();
  driver.Frames(2);
  SecondFall();
  driver.Frames(2);
  EXPECT_FALSE(PurpleBearBoss::Instance());
  EXPECT_FALSE(Zavori().IsActive());

  // The freed bears cheer on a meadow that the taint has left.
  driver.WaitUntil(
      "the party on the meadow", [&] { return party->IsActive(); }, 10);
  EXPECT_TRUE(meadow->IsActive());
  EXPECT_FALSE(taint->IsActive() || crystals->IsActive());
  WaitForTheCredits();
  EXPECT_TRUE(QelBehaviour::gameSaveData().HasBeatenFinalBoss());
}

// The fight's end is the run's: the level timer stops at once, the speed-run clock at the credits,
// which show its time.
TEST_F(PurpleBear, ItsEndStopsTheRunsClocksAndTheCreditsShowTheRunsTime) {
  SaveManager::isPlayingOnSpeedrunSave = true;
  TimerManager::speedrunTimer = 100;
  FirstFall();
  driver.Frames(2);
  SecondFall();
  driver.Frames(2);
  EXPECT_TRUE(TimerManager::instance->IsLocked()) << "the level's time stops with the fight";
  EXPECT_FALSE(TimerManager::speedrunFinished) << "the run's goes on through the ending";
  WaitForTheCredits();
  EXPECT_TRUE(TimerManager::speedrunFinished);
  const float runTime = TimerManager::speedrunTimer;
  driver.Wait(2);
  EXPECT_FLOAT_EQ(TimerManager::speedrunTimer, runTime);
  const Object* shown = FindObject("Credits canvas/Speed run/Time");
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->Require<Text>().GetText(),
            "SPEEDRUN TIME\n" + TimerManager::SecondToTime(runTime, true));
}

TEST_F(PurpleBear, ItsEndEarnsTheSlotItsStarOnTheTitle) {
  FirstFall();
  driver.Frames(2);
  SecondFall();
  WaitForTheCredits();
  LevelLoader::LoadLevel("save_select", 0, false, false);
  driver.WaitForScene("save_select");
  driver.Wait(1);
  const Object* slotA = nullptr;
  for (Object* root : RootObjects())
    for (Object* object : root->Subtree())
      if (object->Name() == "Save A") slotA = object;
  ASSERT_TRUE(slotA);
  EXPECT_FLOAT_EQ(slotA->Child(1).Require<Image>().color.a, 1) << "the star of the last boss";
}

}  // namespace
}  // namespace Qel
