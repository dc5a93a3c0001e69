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
  FindObject("him")->SetRotation(Euler(0, 180, 0));
  EXPECT_FALSE(TryToTalk()) << "through a wall";

  Destroy(*FindObject("pane"));
  EXPECT_TRUE(TryToTalk());
}

TEST_F(Characters, OneWithoutAHeadSpeaksOnceANearerOneIsGone) {
  Load(R"(
- {name: nearer, use: characters/bear, at: [1.2, 0, 1], turn: 230}
- {at: [0, 0, 2.4], turn: 180, NPC: {text: npc_hello, characterName: npc_villager, talkDist: 9}})");
  driver.Wait(1);
  FindObject("nearer")->SetActive(false);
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

  FindObject("Pacer")->Require<SplineNPC>().RpcSetSplineNpcMoving(false, 7.5f);
  EXPECT_LE(FindObject("Pacer")->Require<SplineFollower>().Fraction(), 1);
}

TEST_F(Characters, BirdsStandApartAndFlyOffForGood) {
  Load("[{name: plain, use: characters/flock, at: [0, 0, 8], BirdsAI: {birdMaterials: []}}]");
  const std::vector<Object*> birds = FindObject("plain")->Children();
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
  driver.Walk(0, 6);
  driver.Wait(1);
  EXPECT_GT(bird->Position().y, 5);
  driver.Wait(10);
  EXPECT_FALSE(bird);
}

}  // namespace
}  // namespace Qel
