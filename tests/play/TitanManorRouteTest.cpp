/*
 * Hands the titan_manor route to FollowRoute, which plays it on the fixture's driver.
 */
#include "play/Programs.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

struct TitanManorRoute : PlayTest {};

TEST_F(TitanManorRoute, LongFreesTheBearsOfTheGiantsHouseThroughInputAloneAndWalksOut) {
  FollowRoute(driver, "titan_manor");
}

}  // namespace
}  // namespace Qel
