/*
 * Runs tweens on a live world and compares values part of the way and at the end with hand-worked
 * ones. The fixture supplies one object and a callback that counts completions, so a test can tell
 * a tween that finished from one that was dropped. Time passes only through the waits, which is
 * why their lengths are chosen to land on known points of each tween.
 */
#include "engine/base/Enum.h"
#include "engine/tween/MaterialTweens.h"
#include "engine/tween/Tween.h"
#include "engine/world/Component.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

class TweenTest : public WorldTest {
 protected:
  Object& box = Object::Create("Box");
  int completions = 0;
  std::function<void()> count = [this] { ++completions; };
};

TEST(Ease, EveryShapeRunsFromZeroToOneWithoutAJump) {
  for (const EnumEntry& entry : EnumEntries<Ease>()) {
    float previous = 0;
    for (int i = 0; i <= 1000; ++i) {
      const float value = Eased(static_cast<Ease>(entry.value), i / 1000.0f);
      // At i = 0 the comparison is with 0, which also checks the start; after that no thousandth
      // of the way may change the value by more than 0.05.
      ASSERT_NEAR(value, previous, 0.05f) << entry.name << " at " << i;
      previous = value;
    }
    EXPECT_EQ(previous, 1) << entry.name;
  }
  EXPECT_NEAR(Eased(Ease::OutBack, 0.58f), 1.1f, 0.005f);
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndCompletesOnce) {
  const Tween tween = Tweens::Move(box, {10, 0, 0}, 1).SetDelay(0.5f).OnComplete(&box, count);
  Wait(0.4f);
  box.SetPosition({2, 0, 0});
  Wait(0.6f);
  // Halfway through the move the default ease has covered three quarters: 2 + 0.75 * 8 = 8. A
  // start read at creation would give 7.5.
  EXPECT_TRUE(Near(box.Position(), {8, 0, 0}));
  Wait(0.5f);
  EXPECT_EQ(box.Position(), Vec3(10, 0, 0));
  EXPECT_FALSE(tween.IsRunning());
  Wait(1);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, AYoyoReturnsToItsGivenStart) {
  Tweens::Scale(box, 3, 0.2f).From(Vec3(2)).SetEase(Ease::Linear).Yoyo(4).OnComplete(&box, count);
  EXPECT_EQ(box.LocalScale(), Vec3(2));
  Wait(0.36f);
  // The second leg has run for 0.16 of its 0.2 seconds, so the scale is 3 - 0.8. Four legs, an
  // even number, end back at 2.
  EXPECT_TRUE(Near(box.LocalScale(), Vec3(2.2f)));
  Wait(0.5f);
  EXPECT_EQ(box.LocalScale(), Vec3(2));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, NothingCompletesOnceKilledOrOrphaned) {
  Object &killed = Object::Create("Killed"), &doomed = Object::Create("Doomed");
  Tweens::After(box, 1, count).Kill();
  Tweens::After(killed, 1, count);
  Tweens::Move(doomed, VEC_UP, 1).OnComplete(&box, count);
  // This move does finish, but its listener is gone by then, so the count stays at 0.
  Tweens::Move(box, VEC_UP, 1).OnComplete(&doomed, count);
  Tweens::Kill(killed);
  Destroy(doomed);
  Wait(2);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(box.Position(), VEC_UP) << "a tween outlives its starter";
}

TEST_F(TweenTest, ACompletionMayKillAndStartOthers) {
  Tweens::After(box, 0.1f, [&] {
    // Must come before the loop, or it would kill the new tweens too. It also stops the second
    // timer below, which is due at the same moment.
    Tweens::Kill(box);
    for (int i = 0; i < 50; ++i) Tweens::After(box, 0.1f, count);
  });
  Tweens::After(box, 0.1f, [] { ADD_FAILURE(); });
  Wait(0.3f);
  EXPECT_EQ(completions, 50);
}

TEST_F(TweenTest, FollowsTheClockThatItWasGiven) {
  float scaled = 0, real = 0;
  bool wasInStep = false;
  Tweens::Field(box, scaled, 1, 0.1f).InSteps().OnUpdate(&box, [&] {
    wasInStep = Time::IsInStep();
  });
  Tweens::Field(box, real, 1, 0.1f).InRealTime();
  Time::SetScale(0);
  Wait(0.2f);
  // At scale 0 only the real-time tween advances.
  EXPECT_EQ(Vec2(scaled, real), Vec2(0, 1));
  Time::SetScale(1);
  Wait(0.2f);
  EXPECT_TRUE(scaled == 1 && wasInStep);
}

TEST_F(TweenTest, AMaterialsTweensEndWithItAndSpareItsCopies) {
  auto original = std::make_shared<Material>();
  Material copy = *original;
  const Tween doomed = Tweens::Fade(*original, 0, 1);
  Tweens::MaterialFloat(copy, "_RimIntensity", 3, 1);
  original.reset();
  // Holds at once, without a frame in between.
  EXPECT_FALSE(doomed.IsRunning());
  Wait(1);
  EXPECT_EQ(copy.rim, 3);
}

TEST_F(TweenTest, TurnsInFullAndJumpsInArcs) {
  Tweens::RotateBy(box, {0, 720, 0}, 0.8f).SetEase(Ease::Linear);
  Tweens::Jump(box, {4, 0, 0}, 3, 2, 0.8f);
  Wait(0.6f);
  // At 0.6 of 0.8 seconds the turn is 540 degrees, one and a half rounds, and the jump is at the
  // top of its second hop, three quarters of the way along.
  EXPECT_TRUE(Near(box.Forward(), -VEC_FORWARD));
  EXPECT_TRUE(Near(box.Position(), {3, 3, 0}));
  Wait(0.2f);
  EXPECT_TRUE(Near(box.Position(), {4, 0, 0}));
}

TEST_F(TweenTest, PunchesAndShakesLeaveThePoseAsItWas) {
  box.SetPosition({1, 2, 3});
  Tweens::Punch(box, Tweens::PosePart::Scale, Vec3(0.5f), 0.5f);
  Tweens::Shake(box, Tweens::PosePart::Position, {0, 1, 0}, 0.5f);
  Wait(0.1f);
  EXPECT_TRUE(Near(box.LocalScale(), Vec3(1.5f)));
  // Measured as a distance, so the shake may go up or down.
  EXPECT_NEAR(Distance(box.Position(), {1, 2, 3}), 1, 1e-3f);
  Wait(0.5f);
  EXPECT_TRUE(Near(box.LocalScale(), VEC_ONE) && Near(box.Position(), {1, 2, 3}));
}

}  // namespace
}  // namespace Qel
