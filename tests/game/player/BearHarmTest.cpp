// Hitting and being hit, and what one bear must not do to another's player.
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/world/Type.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameLayers.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/PlayerBearController.h"
#include "game/player/ride/PlayerZavoriController.h"
#include "game/world/triggers/PlayerDetectors.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using State = PlayerStateType;

// Writes down what it is told, in order: '+' when it comes into reach, '-' when it leaves and 'x'
// for a hit.
struct Target : QelBehaviour, IPlayerAttackDetector {
  void OnAttackOverlap(PlayerAttackController&, bool overlap) override {
    heard += overlap ? '+' : '-';
  }
  void OnAttackHit(PlayerAttackController&) override {
    heard += 'x';
    // Destroys at once, while the attack is still handing out its hits. The reference turns false
    // afterwards, so a second hit does nothing here.
    if (victim) DestroyImmediately(*victim);
  }

  std::string heard;
  Ref<Object> victim;
};

struct BearHarm : PlayTest {
  BearHarm() { driver.StartIn("test_level"); }

  static PlayerBearController& Bear() { return Driver::Bear(); }
  // Reads the collision setting between two whole layers, which the blink after damage switches
  // off and must give back.
  static bool MeetsCharacters() { return Physics::LayersCollide(LAYER_PLAYER, LAYER_CHARACTER); }

  static Target& AddTargetInReach() {
    Object& object = Object::Create("Target");
    object.SetPosition({0, 0.8f, 1.2f});
    object.Add<SphereCollider>().SetTrigger(true);
    return object.Add<Target>();
  }
  // A bear without a network controller counts as another player's. It stands 20 away so that it
  // stays clear of the local bear.
  static PlayerBearController& AddRemoteBear() {
    Load(R"(
- {name: Guest, use: player/player, at: [0, 0, 20], without: [NetworkPlayerController],
   PlayerBearController: {networkPlayerController: null}})");
    Object& object = *FindObject("Guest");
    auto& bear = object.Require<PlayerBearController>();
    // ResetPosition needs somewhere to go, so the bear's own object serves as its spawn point.
    bear.SetSpawnPoint(object);
    return bear;
  }
  void Punch() {
    driver.Press("Attack");
    // Long enough for the punch to finish, so that the next press starts a new one.
    driver.Wait(0.6f);
  }
};

TEST_F(BearHarm, EachPunchHitsOnceAndReachIsReportedBetweenThem) {
  Target& target = AddTargetInReach();
  driver.Wait(0.3f);
  Punch();
  Punch();
  target.GetObject().Move(VEC_UP * 9.0f);
  driver.Wait(0.3f);
  // Reach is reported once on entering and once on leaving, with one hit for each punch between,
  // not one for each frame of overlap.
  EXPECT_EQ(target.heard, "+xx-");
}

TEST_F(BearHarm, AHitMayDestroyAnotherTarget) {
  // The middle target dies during the hit on the first. The last must still be hit exactly once,
  // and no dead reference may remain in the attack's list.
  Target& first = AddTargetInReach();
  first.victim = AddTargetInReach().GetObject();
  Target& last = AddTargetInReach();
  Punch();
  EXPECT_EQ(last.heard, "+x");
  for (const auto& listed : Bear().attackController->GetOverlappedObjects()) EXPECT_TRUE(listed);
}

TEST_F(BearHarm, ALastingHazardCostsOneHeartForEachBlink) {
  // The box reaches from z = -9 to 11, so the bear is thrown back but stays inside it. A further
  // heart is lost only once the invulnerability has run out.
  Load("- {tag: Damage, at: [0, 0, 1], BoxCollider: {size: 20, isTrigger: true}}");
  driver.Wait(1.5f);
  EXPECT_EQ(Bear().GetHealth(), 2);
  EXPECT_LT(Bear().GetPosition().z, -1.5f);
  driver.Wait(1);
  EXPECT_EQ(Bear().GetHealth(), 1);
}

TEST_F(BearHarm, APunchBeatsAnEnemysAttack) {
  driver.Press("Attack");
  // Loaded after the press, so the box meets a bear that is already punching. The punch holds it
  // off at 0.25 seconds, but the box stays, and by 0.65 seconds it has cost a heart.
  Load("- {name: Attack Trigger, BoxCollider: {size: 4, isTrigger: true}}");
  driver.Wait(0.25f);
  EXPECT_EQ(Bear().GetHealth(), 3);
  driver.Wait(0.4f);
  EXPECT_EQ(Bear().GetHealth(), 2);
}

TEST_F(BearHarm, ABearParkedWhileItFlinchesStaysParked) {
  Bear().DamagePlayer(nullptr);
  // Parked before the flinch is over. What is due at the flinch's end must neither wake the bear
  // nor switch its collisions back on.
  Bear().SetActive(false);
  driver.Wait(0.5f);
  EXPECT_FALSE(Bear().IsActive());
  EXPECT_FALSE(MeetsCharacters());
}

TEST_F(BearHarm, ABearSeatedWhileItFlinchesStaysSeated) {
  // The giant is inactive in the level, so a plain search would miss it.
  auto giant = FindFirst<PlayerZavoriController>(Inactive::Include);
  Bear().DamagePlayer(nullptr);
  giant->Activate();
  driver.Wait(0.5f);
  EXPECT_EQ(Bear().GetPlayerState(), State::Vehicle);
  EXPECT_TRUE(Bear().IsInVehicle());
}

TEST_F(BearHarm, DeathEndsABlinkAndRevivalStartsOne) {
  Bear().DamagePlayer(nullptr);
  driver.Wait(0.5f);
  // Setting the health directly kills even during the blink, and death must restore the collisions
  // that the blink had switched off.
  Bear().SetHealth(0);
  EXPECT_EQ(Bear().GetPlayerState(), State::Dead);
  EXPECT_TRUE(Bear().ghostRoot->IsActive());
  EXPECT_TRUE(MeetsCharacters());

  Bear().HandlePlayerRevive();
  EXPECT_EQ(Bear().GetPlayerState(), State::Grounded);
  EXPECT_FALSE(Bear().ghostRoot->IsActive());
  // Revival refills the health and grants a new spell of invulnerability.
  EXPECT_TRUE(Bear().IsFullHealth() && Bear().IsInvulnerable());
}

TEST_F(BearHarm, AnUnknownStateIsIgnored) {
  // One below the first state, one past the last, and the largest byte, as a damaged message might
  // carry them.
  for (const int id : {-1, PLAYER_STATE_COUNT, 255}) Bear().ForceNewState(static_cast<State>(id));
  EXPECT_EQ(Bear().GetPlayerState(), State::Grounded);
}

TEST_F(BearHarm, ARemoteBearNeitherLosesHealthNorMovesTheCamera) {
  PlayerBearController& remote = AddRemoteBear();
  remote.DamagePlayer(nullptr);
  // The flinch is shown, but the health is left for the bear's owner to decide.
  EXPECT_EQ(remote.GetPlayerState(), State::Damage);
  EXPECT_TRUE(remote.IsFullHealth());

  CameraController& camera = *QelBehaviour::cameraManager->playerCameraController;
  // Moves the view away from its place behind the bear first, so that a reset of the camera would
  // be noticed.
  camera.SetCameraPos({6, 3, 0});
  const Vec2 view = camera.GetRawTargetRotation();
  remote.ResetPosition();
  EXPECT_EQ(camera.GetRawTargetRotation(), view);
}

TEST_F(BearHarm, LandingOnAnotherBearBounces) {
  AddRemoteBear();
  driver.Place({0, 4, 20});
  // The fall starts above the other bear. An upward speed above 9 can only come from the bounce,
  // since no button is pressed.
  driver.WaitUntil(
      "a bounce", [] { return Bear().GetVerticalVelocity() > 9; }, 2);
  EXPECT_GT(Bear().GetPosition().y, 1.4f);
}

}  // namespace
}  // namespace Qel
