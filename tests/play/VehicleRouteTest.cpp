#include "play/Programs.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

struct VehicleRoute : PlayTest {};

TEST_F(VehicleRoute, ABearBoardsEveryVehicleOfThePlaygroundDrivesItAndGetsOut) {
  FollowRoute(driver, "vehicles");
}

}  // namespace
}  // namespace Qel
