/*
 * Checks the lookup-table trigonometry, small vector helpers and number formatting at their edges:
 * wrapping, degenerate lines, padding and times past an hour.
 */
#include "game/core/helpers/FastMath.h"
#include "game/core/helpers/NumberText.h"
#include "game/core/helpers/VectorExtensions.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

TEST(FastMath, TablesCutTowardZeroAndWrap) {
  EXPECT_FLOAT_EQ(FastMath::Sin(1.005f), std::sin(1.005f));
  FastMath::Init();
  // Until Init fills the tables, Sin matches std::sin; afterwards the angle is cut to a step of
  // 0.01, so 1.005 reads the entry for 1.00.
  EXPECT_FLOAT_EQ(FastMath::Sin(1.005f), std::sin(1.0f));
  // The table spans 6.28, so -1 wraps to 5.28.
  EXPECT_FLOAT_EQ(FastMath::Cos(-1), std::cos(5.28f));
  for (const float x : {-0.004f, 6.28f, NAN}) EXPECT_EQ(FastMath::Sin(x), 0);
}

TEST(FastMath, Geometry) {
  EXPECT_TRUE(Near(FastMath::FindNearestPointOnLine(VEC_UP, VEC_UP, {5, 5, 5}), VEC_UP));
  // The projection would fall at x = 5, past the end, so it stops at 2.
  EXPECT_TRUE(Near(FastMath::FindNearestPointOnLine(VEC_ZERO, {2, 0, 0}, {5, 5, 5}), {2, 0, 0}));
  EXPECT_NEAR(Length(FastMath::SunflowerDistribution(9).back()), 1, 1e-4f);
  EXPECT_TRUE(Near(ToFlatVector3XZ(Rotate(Vec2(1, 0), 90)), VEC_FORWARD));
  EXPECT_EQ((Swizzle<'x', 'z', 'y'>(Vec3(1, 2, 3))), Vec3(1, 3, 2));
}

TEST(NumberText, GroupsAndPads) {
  EXPECT_EQ(ToDisplay(999), "999");
  EXPECT_EQ(ToDisplay(1234567), "1 234 567");
  EXPECT_EQ(ToDisplay(1234, 6), "001 234");
  EXPECT_EQ(ToVerticalDisplay(9), "9");
  EXPECT_EQ(ToVerticalDisplay(10), "1\n0");
  EXPECT_EQ(ToVerticalDisplay(100), "1\n0\n0");
  // Part seconds are cut, never rounded up to 01:00.
  EXPECT_EQ(ToStringTime(59.99f), "00:59");
  EXPECT_EQ(ToStringTime(3600), "60:00");
}

}  // namespace
}  // namespace Qel
