/*
 * Puts the local bear, and often a remote one named Guest, into trigger volumes and checks what
 * these do on enter, stay and exit. Some tests load small zones of their own around z = 20, others
 * use the props of test_level. The volumes keep a list of the players inside, and several tests
 * turn on how it is kept when a bear is teleported, destroyed or forced out. Waits after each move
 * give the physics time to report the overlap.
 */
#include <functional>
#include <map>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/flow/GameManager.h"
#include "game/player/PlayerBearController.h"
#include "game/world/props/Dummy.h"
#include "game/world/triggers/InteractionTrigger.h"
#include "game/world/triggers/TriggerAction.h"
#include "game/world/water/UnderwaterFilter.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

class WorldTriggers : public PlayTest {
 protected:
  WorldTriggers() { Play("scene test_level"); }

  static Vec3 BearPosition() { return Driver::Bear().GetPosition(); }
};

TEST_F(WorldTriggers, CountEachPlayerOnceAndReportOneWhoVanished) {
  Load(
      "- {name: Zone, at: [0, 1, 20], BoxCollider: {size: 6, isTrigger: true}, TriggerAction: {}}");
  auto& zone = FindObject("Zone")->Require<TriggerAction>();
  std::string calls;
  // Each enter adds a plus and each exit a minus, so the string shows both the number and the
  // order of the calls.
  zone.enterAction.Subscribe(&zone, [&] { calls += '+'; });
  zone.exitAction.Subscribe(&zone, [&] { calls += '-'; });

  LoadRemoteBear({2, 0, 20});
  Play("place 0 0 20\nwait 0.5");
  // The bear is already listed by its collider, so adding it again must not report a second enter.
  zone.AddNewPlayer(Driver::Bear());
  EXPECT_EQ(calls, "++");

  DestroyImmediately(*FindObject("Guest"));
  EXPECT_TRUE(zone.IsAnyPlayerInTrigger());
  // The sweep drops the destroyed guest and reports one exit for it. The local bear is still
  // inside and stays listed.
  PlayerTrigger::CleanupNullPlayersInAllTriggers();
  EXPECT_EQ(calls, "++-");

  // Disabling the zone empties its list but calls no exit action.
  zone.SetEnabled(false);
  EXPECT_FALSE(zone.IsLocalPlayerInTrigger());
  EXPECT_EQ(calls, "++-");
}

// A reset zone puts the bear back where it says; the cry on the way costs it no health.
TEST_F(WorldTriggers, AResetZonePutsTheBearBackAndCostsNoHealth) {
  Load("- {use: world/reset_zone, at: [0, 1, 20], scale: 4, with: {to: [6, 0, 10], yelps: true}}");
  driver.Place({0, 0.5f, 20});
  driver.Wait(0.5f);
  EXPECT_TRUE(Near(BearPosition(), {6, 0, 10}, 0.2f));
  EXPECT_EQ(Driver::Bear().GetHealth(), 3);
}

// Both ways of moving the bear switch its capsule off on the way. Each volume that it leaves must
// still hear of it, so that its next enter counts; one that it stays in must hear nothing at all.
TEST_F(WorldTriggers, ATeleportedOrRespawnedBearLeavesJustTheVolumesItLeft) {
  // Along x the zones span -2 to 2, -3 to 13 and 8 to 12. A move from 0 to 10 therefore leaves the
  // first, stays in the second and enters the third.
  Load(R"(
- {name: Left zone, at: [0, 1, 20], BoxCollider: {size: 4, isTrigger: true}, TriggerAction: {}}
- {name: Both zones, at: [5, 1, 20], BoxCollider: {size: [16, 4, 4], isTrigger: true}, TriggerAction: {}}
- {name: Zone ahead, at: [10, 1, 20], BoxCollider: {size: 4, isTrigger: true}, TriggerAction: {}}
- {name: Spawn ahead, at: [10, 0, 20]})");
  std::map<std::string, std::string> heard;
  for (const std::string name : {"Left zone", "Both zones", "Zone ahead"}) {
    auto& zone = FindObject(name)->Require<TriggerAction>();
    // The name is captured by value because the callback outlives this turn of the loop.
    zone.enterAction.Subscribe(&zone, [&heard, name] { heard[name] += '+'; });
    zone.exitAction.Subscribe(&zone, [&heard, name] { heard[name] += '-'; });
  }
  using Heard = std::map<std::string, std::string>;
  PlayerBearController& bear = Driver::Bear();
  // Setting a new spawn point is expected to take the bear there as well, with no separate call to
  // respawn.
  const std::pair<const char*, std::function<void()>> moves[] = {
      {"teleport",
       [&] {
         bear.TeleportAndUpdateTriggers({10, 0, 20});
       }},
      {"respawn", [&] { bear.SetSpawnPoint(*FindObject("Spawn ahead")); }}};
  for (const auto& [name, move] : moves) {
    SCOPED_TRACE(name);
    Play("place 0 0 20\nwait 0.5");
    // Going to the start has entered zones itself, so the record is emptied to hold only the move
    // under test.
    heard.clear();
    move();
    driver.Wait(0.5f);
    // The whole map is compared, so a single call from the zone that holds both places would add a
    // key and fail.
    EXPECT_EQ(heard, (Heard{{"Left zone", "-"}, {"Zone ahead", "+"}}));
    EXPECT_FALSE(FindObject("Left zone")->Require<TriggerAction>().IsPlayerInTrigger(&bear));
    heard.clear();
    // The way back shows that the lists are right: a zone that still held the bear would not
    // report this enter.
    Play("place 0 0 20\nwait 0.5");
    EXPECT_EQ(heard, (Heard{{"Left zone", "+"}, {"Zone ahead", "-"}}));
  }
}

// Under water the picture takes the light that reaches the bear: the less, the deeper the tint.
TEST_F(WorldTriggers, TheUnderwaterTintDeepensWhereLessLightReachesTheBear) {
  UnderwaterFilter& filter = *QelBehaviour::game->waterFilter;
  const Image& tint = filter.GetObject().Require<Image>();
  Play("place 0 0 20\nwait 0.5");
  filter.EnableFilter(true);
  const Color open = tint.GetColor();
  // The tint is read straight after EnableFilter with no frame between, so the call itself has to
  // set it. Switching off and on again makes it measure the light anew, now inside the black
  // probe.
  filter.EnableFilter(false);

  Load(R"(- {at: [0, 1, 20], LightProbe: {ambient: "#000", size: [4, 4, 4], reach: 1}})");
  filter.EnableFilter(true);
  const Color dark = tint.GetColor();
  EXPECT_NEAR(open.ToHsv().z, 0.8f, 1e-3f);  // the sky's light, held to its brightest
  EXPECT_NEAR(dark.ToHsv().z, 0.1f, 1e-3f);  // and to its darkest
  // Brightness falls by 0.7, from 0.8 to 0.1, and the tint's alpha rises by 0.3 of that, which is
  // 0.21.
  EXPECT_NEAR(dark.a - open.a, 0.3f * 0.7f, 1e-3f);
}

TEST_F(WorldTriggers, AnInteractionPromptsAndAnswersUntilThePlayerIsForcedOut) {
  Load(R"(
- name: Bell
  at: [0, 1, 20]
  BoxCollider: {size: 12, isTrigger: true}
  InteractionTrigger: {interactionHelper: Prompt}
  children: [{use: world/prompt}])");
  auto& bell = FindObject("Bell")->Require<InteractionTrigger>();
  int rings = 0;
  bell.onPlayerInteract.Subscribe(&bell, [&] { ++rings; });

  LoadRemoteBear({2, 0, 20});
  // A remote bear in range brings up no prompt on this screen.
  EXPECT_FALSE(FindObject("Bell/Prompt"));
  DestroyImmediately(*FindObject("Guest"));  // and stays listed
  Play("place 0 0 20\nwait 0.5\npress Attack\nwait 1");
  EXPECT_TRUE(FindObject("Bell/Prompt"));

  // The bear still stands inside the box, but once forced out it loses the prompt, and the second
  // Attack must not ring. One ring in all is left from the first.
  bell.ForcePlayersOutOfRange();
  Play("wait 0.5\npress Attack");
  EXPECT_FALSE(FindObject("Bell/Prompt"));
  EXPECT_EQ(rings, 1);
}

TEST_F(WorldTriggers, PadsAndUpdraughtsLiftOnlyTheBearThatEnters) {
  LoadRemoteBear({-68, 0, -10});
  driver.Wait(1);
  // The guest stands on the spot at x = -68, which lifts the local bear further down, and here the
  // local bear must stay on the ground.
  EXPECT_LT(BearPosition().y, 0.1f);
  DestroyImmediately(*FindObject("Guest"));

  for (const float x : {-60.0f, -68.0f}) {
    driver.Place({x, 0, -10});
    // The bear gets 2 s to pass a height of 7, at each of the two places.
    driver.WaitUntil(
        "the bear to rise", [] { return BearPosition().y > 7; }, 2);
  }
}

TEST_F(WorldTriggers, AChuteSlidesTheBearDownAndARingHoldsIt) {
  // The stick is let go at the top, so from here the chute alone moves the bear.
  Play("place -68 5 -18\nwalk -72.5 -18\nstick 0 0\nwait 0.3");
  EXPECT_TRUE(Driver::Bear().isDiveForced);
  driver.WaitUntil(
      "the foot of the slide", [] { return !Driver::Bear().isDiveForced; }, 8);
  EXPECT_LT(BearPosition().x, -84);
  driver.Wait(2);

  Load(R"(
- at: [0, 1, 20]
  BoxCollider: {size: 14, isTrigger: true}
  PlayerCircleConstraintTrigger: {innerCircleRadius: 2, outerCircleRadius: 4})");
  // The ring's centre is at z = 20. At 21 the bear is inside the inner radius of 2 and is pushed
  // out to 22, at 26 it is beyond the outer radius of 4 and is pulled in to 24, and at 23 it is
  // between them and stays.
  for (const auto& [z, heldAt] : {std::pair{21.0f, 22.0f}, {26.0f, 24.0f}, {23.0f, 23.0f}}) {
    driver.Place({0, 0, z});
    driver.Wait(0.3f);
    EXPECT_NEAR(BearPosition().z, heldAt, 0.05f);
  }
}

TEST_F(WorldTriggers, TheQuestionMarkComesBackAndASignIsRead) {
  const auto readToTheEnd = [this] {
    EXPECT_TRUE(CinematicManager::IsCinematicRunning());
    Play("wait 3\npress Attack\nwait 1");
    EXPECT_FALSE(CinematicManager::IsCinematicRunning());
  };
  // Going away to x = -30 between the visits brings the question mark back, so the second visit
  // starts the text again without a key. The sign further down needs an Attack to open.
  for (int visit = 0; visit < 2; ++visit) {
    Play("place -47 0 -9\nwait 0.5");
    readToTheEnd();
    Play("place -30 0 -3\nwait 0.5");
  }
  Play("place -45.5 0 -0.5\nwait 0.5\npress Attack");
  readToTheEnd();
}

TEST_F(WorldTriggers, TheDummyRightsItselfUntilItsLastBlowAndAStompBreaksTheCrate) {
  Dummy& dummy = *FindFirst<Dummy>();
  const Vec3 rest = dummy.GetObject().Position();
  // These are 99 blows, after which the dummy must still find its way back to its place. The
  // hundredth, below, detaches it.
  for (int blow = 1; blow < 100; ++blow) {
    dummy.HitByPlayer(rest - VEC_FORWARD, false);
    driver.Wait(0.3f);
  }
  driver.Wait(6);
  EXPECT_TRUE(Near(dummy.GetObject().Position(), rest, 0.25f));
  dummy.HitByPlayer(rest - VEC_FORWARD, false);
  EXPECT_TRUE(dummy.IsDetached());

  // The held jump brings the bear into the air, and only there does Attack become a stomp.
  Play("place -55.5 1.5 -10\nwait 0.5\nhold Jump\nwait 0.3\nrelease Jump\nhold Attack\nwait 2");
  EXPECT_FALSE(FindObject("Breakable crate"));
}

TEST_F(WorldTriggers, ACheckpointMovesTheSpawnOnceAndLetsItsFlagGo) {
  Load(R"(
- name: Checkpoint
  at: [0, 0, 20]
  turn: 90
  BoxCollider: {center: [0, 1, 0], size: 3, isTrigger: true}
  Checkpoint: {particles: {use: effects/puff}, checkpointSoundEvent: Spring}
  children: [{name: Flag}]
- {name: Checkpoint too, at: [6, 0, 20], BoxCollider: {center: [0, 1, 0], size: 3, isTrigger: true},
   Checkpoint: {}})");
  Play("place 0 0 20\nwait 0.5");
  EXPECT_FALSE(FindObject("Checkpoint/Flag"));
  // With its collider gone the checkpoint cannot be entered a second time.
  EXPECT_FALSE(FindObject("Checkpoint")->Get<Collider>());

  PlayerBearController& bear = Driver::Bear();
  Play("place 0 0 10\nwait 0.5");
  bear.ResetPosition();
  // The spawn lies one unit above the checkpoint's origin and takes its turn of 90 degrees as the
  // bear's yaw.
  EXPECT_TRUE(Near(BearPosition(), {0, 1, 20}, 0.1f));
  EXPECT_NEAR(EulerAngles(bear.GetObject().Rotation()).y, 90, 0.5f);

  // A checkpoint that has been reached no longer counts, the next one does.
  Play("place 6 0 20\nwait 0.5\nplace 0 0 20\nwait 0.5");
  bear.ResetPosition();
  EXPECT_TRUE(Near(BearPosition(), {6, 1, 20}, 0.1f));
}

TEST_F(WorldTriggers, EachBearInADarkPlaceCarriesOneLightTillItLeavesOrVanishes) {
  Load(R"(
- name: Mine
  at: [0, 1, 20]
  BoxCollider: {size: 8, isTrigger: true}
  PlayerLightsController: {lightTemplate: Lantern}
  children: [{name: Lantern, Light: {kind: Point, range: 6}}])");
  // Counts only direct children that carry a Light, so a light given twice would show as 2.
  const auto lightsOn = [](const Object& bear) {
    int lights = 0;
    for (Object* child : bear.Children()) lights += child->Get<Light>() != nullptr;
    return lights;
  };
  Object& bear = Driver::Bear().GetObject();
  Play("place 0 0 20\nwait 0.5");
  LoadRemoteBear({2, 0, 20});
  Object& guest = *FindObject("Guest");
  // The Lantern is just the template: it stays in the mine, switched off, while each bear carries
  // a light of its own.
  EXPECT_FALSE(FindObject("Mine")->Child(0).IsActiveSelf());
  EXPECT_EQ(lightsOn(bear), 1);
  EXPECT_EQ(lightsOn(guest), 1);

  Play("place 0 0 40\nwait 0.5");
  EXPECT_EQ(lightsOn(bear), 0);
  EXPECT_EQ(lightsOn(guest), 1);

  // A guest who vanishes inside is forgotten; its light went with it.
  DestroyImmediately(guest);
  PlayerTrigger::CleanupNullPlayersInAllTriggers();
  Play("place 0 0 20\nwait 0.5");
  EXPECT_EQ(lightsOn(bear), 1);
  // The bear is still inside when the mine goes, so no exit by walking out can take its light
  // away.
  Destroy(*FindObject("Mine"));
  driver.Frames(2);
  EXPECT_EQ(lightsOn(bear), 0);
}

TEST_F(WorldTriggers, ASkyOfItsOwnIsTheLocalBearsWhileItIsInside) {
  Load(R"(
- name: Aurora
  at: [0, 1, 20]
  BoxCollider: {size: 8, isTrigger: true}
  CustomSkyboxTrigger: {newSkybox: {shader: sky, color: "#203060"}, skyboxElements: Lights}
  children: [{name: Lights}])");
  // The pointer is kept so that leaving can be checked to restore this very material.
  const std::shared_ptr<Material> daySky = Environment::Current().sky;
  LoadRemoteBear({0, 0, 20});
  // The guest is inside the volume, but the sky belongs to the local view and must not change for
  // it.
  EXPECT_EQ(Environment::Current().sky, daySky);
  EXPECT_FALSE(FindObject("Aurora/Lights"));

  Play("place 1 0 20\nwait 0.5");
  EXPECT_NE(Environment::Current().sky, daySky);
  const Object& lights = *FindObject("Aurora/Lights");
  const Camera& camera = *QelBehaviour::cameraManager->mainCamera;
  EXPECT_TRUE(Near(lights.Position(), camera.GetObject().Position(), 0.01f));
  // The elements are centred on the camera and scaled to just within its far plane: a farClip of
  // 1000 would give 990.
  EXPECT_NEAR(lights.LocalScale().x, 0.99f * camera.farClip, 0.01f);

  Play("place 1 0 40\nwait 0.5");
  EXPECT_EQ(Environment::Current().sky, daySky);
  EXPECT_FALSE(FindObject("Aurora/Lights"));
}

}  // namespace
}  // namespace Qel
