#include "engine/world/World.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

/// Draws a number each frame, as a wandering creature or a blinking eye would.
struct Dice : Component {
  void OnFrame() override { rolls.push_back(Chance().Range(0, 1000)); }
  std::vector<int> rolls;
};

struct OwnChance : WorldTest {
  OwnChance() { Register<Dice>(); }
};

TEST_F(OwnChance, CopiesThatShareAPathDrawApart) {
  Load("- {name: Crab, Dice: {}, repeat: {count: 2, step: [1, 0, 0]}}");
  Frames(10);
  const std::vector<Dice*> crabs = FindAll<Dice>();
  ASSERT_EQ(crabs.size(), 2u);
  ASSERT_EQ(crabs[0]->rolls.size(), 10u);
  EXPECT_NE(crabs[0]->rolls, crabs[1]->rolls);
}

}  // namespace
}  // namespace Qel
