#include "game/core/settings/SettingsManager.h"
#include "play/Programs.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

struct VehicleRoute : PlayTest {};

TEST_F(VehicleRoute, ABearBoardsEveryVehicleOfThePlaygroundDrivesItAndGetsOut) {
  FollowRoute(driver, "vehicles");
}

// With the touch controls shown, as on a phone.
TEST_F(VehicleRoute, ABearDrivesEveryVehicleOfThePlaygroundByTouch) {
  SettingsManager::ToggleHideInputs(false);
  FollowRoute(driver, "vehicles_by_touch");
  EXPECT_FALSE(SettingsManager::AreInputsHidden());
}

}  // namespace
}  // namespace Qel
