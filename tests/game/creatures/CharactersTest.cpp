/*
 * Checks how characters behave around the bear: who may start a talk, who walks, and when birds
 * take flight. The talk tests place characters and walls by scene text, then use TryToTalk to
 * press the button and see whether a cinematic began. They turn on facing, sight and which
 * character is nearest, and each keeps its successful talk for last, because a running cinematic
 * would make a later attempt look successful too.
 */
#include "engine/spline/Spline.h"
#include "engine/world/World.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/creatures/npcs/WalkingNPCs.h"
#include "game/player/PlayerBearController.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

struct Characters : PlayTest {
  Characters() { driver.StartIn("test_level"); }

  // The second before the press lets newly loaded, turned or removed objects take effect in the
  // characters' own updates.
  bool TryToTalk() {
    driver.Wait(1);
    driver.Press("Attack");
    return CinematicManager::IsCinematicRunning();
  }
};

TEST_F(Characters, TalkToABearInFrontOfThemAndInSight) {
  Load("[{name: him, use: characters/turtle, at: [0, 0, 2.4]}]");
  EXPECT_FALSE(TryToTalk()) << "from behind";

  Load("[{name: pane, at: [0, 1, 1.4], BoxCollider: [3, 3, 0.1]}]");
  // Turned to face the bear, he now has only the pane between them, so the next refusal can come
  // from nothing else.
  FindObject("him")->SetRotation(Euler(0, 180, 0));
  EXPECT_FALSE(TryToTalk()) << "through a wall";

  Destroy(*FindObject("pane"));
  EXPECT_TRUE(TryToTalk());
}

// The first stands about 1.56 away and the second 2.4, so the nearer one has the first claim until
// it is switched off.
TEST_F(Characters, OneWithoutAHeadSpeaksOnceANearerOneIsGone) {
  Load(R"(
- {name: nearer, use: characters/bear, at: [1.2, 0, 1], turn: 230}
- {at: [0, 0, 2.4], turn: 180, NPC: {text: npc_hello, characterName: npc_villager, talkDist: 9}})");
  driver.Wait(1);
  FindObject("nearer")->SetActive(false);
  EXPECT_TRUE(TryToTalk());
}

// Far off, none counts as nearer: the one in sight talks though another in reach is a little
// nearer.
TEST_F(Characters, BeyondThirtyTwoMetresAnyWithinReachMayTalk) {
  Load(R"(
- {at: [0, 79, 0], Solid: {box: [200, 2, 200]}}
- {name: hidden, at: [-3, 80.3, 33], turn: 180, NPC: {text: npc_hello, lookDist: 3000, talkDist: 3000}}
- {name: seen, at: [3, 80.3, 36], turn: 180, NPC: {text: npc_hello, lookDist: 3000, talkDist: 3000}}
- {name: pane, at: [-1.5, 81.3, 16.5], BoxCollider: [1.2, 3, 0.1]})");
  // From here the hidden one is about 33.1 away and the seen one about 36.1, both beyond 32. The
  // pane stands halfway along the line to the hidden one and leaves the other in view.
  driver.Place({0, 80, 0});
  EXPECT_TRUE(TryToTalk());
}

TEST_F(Characters, ACharacterThatStartsClearsTheWayForTheOthersToTalk) {
  Load(R"(
- {name: nearer, at: [0.8, 0, 1.5], turn: 180, NPC: {text: npc_hello, talkDist: 9}}
- {name: farther, at: [0, 0, 2.4], turn: 180, NPC: {text: npc_hello, talkDist: 9}})");
  driver.Wait(1);
  // Switched off while it could talk, the nearer one stands in the way.
  FindObject("nearer")->Require<NPC>().isActive = false;
  ASSERT_FALSE(TryToTalk());

  // The newcomer is far out of reach and cannot be the one that talks; its start alone frees the
  // farther character.
  Load("[{at: [40, 0, 40], NPC: {text: npc_hello}}]");
  EXPECT_TRUE(TryToTalk());
}

TEST_F(Characters, WalkersWalkUnlessTheyHaveNowhereToGo) {
  Load("[{name: lost, use: characters/strolling_turtle, at: [5, 0, 5]}]");
  driver.Place({66, 0.5f, 60});
  const Vec3 stroller = FindObject("Stroller")->Position(), pacer = FindObject("Pacer")->Position();
  driver.Wait(3);
  EXPECT_GT(Distance(FindObject("Stroller")->Position(), stroller), 1);
  EXPECT_GT(Distance(FindObject("Pacer")->Position(), pacer), 1);
  EXPECT_EQ(FindObject("lost")->Position(), Vec3(5, 0, 5));

  // Even with 7.5 passed in, the follower's fraction along the spline must not go beyond its end
  // at 1.
  FindObject("Pacer")->Require<SplineNPC>().RpcSetSplineNpcMoving(false, 7.5f);
  EXPECT_LE(FindObject("Pacer")->Require<SplineFollower>().Fraction(), 1);
}

TEST_F(Characters, BirdsStandApartAndFlyOffForGood) {
  Load("[{name: plain, use: characters/flock, at: [0, 0, 8], BirdsAI: {birdMaterials: []}}]");
  const std::vector<Object*> birds = FindObject("plain")->Children();
  // A Ref, because the bird is destroyed in the end and the last check asks just that; the plain
  // pointers in the list are not used after the birds take off.
  const Ref<Object> bird = birds.front();
  driver.Wait(1);
  EXPECT_LT(bird->Position().y, 0.5f);
  constexpr float BIRD_LENGTH = 0.9f;  // from tail to beak, at its size
  for (const Object* one : birds) {
    for (const Object* other : birds) {
      if (one != other) {
        EXPECT_GT(Distance(one->Position(), other->Position()), BIRD_LENGTH);
      }
    }
  }
  // Brings the bear to within about 2 of the flock's centre, which startles it.
  driver.Walk(0, 6);
  driver.Wait(1);
  EXPECT_GT(bird->Position().y, 5);
  driver.Wait(10);
  EXPECT_FALSE(bird);
}

}  // namespace
}  // namespace Qel
