#include "game/core/QelBehaviour.h"
#include "game/core/save/SaveGame.h"
#include "play/Programs.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

constexpr int SHELLBROOK_BEARS = 8;
constexpr int SHELLBROOK_STICKERS = 3;

// Shellbrook is done: its eight bears and three stickers are in the save.
struct FrostHollowRoad : PlayTest {};

TEST_F(FrostHollowRoad, LongFromTheVillageThroughFrostHollowAndHomeAgain) {
  driver.StartIn("hub");
  for (int bear = 0; bear < SHELLBROOK_BEARS; ++bear)
    QelBehaviour::gameSaveData().SetBearSaved(bear, true);
  for (int sticker = 0; sticker < SHELLBROOK_STICKERS; ++sticker)
    QelBehaviour::gameSaveData().SetStickerCollected(sticker);
  for (const char* route : {"to_frost_hollow", "frost_hollow"}) FollowRoute(driver, route);
}

}  // namespace
}  // namespace Qel
