/*
 * Drives the yard buggy by touch, gamepad and keyboard, and the paper plane by touch, checking
 * that each device ends up in the same input values. Input is posted or touched, a few frames
 * pass, and then QELInput::vehicleDir or the bear's stick is read, where x steers and y is gas or
 * brake. Each test walks up to its vehicle, gets in, drives and gets out, and asserts that the
 * bear is still aboard just before leaving, so that the exit can only come from the control under
 * test.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/world/World.h"
#include "game/core/flow/GameManager.h"
#include "game/core/settings/SettingsManager.h"
#include "game/menus/hud/VehicleInputsUI.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"
#include "game/world/vehicles/CarVehiclePhysicsController.h"
#include "game/world/vehicles/PaperPlane.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

// The connection event and the control events must carry the same id to count as one gamepad.
constexpr int PAD = 3;

/// The touch screen and a gamepad drive a vehicle through the same input hub as the keys do.
struct VehicleControls : PlayTest {
  VehicleControls() {
    driver.StartIn("test_level");
    // Makes sure that the controls on the screen are shown. The gamepad test hides them again.
    QelBehaviour::game->ToggleHideInputs(false);
  }
  static CarVehiclePhysicsController& Buggy() {
    return FindObject("Yard buggy")->Require<CarVehiclePhysicsController>();
  }
  static PaperPlane& Plane() {
    return FindObject("Launch tower/Paper plane")->Require<PaperPlane>();
  }
  // A missing object counts as not shown, so a false result does not tell missing from inactive.
  static bool IsShown(const std::string& path) {
    const Object* object = FindObject("Vehicle controls/" + path);
    return object && object->IsActive();
  }
  void WalkUpToTheBuggy() {
    const Object& body = Buggy().GetObject();
    // Starts 3.5 to the left of the buggy and walks in to 1.9, which is near enough to board.
    driver.Place(body.Position() - body.Right() * 3.5f + VEC_UP * 0.2f);
    driver.Wait(0.2f);
    const Vec3 side = body.Position() - body.Right() * 1.9f;
    driver.Walk(side.x, side.z);
  }
  void Pad(PadControl control, float value) {
    Window::Get().Post(PadEvent{PAD, control, value});
    // The posted event takes effect only as frames run, so callers can read the input right after
    // this returns.
    driver.Frames(2);
  }
  void PadPress(PadControl control) {
    Pad(control, 1);
    Pad(control, 0);
  }
};

TEST_F(VehicleControls, PedalsAndArrowsOnTheScreenDriveTheBuggyAndAButtonGetsOut) {
  WalkUpToTheBuggy();
  driver.Click("Touch controls/Attack");
  driver.Wait(0.8f);
  ASSERT_TRUE(Buggy().IsPlayerDrivingThisVehicle(&Driver::Bear()));
  EXPECT_TRUE(IsShown("Normal/Pedals/Gas") && IsShown("Normal/Steering/Left"));
  EXPECT_FALSE(FindObject("Touch controls/Jump")) << "the bear's own buttons make way";
  const Object& car = Buggy().GetObject();
  const float startYaw = EulerAngles(car.Rotation()).y;

  // Each row holds its buttons together and names the direction that they must add up to: Gas with
  // Right gives (1, 1), Brake with Left gives (-1, -1).
  for (const auto& [buttons, direction] :
       std::initializer_list<std::pair<std::vector<std::string>, Vec2>>{
           {{"Gas"}, {0, 1}}, {{"Gas", "Right"}, {1, 1}}, {{"Brake", "Left"}, {-1, -1}}}) {
    for (const std::string& button : buttons) driver.Touch(button);
    driver.Wait(1);
    EXPECT_EQ(QELInput::vehicleDir, direction) << buttons.front();
    EXPECT_EQ(Driver::Bear().inputController.GetStickDirection(), direction);
    // Lifted before the next row, or the Gas of one row would still count against the Brake of the
    // next.
    for (const std::string& button : buttons) driver.Lift(button);
    driver.Frames(2);
  }
  driver.Frames(2);
  EXPECT_EQ(QELInput::vehicleDir, Vec2(0));
  EXPECT_GT(Distance(car.Position(), Vec3(-8, 0, -112)), 4) << "it went somewhere";
  // The remainder brings the difference into -180 to 180, so a turn from 350 to 10 degrees counts
  // as 20 and not as -340.
  EXPECT_GT(std::remainder(EulerAngles(car.Rotation()).y - startYaw, 360.0f), 5) << "to the right";

  ASSERT_TRUE(Driver::Bear().IsInVehicle());
  driver.Click("Get out");
  driver.Wait(0.5f);
  EXPECT_FALSE(Driver::Bear().IsInVehicle());
  EXPECT_FALSE(FindObject("Vehicle controls"));
  EXPECT_TRUE(FindObject("Touch controls/Jump"));
}

// With a gamepad in hand and no buttons on the screen, X gets in, the triggers are the pedals, the
// stick steers and Y gets out.
TEST_F(VehicleControls, AGamepadsTriggersAndStickDriveTheBuggyAndYGetsOut) {
  SettingsManager::ToggleHideInputs(true);
  Window::Get().Post(PadConnectionEvent{PAD, true, "Honey Pad"});
  driver.Frames();
  // Hidden screen controls together with a connected gamepad give this mode.
  EXPECT_EQ(QELInput::GetCurrentInputMode(), QELInput::InputMode::ControllerOnly);
  WalkUpToTheBuggy();
  PadPress(PadControl::X);
  driver.Wait(0.8f);
  ASSERT_TRUE(Buggy().IsPlayerDrivingThisVehicle(&Driver::Bear()));
  // The controls for the vehicle still exist in this mode but are fully transparent.
  EXPECT_EQ(FindObject("Vehicle controls")->Require<CanvasGroup>().alpha, 0);

  Pad(PadControl::RightTrigger, 1);
  Pad(PadControl::LeftStickLeft, 0.6f);
  // The value of LeftStickLeft is a positive amount to the left, so 0.6 arrives as x = -0.6.
  EXPECT_EQ(QELInput::vehicleDir, Vec2(-0.6f, 1));
  driver.Wait(1.5f);
  EXPECT_GT(Buggy().GetCurrentSpeed(), 5);
  // Gas and brake share the y axis, so the right trigger and the stick go back to zero before the
  // left trigger is expected to give exactly -1.
  Pad(PadControl::RightTrigger, 0);
  Pad(PadControl::LeftStickLeft, 0);
  Pad(PadControl::LeftTrigger, 1);
  EXPECT_EQ(QELInput::vehicleDir, Vec2(0, -1));
  EXPECT_TRUE(Buggy().IsBraking());
  Pad(PadControl::LeftTrigger, 0);

  ASSERT_TRUE(Driver::Bear().IsInVehicle());
  PadPress(PadControl::Y);
  driver.Wait(0.3f);
  EXPECT_FALSE(Driver::Bear().IsInVehicle());
}

// On a keyboard, E gets in, W and S are the pedals, A and D steer and F gets out.
TEST_F(VehicleControls, TheKeysDriveTheBuggyAndFGetsOut) {
  // Posts raw keys and not named actions, so that the key bindings are tested as well.
  const auto key = [&](Key which, bool isDown) {
    Window::Get().Post(KeyEvent{which, isDown});
    driver.Frames(2);
  };
  WalkUpToTheBuggy();
  key(Key::E, true);
  key(Key::E, false);
  driver.Wait(0.8f);
  ASSERT_TRUE(Buggy().IsPlayerDrivingThisVehicle(&Driver::Bear()));
  key(Key::W, true);
  key(Key::D, true);
  EXPECT_EQ(QELInput::vehicleDir, Vec2(1, 1));
  driver.Wait(1.5f);
  EXPECT_GT(Buggy().GetCurrentSpeed(), 5);
  // W and D are let go before S and A go down, as each pair works on one axis.
  key(Key::W, false);
  key(Key::D, false);
  key(Key::S, true);
  key(Key::A, true);
  EXPECT_EQ(QELInput::vehicleDir, Vec2(-1, -1));
  key(Key::S, false);
  key(Key::A, false);
  ASSERT_TRUE(Driver::Bear().IsInVehicle());
  key(Key::F, true);
  key(Key::F, false);
  driver.Wait(0.3f);
  EXPECT_FALSE(Driver::Bear().IsInVehicle());
}

// The plane keeps the bear's own controls: the stick on the screen dives and turns, and the jump
// button lands.
TEST_F(VehicleControls, TheStickOnTheScreenFliesThePlaneAndTheJumpButtonLands) {
  const Object& plane = Plane().GetObject();
  // Approaches from behind the tail, first to 3 units and then on foot to 1.4.
  driver.Place(plane.Position() - plane.Forward() * 3.0f + VEC_UP * 0.3f);
  driver.Wait(0.3f);
  const Vec3 tail = plane.Position() - plane.Forward() * 1.4f;
  driver.Walk(tail.x, tail.z);
  driver.Click("Touch controls/Attack");
  driver.Wait(0.5f);
  ASSERT_TRUE(Plane().IsPlayerDrivingThisVehicle(&Driver::Bear()));
  EXPECT_FALSE(FindObject("Vehicle controls")) << "no pedals on a plane";

  driver.Touch("Stick");
  // The slide is in hundredths of the stick's range, so {30, 60} reads as (0.3, 0.6).
  driver.Slide("Stick", {30, 60});
  driver.Frames(2);
  const Vec2 stick = Driver::Bear().inputController.GetStickDirection();
  EXPECT_NEAR(stick.x, 0.3f, 0.01f);
  EXPECT_NEAR(stick.y, 0.6f, 0.01f);
  driver.Wait(1);
  const Vec3 angles = EulerAngles(Plane().Body().Rotation());
  // Pushing the stick up dives: a growing x angle lowers the nose, and it must stay short of
  // straight down.
  EXPECT_GT(angles.x, 20) << "nose down";
  EXPECT_LT(angles.x, 90);
  EXPECT_GT(Plane().GetSpeed(), 5);
  driver.Lift("Stick");
  ASSERT_TRUE(Driver::Bear().IsInVehicle());
  driver.Click("Touch controls/Jump");
  driver.Wait(0.1f);
  EXPECT_FALSE(Driver::Bear().IsInVehicle());
}

}  // namespace
}  // namespace Qel
