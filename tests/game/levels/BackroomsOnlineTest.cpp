// In a party, a bear that drops down the village's old well takes the whole room to the backrooms,
// whoever's bear it is.

#include "engine/content/Scenes.h"
#include "game/core/flow/LevelLoader.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

constexpr Vec3 BESIDE_THE_WELL{6.4f, 0.5f, 78.7f};

TEST(BackroomsOnline, LongABearOfEitherPlayerThatDropsDownTheWellTakesTheRoomAlong) {
  PlayOnline(2, "hub",
             [](OnlineGame& me) {
               for (const int dropper : {1, 0}) {
                 me.Meet();
                 if (me.Index() == dropper) {
                   me.driver.Place(BESIDE_THE_WELL);
                   me.driver.Wait(0.5f);
                   me.driver.Press("Jump");
                   me.driver.Walk(4.5f, 78.7f);
                 }
                 me.WaitForLoadOf("backrooms");
                 me.Meet();
                 EXPECT_EQ(Scenes::Active().Name(), "backrooms") << "dropped by player " << dropper;
                 if (me.IsHost()) LevelLoader::LoadLevel("hub", 0, false, false);
                 me.WaitForLoadOf("hub");
                 me.Wait(1);
               }
             },
             {.delay = 0.075});
}

}  // namespace
}  // namespace Qel
