#include "game/player/PlayerBearController.h"
#include "play/Programs.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

struct AstralDunesRoute : PlayTest {};

// The puzzle on foot, from the sleeping gate to the whirlpool, which brings the bear out by the
// moon gate behind Sandcomb's pyramid.
TEST_F(AstralDunesRoute, ThePlatesLeadUpThePyramidAndTheWhirlpoolBackToTheDesert) {
  driver.StartIn("astral_dunes");
  FollowRoute(driver, "sandcomb_astral");
  const Vec3 back = QelBehaviour::localPlayer->GetPosition();
  EXPECT_NEAR(back.x, -18, 1);
  EXPECT_NEAR(back.z, 162, 1);
}

}  // namespace
}  // namespace Qel
