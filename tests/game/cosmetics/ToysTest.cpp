#include "engine/net/Net.h"
#include "game/core/flow/GameManager.h"
#include "game/cosmetics/emotes/EmoteBehaviourSpawnToy.h"
#include "game/cosmetics/toys/Toys.h"
#include "game/cosmetics/toys/ToysManager.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/player/PlayerBearController.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using ToyType = ToysManager::ToyType;

ToysManager& Toys() { return *QelBehaviour::game->toysManager; }

int LiveCount(const ToysManager::ToyList& list) {
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](auto& toy) { return toy; }));
}

struct OfflineToys : PlayTest {
  OfflineToys() {
    driver.StartIn("test_level");
    driver.Wait(1);
  }
  void Emote(EmoteName emote) {
    Driver::Bear().PlayEmote(emote, 7);
    driver.Wait(1.5f);
  }
};

TEST_F(OfflineToys, AnEggIsPlacedAheadAndOneCloseByIsTakenAway) {
  Emote(EmoteName::Egg);
  ASSERT_EQ(LiveCount(Toys().eggs), 1);
  const Object& egg = Toys().eggs.front()->GetObject();
  const Object& bear = Driver::Bear().GetObject();
  EXPECT_NEAR(Dot(egg.Position() - bear.Position(), bear.Forward()), 1.2f, 0.05f);
  EXPECT_EQ(Toys().CountEggsForPlayer(0), 1);
  Emote(EmoteName::Egg);
  EXPECT_EQ(LiveCount(Toys().eggs), 0);
}

}  // namespace
}  // namespace Qel
