/*
 * Checks the PID arithmetic against hand-worked numbers, then runs the quaternion form of the
 * controller in a small simulation. Refused gains are compared as message text, which FailureOf
 * takes from the exception. The simulation feeds each returned acceleration back into spin and
 * then into rotation, so a push in the wrong direction would show as a body that never settles.
 */
#include <stdexcept>

#include "engine/base/PidQuaternionController.h"
#include "engine/base/QuaternionExtensions.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

// Gives an empty string when the action throws nothing. An exception that is not a
// std::out_of_range passes through and fails the test.
std::string FailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::out_of_range& error) {
    return error.what();
  }
  return "";
}

TEST(Pid, NegativeGainsAreRefusedByName) {
  EXPECT_EQ(FailureOf([] { PidController(-1, 0, 0); }), "kp must be a non-negative number.");
  // With all three gains negative the message names kp, and with kp at zero it names ki, so the
  // first bad gain in that order is reported.
  EXPECT_EQ(FailureOf([] { PidController(-1, -1, -1); }), "kp must be a non-negative number.");
  EXPECT_EQ(FailureOf([] { PidController(0, -1, -1); }), "ki must be a non-negative number.");
  EXPECT_EQ(FailureOf([] { PidQuaternionController(1, 0, -0.1f); }),
            "kd must be a non-negative number.");
  PidQuaternionController controller(4, 0, 0.05f);
  EXPECT_EQ(FailureOf([&] { controller.SetKd(-1); }), "Kd must be a non-negative number.");
  EXPECT_EQ(FailureOf([&] { controller.SetKi(-1); }), "Ki must be a non-negative number.");
  // A refused value leaves the old gain in place.
  EXPECT_EQ(controller.Kd(), 0.05f);
  EXPECT_EQ(FailureOf([] { PidController(0, 0, 0).SetKp(-2); }),
            "Kp must be a non-negative number.");
}

TEST(Pid, TheTermsAddUpAndTheOutputAndSumAreHeld) {
  PidController pd(2, 0, 0.5f);
  // The error gives 2 * 3 = 6 and its change over the step gives 0.5 * 0.1 / 0.02 = 2.5, together
  // 8.5.
  EXPECT_FLOAT_EQ(pd.ComputeOutput(3, 0.1f, 0.02f), 2 * 3 + 0.5f * 0.1f / 0.02f);
  EXPECT_FLOAT_EQ(pd.ComputeOutput(600, 0, 0.02f), 1000);
  EXPECT_FLOAT_EQ(pd.ComputeOutput(-600, 0, 0.02f), -1000);

  PidController pid(0, 10, 0);  // the sum may reach 1000 / 10
  EXPECT_FLOAT_EQ(pid.ComputeOutput(1, 0, 0.5f), 5);
  for (int i = 0; i < 1000; ++i) pid.ComputeOutput(1, 0, 1);
  EXPECT_FLOAT_EQ(pid.Integral(), 100);
  pid.SetKi(20);  // a stronger gain allows less of a sum
  EXPECT_FLOAT_EQ(pid.Integral(), 50);
  // The new error joins the sum before the output is taken: 50 - 10 * 1 = 40.
  EXPECT_FLOAT_EQ(pid.ComputeOutput(-10, 0, 1), 20 * 40);
}

TEST(Pid, RequiredRotationGoesTheShortWay) {
  using namespace QuaternionExtensions;
  // These headings lie 20 degrees apart across the half turn and 340 degrees apart the other way.
  const Quat from = Euler(0, 170, 0), to = Euler(0, -170, 0);
  const Quat turn = RequiredRotation(from, to);
  EXPECT_GE(turn.w, 0);
  EXPECT_TRUE(Near(turn * from * VEC_FORWARD, to * VEC_FORWARD));
  EXPECT_NEAR(Angle(turn, NO_ROTATION), 20, 0.01f);
}

// A body that spins by the controller's acceleration alone comes to the wanted rotation and stays,
// from every side, and without a sum the controller is a plain PD.
TEST(Pid, TheQuaternionControllerBringsABodyRoundAndSettlesIt) {
  const Quat desired = Euler(10, 30, 0);
  for (const Quat& start : {Euler(0, 0, 0), Euler(-60, 120, 40), Euler(80, -90, -170)}) {
    PidQuaternionController controller(4, 0, 0.05f);
    Quat rotation = start;
    Vec3 spin = VEC_ZERO;
    constexpr float STEP = 0.02f;
    for (int step = 0; step < 500; ++step) {
      spin += controller.ComputeRequiredAngularAcceleration(rotation, desired, spin, STEP) * STEP;
      const float angle = Length(spin) * STEP * RAD_TO_DEG;
      // A spin of zero has no axis and would divide by zero. Normalizing keeps rounding errors
      // from building up over the 500 steps.
      if (angle > 0) rotation = Normalized(AngleAxis(angle, spin / Length(spin)) * rotation);
    }
    EXPECT_LT(Angle(rotation, desired), 1) << EulerAngles(start).y;
    EXPECT_LT(Length(spin), 0.05f);
  }
  // The first push of a body at rest turns it toward the goal, about the right axis.
  PidQuaternionController controller(4, 0, 0.05f);
  const Vec3 push =
      controller.ComputeRequiredAngularAcceleration(NO_ROTATION, Euler(0, 40, 0), VEC_ZERO, 0.02f);
  EXPECT_GT(push.y, 0);
  EXPECT_NEAR(push.x, 0, 1e-4f);
  EXPECT_NEAR(push.z, 0, 1e-4f);
}

}  // namespace
}  // namespace Qel
