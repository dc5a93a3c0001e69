/*
 * Tests the toys that emotes put into the world, such as eggs, balls and flags. Emotes are played
 * by the bear and the lists of ToysManager are read afterwards, to see whether a toy was added,
 * moved or taken away. The lists hold references that turn false when a toy is destroyed, so live
 * toys are counted apart from list sizes. The last fixture builds a roof and a wall to check where
 * a tall toy is placed.
 */
#include "engine/content/Assets.h"
#include "engine/net/Net.h"
#include "game/core/flow/GameManager.h"
#include "game/cosmetics/emotes/EmoteBehaviourSpawnToy.h"
#include "game/cosmetics/toys/Toys.h"
#include "game/cosmetics/toys/ToysManager.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/player/PlayerBearController.h"
#include "game/world/physics/QelRigidbody.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using ToyType = ToysManager::ToyType;

ToysManager& Toys() { return *QelBehaviour::game->toysManager; }

// Entries of destroyed toys may still be in the list, so its size alone would count too many.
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
    // The toy appears in the course of the emote, so the wait has to outlast that moment.
    driver.Wait(1.5f);
  }
};

TEST_F(OfflineToys, AnEggIsPlacedAheadAndOneCloseByIsTakenAway) {
  Emote(EmoteName::Egg);
  ASSERT_EQ(LiveCount(Toys().eggs), 1);
  const Object& egg = Toys().eggs.front()->GetObject();
  const Object& bear = Driver::Bear().GetObject();
  // The projection on the bear's forward direction measures how far ahead the egg lies, whichever
  // way the bear faces.
  EXPECT_NEAR(Dot(egg.Position() - bear.Position(), bear.Forward()), 1.2f, 0.05f);
  EXPECT_EQ(Toys().CountEggsForPlayer(0), 1);
  Emote(EmoteName::Egg);
  EXPECT_EQ(LiveCount(Toys().eggs), 0);
}

TEST_F(OfflineToys, AnOwnBallCloseByIsTakenAwayAndOneFartherOffComesOverAtRest) {
  Emote(EmoteName::Soccer);
  const Ref<ToyObject> ball = Toys().GetToyInList(ToyType::SoccerBall, 0);
  ASSERT_TRUE(ball);
  // The ball is set rolling so that the check for rest further down means something.
  ball->Require<QelRigidbody>().SetVelocity({0, 0, 6});
  driver.Place({8, 0, -6});
  Emote(EmoteName::Soccer);
  // The same ball, moved in front of the bear and still.
  ASSERT_EQ(Toys().GetToyInList(ToyType::SoccerBall, 0), ball.Get());
  // The bear stands at z = -6, so the ball has to land about 1.4 ahead of it.
  EXPECT_LT(Distance(WithY(ball->GetObject().Position(), 0), {8, 0, -4.6f}), 0.3f);
  EXPECT_LT(Length(ball->Require<QelRigidbody>().GetVelocity()), 1);
  Emote(EmoteName::Soccer);
  EXPECT_FALSE(ball);
  EXPECT_FALSE(Toys().GetToyInList(ToyType::SoccerBall, 0));
}

TEST_F(OfflineToys, AFullPoolMovesTheFlagPlantedLongestAgo) {
  std::vector<Ref<ToyObject>> planted;
  for (int i = 0; i < 8; ++i) {
    // The flags stand 3 apart, from x = -12 to x = 9, so that each emote plants a new one.
    driver.Place({-12.0f + 3 * i, 0, -6});
    Emote(EmoteName::Flag);
    planted.push_back(Toys().colorFlags.back());
  }
  ASSERT_EQ(LiveCount(Toys().colorFlags), 8);
  driver.Place({0, 0, -12});
  Emote(EmoteName::Flag);
  EXPECT_EQ(LiveCount(Toys().colorFlags), 8);
  // The list runs from the oldest to the newest planting, so the moved flag goes from the front to
  // the back and the second one becomes the oldest.
  EXPECT_EQ(Toys().colorFlags.back(), planted.front());
  EXPECT_EQ(Toys().colorFlags.front(), planted[1]);
  EXPECT_LT(Distance(planted.front()->GetObject().Position(), {0, 0, -10.4f}), 0.2f);
}

TEST_F(OfflineToys, TablesOfSlotsGrowWithGapsAndKeepTheirPlaces) {
  Emote(EmoteName::Soccer);
  ToyObject* ball = Toys().GetToyInList(ToyType::SoccerBall, 0);
  ASSERT_TRUE(ball);
  // Setting slot 3 of the table has to create the empty slots before it. The ball merely serves as
  // some toy to store.
  Toys().SetToyInList(ToyType::SoccerGoal, 3, ball);
  EXPECT_EQ(Toys().soccerGoals.size(), 4u);
  EXPECT_FALSE(Toys().GetToyInList(ToyType::SoccerGoal, 1));
  EXPECT_EQ(Toys().GetToyInList(ToyType::SoccerGoal, 3), ball);
  EXPECT_FALSE(Toys().GetToyInList(ToyType::SoccerGoal, 4));
  // Clearing a slot must not shift the ones after it.
  Toys().SetToyInList(ToyType::SoccerGoal, 1, nullptr);
  EXPECT_EQ(Toys().GetToyInList(ToyType::SoccerGoal, 3), ball);
  // Anything but the five kinds is lost.
  Toys().SetToyInList(ToyType::None, 0, ball);
  EXPECT_TRUE(Toys().GetSpawnedToyList(ToyType::None).empty());
}

struct ToyPlaces : PlayTest {
  ToyPlaces() {
    driver.StartIn("test_level");
    // The roof is 0.2 thick around height 3.1, so its underside is at 3. The wall is 0.2 thick
    // around z = 1.5, so its near face is at 1.4.
    Load(R"(
- {name: Low roof, at: [0, 3.1, 20], Solid: {box: [6, 0.2, 6]}}
- {name: Wall, at: [20, 3, 1.5], Solid: {box: [6, 6, 0.2]}}
)");
    driver.Wait(1);
  }
};

TEST_F(ToyPlaces, ATallToyStaysClearOfALowRoofAndOfAWallAhead) {
  auto& toy =
      Instantiate(Content::Template("emotes/behaviours/ball")).Require<EmoteBehaviourSpawnToy>();
  // Five up and three ahead would put the toy above the roof or behind the wall, so both have to
  // cut the way short.
  toy.positionOffset = {0, 5, 3};
  Object& anchor = Object::Create("Anchor");
  anchor.SetPosition({0, 0, 20});
  // The roof's underside is at 3: the toy goes its offset below it.
  EXPECT_NEAR(toy.GetSpawnPosition(anchor).y, 3 - toy.wallCheckOffset, 0.01f);
  anchor.SetPosition({20, 0, 0});
  const Vec3 front = toy.GetSpawnPosition(anchor);
  EXPECT_NEAR(front.z, 1.4f - toy.wallCheckOffset, 0.01f);
  EXPECT_NEAR(front.y, 5, 0.01f);
  // Nothing stands in the way here, so the full offset is kept.
  anchor.SetPosition({-20, 0, 0});
  EXPECT_EQ(toy.GetSpawnPosition(anchor), Vec3(-20, 5, 3));
}

}  // namespace
}  // namespace Qel
