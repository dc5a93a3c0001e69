#include <gtest/gtest.h>

#include "engine/render/gl/Painter.h"

namespace Qel {
namespace {

// A picture spread over several is shared out by what each call costs, not by how many calls
// there are: one large call does not come on top of a full share of the small ones.
TEST(ShareOut, EachCostGoesToTheShareThatHasCostLeast) {
  const struct {
    std::vector<uint64_t> costs;
    int shares;
    std::vector<int> expected;
  } cases[] = {
      {{800, 100, 100, 100, 100, 100, 100}, 2, {0, 1, 1, 1, 1, 1, 1}},
      {{100, 100, 100, 100}, 3, {0, 1, 2, 0}},  // alike: in turn, the first share first
      {{300, 200, 100, 100}, 2, {0, 1, 1, 0}},
      {{5, 5}, 1, {0, 0}},
      {{}, 4, {}},
  };
  for (const auto& [costs, shares, expected] : cases) {
    EXPECT_EQ(ShareOut(costs, shares), expected) << costs.size() << " " << shares;
  }
}

}  // namespace
}  // namespace Qel
