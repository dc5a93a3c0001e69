/*
 * Pins down the small parts that the rest of the engine builds on: turns and angles, curves,
 * colours, chance, events and the reading of bytes. The tests stand alone and need no scene. Much
 * of what they check lies at the edges, such as directions without length, times beyond the last
 * key, subscribers that vanish during a raise and data that ends too early.
 */
#include <cstring>

#include "engine/base/Bytes.h"
#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/base/Event.h"
#include "engine/base/Random.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

TEST(Maths, AnglesAreLeftHandedAndReadBackPositive) {
  EXPECT_TRUE(Near(Euler(0, 90, 0) * VEC_FORWARD, VEC_RIGHT));
  EXPECT_TRUE(Near(Euler(90, 0, 0) * VEC_FORWARD, VEC_DOWN));
  EXPECT_TRUE(Near(Euler(0, 0, 90) * VEC_RIGHT, VEC_UP));
  // Negative angles come back as their positive equals: -20 as 340 and -100 as 260.
  EXPECT_TRUE(Near(EulerAngles(Euler(-20, -100, 30)), {340, 260, 30}));
  // At a pitch of 90 yaw and roll turn about the same axis, so reading them back is less exact and
  // gets a wider tolerance.
  EXPECT_TRUE(Near(EulerAngles(Euler(90, 40, 0)), {90, 40, 0}, 0.05f));
  EXPECT_FLOAT_EQ(SignedAngle(VEC_FORWARD, VEC_RIGHT, VEC_UP), 90);
}

// Angles of zero spare their sines, which must leave every turn the same to the bit, signs of zero
// and all, as the product of the three turns gives it.
TEST(Maths, EulerAnglesTurnToTheBitAsTheProductOfTheirThreeTurns) {
  // The rightmost turn applies first: roll, then pitch, then yaw.
  const auto product = [](float pitch, float yaw, float roll) {
    return glm::angleAxis(yaw * DEG_TO_RAD, VEC_UP) *
           glm::angleAxis(pitch * DEG_TO_RAD, VEC_RIGHT) *
           glm::angleAxis(roll * DEG_TO_RAD, VEC_FORWARD);
  };
  const Vec3 cases[] = {{0, 0, 0},      {0, 90, 0},  {0, -170, 0}, {-0.0f, 30, 0},
                        {12, 0, -0.0f}, {0, 0, 250}, {-45, 0, 0},  {0, -0.0f, 0},
                        {10, 20, 30},   {0, 359, 0}, {-90, 40, 0}, {0, 1e-30f, 0}};
  for (const Vec3& angles : cases) {
    const Quat fast = Euler(angles), full = product(angles.x, angles.y, angles.z);
    // Compares bytes, because == would take -0 and 0 for equal.
    EXPECT_EQ(std::memcmp(&fast, &full, sizeof fast), 0)
        << angles.x << " " << angles.y << " " << angles.z;
  }
}

TEST(Maths, DegenerateInputGivesSoundResults) {
  EXPECT_EQ(Normalized(Vec3(1e-7f)), VEC_ZERO);
  EXPECT_EQ(LookRotation(VEC_ZERO), NO_ROTATION);
  // The up direction need not be at right angles to the view, and the view itself must come out
  // exact. Looking straight up, below, leaves no usable default for it.
  EXPECT_TRUE(Near(LookRotation({3, 0, 0}, {0, 9, 1}) * VEC_FORWARD, VEC_RIGHT));
  EXPECT_TRUE(Near(LookRotation(VEC_UP) * VEC_FORWARD, VEC_UP));
  EXPECT_TRUE(Near(FromToRotation(VEC_UP, VEC_DOWN) * VEC_UP, VEC_DOWN));
  EXPECT_NEAR(glm::length(Lerp(NO_ROTATION, Euler(0, 170, 0), 0.5f)), 1, 1e-6f);
  // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4.
  EXPECT_EQ(RoundToInt(2.5f), 2);
  EXPECT_EQ(RoundToInt(3.5f), 4);
  EXPECT_EQ(RoundToInt(NAN), 0);
}

TEST(Maths, CurvesAndGradientsHoldTheirEndsAndNeverOvershoot) {
  // A steep rise followed by a nearly flat stretch is where a smooth curve tends to swing above
  // its keys. The times run on to 2 to cover the held end as well.
  const Curve curve = Curve::Smooth({{0, 0}, {0.1f, 1}, {1, 1.1f}});
  EXPECT_EQ(curve.Evaluate(-1), 0);
  for (float t = 0; t < 2; t += 0.01f) EXPECT_LE(curve.Evaluate(t), 1.1f + 1e-6f);
  EXPECT_FLOAT_EQ(Curve::Linear({{0, 0}, {2, 4}}).Evaluate(0.5f), 1);

  const Gradient gradient{{{0, COLOR_BLACK}, {1, COLOR_WHITE}}};
  EXPECT_FLOAT_EQ(gradient.Evaluate(0.25f).g, 0.25f);
  EXPECT_EQ(gradient.Evaluate(7), COLOR_WHITE);
  EXPECT_TRUE(Near(Color::FromHsv(0.6f, 0.5f, 0.8f).ToHsv(), {0.6f, 0.5f, 0.8f}));
}

TEST(Chance, RangesLeaveOutTheirTopAndNoiseIsSmooth) {
  RandomStream random(7);
  std::array<int, 3> counts{};
  // The top is excluded: a 3 would make at() throw. The fixed seed gives the same counts on every
  // run.
  for (int i = 0; i < 3000; ++i) ++counts.at(random.Range(0, 3));
  for (const int count : counts) EXPECT_NEAR(count, 1000, 100);

  for (float x = -3; x < 3; x += 0.01f) {
    EXPECT_NEAR(PerlinNoise(x, 0.3f), PerlinNoise(x + 0.01f, 0.3f), 0.02f);
  }
}

TEST(Events, MayChangeWhileRaisedAndForgetDeadOwners) {
  Event<int> event;
  Referable first, second, late;
  auto doomed = std::make_unique<Referable>();
  std::string heard;
  // The first subscriber changes the event while it is being raised: it removes the second,
  // destroys the owner of the third, adds a fourth and then throws.
  event.Subscribe(&first, [&](int number) {
    heard += std::to_string(number);
    event.Unsubscribe(&second);
    doomed.reset();
    event.Subscribe(&late, [&] { heard += "L"; });
    throw std::runtime_error("a mistake");
  });
  event.Subscribe(&second, [&] { heard += "S"; });
  event.Subscribe(doomed.get(), [&] { heard += "D"; });

  ExpectError("a mistake");
  event.Raise(1);
  event.Raise(2);
  // The first raise gives just "1": the removed and the dead are skipped, and the newcomer waits
  // for the next raise. The second gives "2" and then "L", so the exception does not keep later
  // subscribers from their turn.
  EXPECT_EQ(heard, "12L");
}

TEST(Bytes, ReadBackWhatWasWrittenAndRefuseTheRest) {
  const Bytes bytes = ByteWriter().U16(513).VarUint(300).Text("bear").Float(1.5f).Take();
  // Values must be read in the order in which they were written.
  ByteReader reader(bytes);
  EXPECT_EQ(reader.U16(), 513);
  EXPECT_EQ(reader.VarUint(), 300u);
  EXPECT_EQ(reader.Text(), "bear");
  EXPECT_EQ(reader.Float(), 1.5f);
  EXPECT_THROW(reader.U8(), MalformedData);

  // Refused are a number that is not finite, a text longer than its data and a VarUint whose bytes
  // do not come to an end.
  EXPECT_THROW(ByteReader(ByteWriter().Float(INFINITE).Take()).Float(), MalformedData);
  EXPECT_THROW(ByteReader(Bytes{200, 1, 'x'}).Text(), MalformedData);
  EXPECT_THROW(ByteReader(Bytes(6, 0xff)).VarUint(), MalformedData);
}

}  // namespace
}  // namespace Qel
