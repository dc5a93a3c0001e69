// The real bear on the real motor, driven through input.
#include "engine/base/Random.h"
#include "game/player/PlayerBearController.h"
#include "game/world/physics/GrabbableObject.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using State = PlayerStateType;

// Measures moves by two values: where the bear set out, and the greatest height seen since top was
// last cleared.
struct BearMoves : PlayTest {
  BearMoves() { driver.StartIn("test_level"); }

  static PlayerBearController& Bear() { return Driver::Bear(); }
  static Vec3 At() { return Bear().GetMotorPosition(); }
  static float Speed() { return Length(Horizontal(Bear().GetCurrentVelocity())); }

  // Each check of the condition also samples the height, so top grows only during waits made
  // through here. A plain driver.Wait would miss a peak.
  void Until(const std::function<bool()>& condition) {
    driver.WaitUntil(
        "the move",
        [&] {
          top = std::max(top, At().y);
          return condition();
        },
        10);
  }
  void UntilState(State state) {
    Until([&] { return Bear().IsInState(state); });
  }
  void UntilApex() {
    Until([] { return Bear().GetVerticalVelocity() <= 0; });
  }
  void UntilDown() {
    Until([] { return Bear().IsGrounded(); });
  }

  /// Reaches full speed along +z, and starts measuring.
  void RunUp() {
    driver.Stick({0, 1});
    driver.Wait(1.5f);
    start = At();
    top = 0;
  }
  float Covered() const { return At().z - start.z; }
  // Works only in the air, and fails by timeout if the attack button does something other than a
  // dive.
  void Dive() {
    driver.Press("Attack");
    UntilState(State::Dive);
  }
  /// Like a wait, but keeps measuring the height.
  void Fly(float seconds) {
    // The small margin keeps a rounding error in the summed time from costing one more frame.
    const float end = Time::SinceLoad() + seconds - 0.001f;
    Until([&] { return Time::SinceLoad() >= end; });
  }
  // Returns at the moment of impact with the attack button still held, so the caller decides when
  // to let go. Clearing top leaves only the height of a boost to be measured.
  void StompFromDoubleJump() {
    driver.Press("Jump");
    UntilApex();
    driver.Press("Jump");
    driver.Hold("Attack");
    UntilState(State::Stomp);
    Until([] { return !Bear().IsStomping(); });
    top = 0;
  }

  Vec3 start;
  float top = 0;
};

// Levels are built to these reaches.

TEST_F(BearMoves, RunAndJump) {
  RunUp();
  EXPECT_NEAR(Speed(), 9, 0.05f);
  driver.Press("Jump");
  UntilDown();
  // The distance of 7.6 at a speed of 9 means about 0.84 seconds in the air.
  EXPECT_NEAR(top, 2.25f, 0.03f);
  EXPECT_NEAR(Covered(), 7.6f, 0.4f);
}

TEST_F(BearMoves, DoubleJumpButNoThird) {
  RunUp();
  // The third press, at the second apex, must add nothing to the height.
  for (int jump = 0; jump < 3; ++jump) {
    driver.Press("Jump");
    UntilApex();
  }
  UntilDown();
  EXPECT_NEAR(top, 4.29f, 0.06f);
  EXPECT_NEAR(Covered(), 12.7f, 0.6f);
}

TEST_F(BearMoves, LongJumpNeedsARunUpAndHasNoDoubleJump) {
  // From a standstill the same two buttons give an ordinary jump.
  driver.Press("Attack");
  driver.Press("Jump");
  EXPECT_EQ(Bear().GetPlayerState(), State::InAir);
  UntilState(State::Grounded);

  RunUp();
  driver.Press("Attack");
  // Measured again from here, because the press of the attack button already takes some ground.
  start = At();
  driver.Press("Jump");
  // The take-off speed is 2.6 times the running speed of 9.
  EXPECT_NEAR(Speed(), 23.4f, 0.1f);
  UntilApex();
  // If a double jump were allowed here, the height would go well past 2.71.
  driver.Press("Jump");
  UntilDown();
  EXPECT_NEAR(top, 2.71f, 0.04f);
  EXPECT_NEAR(Covered(), 21.8f, 0.8f);
}

TEST_F(BearMoves, DiveSlidesToAStopAndAJumpGetsUp) {
  RunUp();
  driver.Press("Jump");
  // Dives close to the apex. The dive gives a lift of its own, which takes the top from 2.25 to
  // 2.96.
  Until([] { return Bear().GetVerticalVelocity() < 2; });
  Dive();
  UntilDown();
  EXPECT_NEAR(top, 2.96f, 0.08f);
  // Restarts at the landing, so that 15.6 is the length of the slide alone.
  start = At();
  Until([] { return Speed() == 0; });
  EXPECT_NEAR(Covered(), 15.6f, 0.6f);
  // Coming to rest doesn't end the dive; it takes the jump below, which rises as high as one from
  // standing.
  EXPECT_TRUE(Bear().IsDiving());
  top = 0;
  driver.Press("Jump");
  UntilState(State::Grounded);
  EXPECT_NEAR(top, 2.25f, 0.05f);
}

// For comparison, a plain jump covers 7.6 and a double jump 12.7. Each delay counts from the move
// before it, not from the take-off: {0.4, 'j'}, {0.3, 'd'} dives about 0.7 seconds after the first
// jump.
TEST_F(BearMoves, DivesReachFurtherThanJumpsAndAChainOfThemFurtherStill) {
  // Each case runs up, jumps and then presses at these seconds: a dive ('d') or a jump ('j').
  struct Case {
    const char* moves;
    std::vector<std::pair<float, char>> presses;
    // A height of 0 means that the height isn't checked in this case.
    float height, distance;
  };
  const Case cases[] = {
      {"a late double jump", {{0.7f, 'j'}}, 0, 14.9f},
      {"a dive at the top", {{0.3f, 'd'}}, 2.96f, 18.9f},
      {"a dive at the double jump's top", {{0.4f, 'j'}, {0.3f, 'd'}}, 5.0f, 25.3f},
      {"a late dive after a double jump", {{0.4f, 'j'}, {0.6f, 'd'}}, 0, 26.8f},
      {"a dive, a jump out of it and a dive", {{0.6f, 'd'}, {0.4f, 'j'}, {0.3f, 'd'}}, 0, 35.5f},
  };
  for (const Case& move : cases) {
    driver.Place(VEC_ZERO);
    // Stops and settles the bear after the last case, before its next run up.
    driver.Wait(0.5f);
    RunUp();
    driver.Press("Jump");
    for (const auto& [delay, button] : move.presses) {
      Fly(delay);
      // A bear that has already landed would turn the press into another move, and the distance
      // would mean nothing.
      ASSERT_FALSE(Bear().IsGrounded()) << move.moves;
      button == 'd' ? Dive() : driver.Press("Jump");
    }
    UntilDown();
    if (move.height > 0) {
      EXPECT_NEAR(top, move.height, 0.1f) << move.moves;
    }
    EXPECT_NEAR(Covered(), move.distance, 0.9f) << move.moves;
  }
  // Still holds the distance of the last case, the longest chain, at about 35.5.
  EXPECT_LT(Covered(), 42) << "the widest barrier gap";
}

TEST_F(BearMoves, StompBoostsOnlyWhenAttackIsLetGoOnImpact) {
  // Attack stays held through the impact, so there is no boost and the bear hardly leaves the
  // ground.
  StompFromDoubleJump();
  UntilState(State::Grounded);
  EXPECT_LT(top, 1);
  driver.Release("Attack");
  driver.Wait(0.3f);

  StompFromDoubleJump();
  driver.Release("Attack");
  UntilState(State::Grounded);
  EXPECT_NEAR(top, 4.4f, 0.25f);

  driver.Wait(0.3f);
  StompFromDoubleJump();
  driver.Release("Attack");
  // On impact the bear isn't rising yet, which UntilApex would take for the apex. Waiting for it
  // to rise first makes the jump come at the top of the boost.
  Until([] { return Bear().GetVerticalVelocity() > 0; });
  UntilApex();
  driver.Press("Jump");
  UntilState(State::Grounded);
  EXPECT_NEAR(top, 6.3f, 0.3f) << "a double jump from the boost's top";
}

TEST_F(BearMoves, AJumpJustPastAnEdgeKeepsTheDoubleJump) {
  // The top of the block is at 10.5 and its edge at z = 2.
  Load("- {at: [0, 10, 0], Solid: {box: [4, 1, 4]}}");
  // At 0.05 seconds past the edge the first press still counts as a jump from the ground, which
  // leaves the double jump. At 0.25 only the one in the air remains.
  for (const auto& [delay, jumps] : {std::pair{0.05f, 2}, {0.25f, 1}}) {
    driver.Place({0, 10.6f, 0});
    driver.Wait(0.5f);
    driver.Stick({0, 1});
    UntilState(State::InAir);
    driver.Stick({0, 0});
    driver.Wait(delay);
    int made = 0;
    for (int press = 0; press < 3; ++press) {
      driver.Press("Jump");
      // A press that made a jump shows at once as a fast rise; one that was ignored leaves the
      // bear falling.
      made += Bear().GetVerticalVelocity() > 5;
      UntilApex();
    }
    EXPECT_EQ(made, jumps) << delay;
  }
}

TEST_F(BearMoves, LettingGoOfACrateAndFailingToTakeItBackLeavesThePawsFree) {
  Load("- {name: Test crate, at: [0, 0.5, 2], Rigidbody: {}, BoxCollider: 1, GrabbableObject: {}}");
  auto& crate = FindObject("Test crate")->Require<GrabbableObject>();
  Bear().SetGrabbedObject(&crate);
  ASSERT_TRUE(Bear().IsGrabbingObject());
  Bear().SetGrabbedObject(&crate);  // lets go of it, and then it is too soon to take it again
  EXPECT_FALSE(Bear().IsGrabbingObject());
  EXPECT_FALSE(crate.IsGrabbedByPlayer());
  // Up in the air, the dive tells whether the paws are free: if the bear still thought it held the
  // crate, the dive would not start and the wait would time out.
  driver.Place({0, 20, -10});
  driver.Wait(0.1f);
  Dive();
}

TEST_F(BearMoves, PullingBackFlipsOutOfADiveForGood) {
  driver.Place({0, 20, 0});
  driver.Wait(0.1f);
  Dive();
  driver.Stick({0, -1});
  UntilState(State::InAir);
  // A second press must not start another dive during the same fall.
  driver.Press("Attack");
  driver.Wait(0.1f);
  EXPECT_EQ(Bear().GetPlayerState(), State::InAir);
}

TEST_F(BearMoves, AFastDiveIsKnockedBackByAWallUnlessItIsPadded) {
  // The near face stands at z = 23.5, far enough for the run up to reach full speed first.
  Load("- {name: Test wall, at: [0, 4, 24], Solid: {box: [8, 8, 1]}}");
  for (const bool isPadded : {false, true}) {
    FindObject("Test wall")->SetTag(isPadded ? "NoKnockback" : "");
    driver.Place(VEC_ZERO);
    RunUp();
    driver.Press("Jump");
    Dive();
    driver.Stick({0, 0});
    // Ends when the wall breaks off the dive, or when the bear stops against the wall while still
    // diving, as at the padded one.
    Until([] { return !Bear().IsDiving() || Speed() == 0; });
    EXPECT_EQ(Bear().IsKnocked(), !isPadded);
    // The knock has to wear off before the bear is placed for the next round.
    if (!isPadded) UntilState(State::Grounded);
  }
}

TEST_F(BearMoves, HoneySlowsAndIceCarriesOn) {
  Load(R"(
- {name: Pool, tag: Honey, BoxCollider: {size: [4, 1, 20], isTrigger: true}}
- {tag: Ice, at: [0, 20, 0], Solid: {box: [60, 1, 60]}})");
  RunUp();
  // A fifth of the usual 9. At that speed the run up covers less than 3, so the bear is still
  // within the pool, which reaches to z = 10.
  EXPECT_NEAR(Speed(), 1.8f, 0.1f);

  driver.Place({0, 20.6f, 0});
  // The stick is still pushed from the run up, so the bear gathers speed on the ice before it is
  // let go.
  driver.Wait(2);
  driver.Stick({0, 0});
  driver.Wait(1);
  EXPECT_GT(Speed(), 2);
}

TEST_F(BearMoves, ACushionThrowsBackOnlyAFastFall) {
  const Vec3 cushion = FindObject("Cushion")->Position();
  // From 2 above, the fall is too slow and the cushion acts as plain ground.
  driver.Place(cushion + VEC_UP * 2.0f);
  driver.Wait(1);
  EXPECT_EQ(Bear().GetPlayerState(), State::Grounded);

  driver.Place(cushion + VEC_UP * 8.0f);
  // Waits for the throw itself, since a falling bear would already pass for one at its apex.
  Until([] { return Bear().GetVerticalVelocity() > 0; });
  UntilApex();
  EXPECT_GT(At().y, 8);
}

// Anything that the bear bumps into but may not stand on pushes it off, downhill.
TEST_F(BearMoves, ASlopeThatBearsNoOneSlidesItOffDownhill) {
  Load(
      "- {name: Roof, layer: NotWalkable, at: [0, 20, 0], turn: [0, 0, 30], BoxCollider: [12, 1, "
      "6]}");
  // The level part of a tilted surface's up direction points downhill.
  const Vec3 downhill = Normalized(Horizontal(FindObject("Roof")->Up()));
  const Vec3 start{0, 21, 0};
  driver.Place(start);
  driver.Wait(0.5f);
  // Sliding alone, it would have come half as far.
  EXPECT_GT(Dot(At() - start, downhill), 1.8f);
  // Moving down isn't enough: the roof must at no point have become ground to stand and jump from.
  EXPECT_FALSE(Bear().IsGrounded());
}

TEST_F(BearMoves, LongRandomPlayLeavesABearThatCanMove) {
  // The fixed seed makes each run take the same choices, so a failure can be repeated.
  RandomStream chance(8);
  while (Time::SinceLoad() < 20 * 60) {
    // Reaches past the unit circle on purpose, so that inputs longer than a full push occur as
    // well.
    driver.Stick(chance.InsideUnitCircle() * 1.5f);
    for (const char* button : {"Jump", "Attack"}) {
      chance.Value() < 0.35f ? driver.Hold(button) : driver.Release(button);
    }
    driver.Frames(chance.Range(2, 30));
    // Stops at the first position or rotation that isn't finite, close to the move that caused it.
    ASSERT_TRUE(IsFinite(At()) && IsFinite(Bear().GetObject().Rotation()));
    // Refilled each round, so that traps don't end the play early by killing the bear.
    Bear().SetHealth(PlayerControllerBase::GetMaxHealth());
    // Stay among the stations of the moves; further out, things open menus and other scenes.
    if (std::abs(At().x) > 40 || At().z < -28)
      Bear().TeleportPlayer({chance.Range(-35.0f, 35.0f), 9, chance.Range(0.0f, 80.0f)});
  }
  driver.Release("Jump");
  driver.Release("Attack");
  driver.Stick({0, 0});
  driver.Place(VEC_ZERO);
  driver.Wait(2);
  // Being finite isn't enough; with the buttons released, the bear must still walk where it is
  // told.
  driver.Walk(0, 10);
}

}  // namespace
}  // namespace Qel
