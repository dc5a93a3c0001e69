// Sandcomb Desert's mine, played as a player plays it: carts carried to the rail in the order of
// the gate's signs, and the chest that the gate opens the way to.
#include "game/core/QelBehaviour.h"
#include "game/core/save/SaveGame.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/world/puzzles/DoorPuzzle.h"
#include "play/Programs.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

struct SandcombMines : PlayTest {};

TEST_F(SandcombMines, LongThreeCartsInTheSignsOrderOpenTheVaultOfTheMinersChest) {
  const CosmeticDataV2* helmet = CosmeticManagerV2::TryGetCosmeticByName("MinerHelmet");
  FollowRoute(driver, "sandcomb_mines");
  EXPECT_TRUE(FindObject("Mines/Cart hall/Cart gate")->Require<DoorPuzzle>().IsCompleted());
  EXPECT_TRUE(QelBehaviour::gameSaveData().IsCosmeticUnlocked(helmet));
}

}  // namespace
}  // namespace Qel
