// The arcade's games on their own: the tower's parts, the blinking blocks and the circle's arms.
#include "engine/world/Object.h"
#include "game/levels/arcade/InfiniteParkour.h"
#include "game/levels/arcade/RythmPlatform.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using ParkourType = InfiniteParkour::ParkourType;

// A tower at (0, 0, 10) with a bare piece of each kind, the coins that it copies and its pads.
constexpr const char* TOWER = R"(
- {name: Arcade, ArcadeManager: {parkourController: /Parkour}}
- {name: Coins, CoinsManager: {isLevel: false}, children: [{name: Coin}]}
- {name: Jump Pads, children: [{name: Pad}]}
- name: Arcade Blocks
  children: [{name: Platform}, {name: Water}, {name: Wall}, {name: Ice}, {name: A}, {name: B}]
- name: Parkour
  at: [0, 0, 10]
  InfiniteParkour: {platform: /Arcade Blocks/Platform, waterBlock: /Arcade Blocks/Water, verticalWall: /Arcade Blocks/Wall, iceBlock: /Arcade Blocks/Ice, rythmA: /Arcade Blocks/A, rythmB: /Arcade Blocks/B}
)";

class TowerTest : public GameTest {
 protected:
  TowerTest() {
    Load(TOWER);
    Frames(1);
  }
  static InfiniteParkour& Tower() { return At<InfiniteParkour>("Parkour"); }
  static int CoinCount() { return At("Coins").ChildCount() - 1; }  // the first is the template
  /// The pieces of the part that was built last, which began at `first`.
  static std::vector<Object*> PiecesFrom(int first) {
    const std::vector<Object*> all = At("Parkour").Children();
    return {all.begin() + first, all.end()};
  }
  /// Builds parts until one of that kind comes; the index of its first piece.
  static int BuildUntil(ParkourType type) {
    for (int part = 0; part < 200; ++part) {
      const int first = At("Parkour").ChildCount();
      Tower().GenerateNextPart();
      if (Tower().GetCurrentType() == type) return first;
    }
    ADD_FAILURE() << "no part of that kind came";
    return 0;
  }
};

TEST_F(TowerTest, ItPaysAThirdThenAHalfThenOneThenTwoCoinsAStep) {
  // A fresh tower holds its first two parts: 5 coins on steps 0, 3, ... 12, then 8 on even steps.
  EXPECT_EQ(Tower().GetDifficulty(), 30);
  EXPECT_EQ(CoinCount(), 5 + 8);
  Tower().GenerateNextPart();
  EXPECT_EQ(CoinCount(), 5 + 8 + 15);
  for (int part = 0; part < 2; ++part) Tower().GenerateNextPart();
  EXPECT_EQ(CoinCount(), 5 + 8 + 15 + 30 + 30);
  // From the fourth part on, the coins stand in pairs, one 1.5 over the other.
  const std::vector<Object*> coins = At("Coins").Children();
  const Object& low = **(coins.end() - 2);
  const Object& high = **(coins.end() - 1);
  EXPECT_TRUE(Near(high.Position() - low.Position(), {0, 1.5f, 0}));
}

TEST_F(TowerTest, ItBeginsPlainFromAStartingPlatformAndNeverRepeatsAKind) {
  // The starting platform, then a step and its side platform fifteen times, and a pad on the last.
  EXPECT_TRUE(Near(At("Parkour").Child(0).Position(), {0, 0, 10}));
  for (int piece = 1; piece <= 30; ++piece)
    EXPECT_EQ(At("Parkour").Child(piece).Name(), "Platform");
  EXPECT_TRUE(Near(At("Jump Pads").Child(1).Position(),
                   At("Parkour").Child(29).Position() + Vec3(0, 0.75f, 0)));
  ParkourType previous = Tower().GetCurrentType();
  EXPECT_NE(previous, ParkourType::Normal);
  for (int part = 0; part < 40; ++part) {
    Tower().GenerateNextPart();
    EXPECT_NE(Tower().GetCurrentType(), previous);
    previous = Tower().GetCurrentType();
  }
  EXPECT_EQ(At("Jump Pads").ChildCount(), 1 + 2 + 40);
}

TEST_F(TowerTest, AResetStartsAgainFromAPlainPartAtTheTowersFoot) {
  for (int part = 0; part < 3; ++part) Tower().GenerateNextPart();
  Tower().ResetGame();
  Frames(1);
  EXPECT_EQ(Tower().GetDifficulty(), 30);
  EXPECT_EQ(CoinCount(), 5 + 8);
  EXPECT_EQ(At("Jump Pads").ChildCount(), 1 + 2);
  EXPECT_TRUE(Near(At("Parkour").Child(0).Position(), {0, 0, 10}));
  EXPECT_EQ(At("Parkour").Child(1).Name(), "Platform");
}

TEST_F(TowerTest, SidePiecesGoLeftOnEvenStepsAndRightOnOddOnes) {
  for (const auto& [type, offset] : {std::pair(ParkourType::Normal, 0), {ParkourType::Rythm, 1}}) {
    const int first = BuildUntil(type);
    const std::vector<Object*> pieces = PiecesFrom(first + offset);  // past a Rythm part's platform
    ASSERT_EQ(pieces.size(), 30u);
    for (int step = 0; step < 15; ++step) {
      const float side = pieces[2 * step + 1]->Position().x - pieces[2 * step]->Position().x;
      EXPECT_EQ(side > 0, step % 2 == 1) << "step " << step;
      EXPECT_GE(std::abs(side), 4.0f);
      EXPECT_LT(std::abs(side), 8.0f);
    }
  }
}

TEST_F(TowerTest, AWaterPartEndsOnASolidPlatform) {
  const std::vector<Object*> pieces = PiecesFrom(BuildUntil(ParkourType::Water));
  ASSERT_EQ(pieces.size(), 15u);
  for (int step = 0; step < 14; ++step) EXPECT_EQ(pieces[step]->Name(), "Water");
  EXPECT_EQ(pieces[14]->Name(), "Platform");
}

TEST_F(TowerTest, AClimbHasAWallBehindItAsWideAndAsHighAsItsSteps) {
  const std::vector<Object*> pieces = PiecesFrom(BuildUntil(ParkourType::Vertical));
  ASSERT_EQ(pieces.size(), 16u);
  float minX = 1000, maxX = -1000;
  for (int step = 0; step < 15; ++step) {
    minX = std::min(minX, pieces[step]->Position().x);
    maxX = std::max(maxX, pieces[step]->Position().x);
    if (step > 0) {
      const float rise = pieces[step]->Position().y - pieces[step - 1]->Position().y;
      EXPECT_GE(rise, 3.5f);
      EXPECT_LT(rise, 4.5f);
    }
  }
  const Object& wall = *pieces[15];
  const float bottom = pieces[0]->Position().y, top = pieces[14]->Position().y;
  EXPECT_TRUE(
      Near(wall.Position(), {(minX + maxX) / 2, (bottom + top) / 2, pieces[14]->Position().z}));
  EXPECT_TRUE(Near(wall.LocalScale(), {maxX + 4 - minX, top + 2 - bottom, 1}));
}

TEST_F(TowerTest, IceTiltsGrowWithTheHeightButStayWithinTwentyDegrees) {
  float steepest = 0;
  for (int part = 0; part < 30; ++part) {
    const std::vector<Object*> pieces = PiecesFrom(BuildUntil(ParkourType::Ice));
    for (const Object* piece : pieces) {
      const Vec3 angles = EulerAngles(piece->Rotation());
      for (const float angle : {angles.x, angles.z})
        steepest = std::max(steepest, std::min(angle, 360 - angle));
    }
  }
  EXPECT_GT(steepest, 15.0f);
  EXPECT_LE(steepest, 20.001f);
}

// With the default beat, a block is there for 1.714286 s and gone for as long, and its partner
// takes the other beats.
TEST_F(GameTest, RhythmBlocksTakeTurnsOnTheBeat) {
  Load("[{name: A, RythmPlatform: {}}, {name: B, RythmPlatform: {reverse: true}}]");
  const RythmPlatform& a = At<RythmPlatform>("A");
  const RythmPlatform& b = At<RythmPlatform>("B");
  for (const auto& [time, shown] : {std::pair(0.0f, true),
                                    {1.714f, true},
                                    {1.714286f, false},
                                    {3.428f, false},
                                    {3.5f, true},
                                    {5.2f, false},
                                    {7.0f, true}}) {
    EXPECT_EQ(a.IsShownAt(time), shown) << time;
    EXPECT_NE(b.IsShownAt(time), shown) << time;
  }
}

}  // namespace
}  // namespace Qel
