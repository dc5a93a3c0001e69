// Into the backrooms through the village's old well, past the ghost, and out by the lit door, with
// the bear's controls alone.

#include "engine/content/Scenes.h"
#include "game/levels/backrooms/BackroomsGhost.h"
#include "game/player/PlayerBearController.h"
#include "play/Programs.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

struct BackroomsRoad : PlayTest {};

TEST_F(BackroomsRoad, LongDownTheOldWellPastTheGhostAndOutByTheLitDoor) {
  FollowRoute(driver, "to_backrooms");
  ASSERT_EQ(Scenes::Active().Name(), "backrooms");
  Ref<BackroomsGhost> ghost = FindFirst<BackroomsGhost>();
  ASSERT_TRUE(ghost);
  int flights = 0, place = ghost->GetCurrentPosition();
  float highestInTheVillage = -100;
  driver.ObserveFrames([&](double) {
    if (ghost && ghost->GetCurrentPosition() != place)
      ++flights, place = ghost->GetCurrentPosition();
    if (Scenes::Active().Name() == "hub" && QelBehaviour::localPlayer)
      highestInTheVillage = std::max(highestInTheVillage, Driver::Bear().GetPosition().y);
  });
  FollowRoute(driver, "backrooms");
  EXPECT_GE(flights, 1) << "the ghost fled once it was seen";
  EXPECT_EQ(Scenes::Active().Name(), "hub");
  EXPECT_GT(highestInTheVillage, 60) << "the bear dropped in from high above";
  EXPECT_LT(Driver::Bear().GetPosition().y, 1) << "and landed";
}

}  // namespace
}  // namespace Qel
