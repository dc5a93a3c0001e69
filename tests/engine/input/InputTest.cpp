/*
 * Posts platform events to the window, runs a frame and reads the actions that result. The tests
 * follow an action through its edges and its held state, across keyboard, gamepad, mouse, touch
 * and virtual buttons, and through loss of focus and rebinding. Order matters throughout: events
 * in one Send meet the same frame, and pressed and released describe that last frame. The
 * rebinding tests also read back the stored bindings.
 */
#include "engine/content/Content.h"
#include "engine/input/Input.h"
#include "engine/platform/Devices.h"
#include "engine/platform/Storage.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

class InputTest : public WorldTest {
 protected:
  // Posts all events before running the frame, so a press and its release in one call fall within
  // one frame.
  void Send(std::initializer_list<PlatformEvent> events) {
    for (const PlatformEvent& event : events) Window::Get().Post(event);
    Frames();
  }
  // Gives the index of a binding row, or the number of rows when the name is not found. Row names
  // are written in small letters here, unlike the action names.
  static int Row(std::string_view name) {
    const auto& rows = Input::GetBindings().Rows();
    return static_cast<int>(std::ranges::find(rows, name, &Binding::name) - rows.begin());
  }
  // The action must have a keyboard control, since the result is dereferenced unchecked.
  static std::string KeyFor(std::string_view action) {
    return Input::BoundControl(action, InputDevice::Keyboard)->Name();
  }
};

TEST_F(InputTest, AnActionIsHeldWhileAnyOfItsControlsIs) {
  Send({KeyEvent{Key::Space, true}});
  EXPECT_TRUE(Input::WasPressed("Jump") && Input::IsHeld("Jump"));
  Send({PadEvent{0, PadControl::A, 1}, KeyEvent{Key::Space, false}});
  EXPECT_TRUE(Input::IsHeld("Jump"));
  // Space goes up in the frame in which A goes down, so the action as a whole neither starts nor
  // ends.
  EXPECT_FALSE(Input::WasPressed("Jump") || Input::WasReleased("Jump"));
  Send({PadEvent{0, PadControl::A, 0}});
  EXPECT_TRUE(Input::WasReleased("Jump"));
  EXPECT_THROW(Input::IsHeld("Fly"), std::invalid_argument);
}

// Names are remembered by where they lie, and a buffer that is written over names another action.
TEST_F(InputTest, ANameAskedForInAReusedBufferFindsWhatItNowSays) {
  Send({KeyEvent{Key::Space, true}});
  // Each word written here has four letters, so address and length stay the same and only the
  // contents tell the names apart.
  std::array<char, 4> buffer{'J', 'u', 'm', 'p'};
  const std::string_view name(buffer.data(), buffer.size());
  EXPECT_TRUE(Input::IsHeld(name));
  std::ranges::copy(std::string_view("Vote"), buffer.begin());
  EXPECT_FALSE(Input::IsHeld(name));
  std::ranges::copy(std::string_view("Fly!"), buffer.begin());
  EXPECT_THROW(Input::IsHeld(name), std::invalid_argument);
  std::ranges::copy(std::string_view("Jump"), buffer.begin());
  EXPECT_TRUE(Input::IsHeld(name));

  // Named once, as code that reads an action every frame does.
  static const InputAction JUMP("Jump"), VOTE("Vote"), FLY("Fly");
  EXPECT_TRUE(Input::IsHeld(JUMP) && Input::WasPressed(JUMP));
  EXPECT_FALSE(Input::IsHeld(VOTE));
  EXPECT_EQ(InputAction("Jump").Name(), "Jump");
  // Making an InputAction with an unknown name is allowed; the error comes when it is asked about.
  EXPECT_THROW(Input::IsHeld(FLY), std::invalid_argument);
}

TEST_F(InputTest, ATapWithinOneFrameIsNotLost) {
  // The virtual button acts on Attack. Both calls come before the frame, as the two key events do
  // for Jump.
  Input::SetVirtualButton(1, true);
  Input::SetVirtualButton(1, false);
  Send({KeyEvent{Key::Space, true}, KeyEvent{Key::Space, false}});
  for (const char* action : {"Jump", "Attack"}) {
    EXPECT_TRUE(Input::WasPressed(action) && Input::WasReleased(action)) << action;
    EXPECT_FALSE(Input::IsHeld(action)) << action;
  }
}

TEST_F(InputTest, AKeyLeavesTheActionsItIsNotBoundToAsTheyStand) {
  Send({KeyEvent{Key::W, true}});
  // W stays down from the frame before. Had the other keys made its actions be worked out as new,
  // they would show an edge.
  Send({KeyEvent{Key::Space, true}, KeyEvent{Key::Space, false}, KeyEvent{Key::Z, true}});
  EXPECT_TRUE(Input::WasPressed("Jump") && Input::WasReleased("Jump"));
  for (const char* action : {"MoveY", "UIVertical"}) {
    EXPECT_TRUE(Input::IsHeld(action)) << action;
    EXPECT_FALSE(Input::WasPressed(action) || Input::WasReleased(action)) << action;
  }
  // A rebind mutes everything, and the frame lets go of what it held though no bound key moved.
  Input::BeginRebind(Row("jump"), InputDevice::Keyboard);
  // A mouse move stands in for a frame in which no key changes, so the release must come from the
  // muting alone.
  Send({MouseMoveEvent{{0, 0}, {40, 0}}});
  EXPECT_TRUE(Input::WasReleased("MoveY") && !Input::IsHeld("MoveY"));
}

TEST_F(InputTest, KeysEaseAnAxisAndSticksDoNot) {
  Send({KeyEvent{Key::A, true}, PadEvent{0, PadControl::LeftStickUp, 0.3f}});
  EXPECT_EQ(Input::RawAxis("MoveX"), -1);
  // After one frame the key has brought the eased value only part of the way to -1, while the
  // stick's 0.3 arrives unchanged.
  EXPECT_NEAR(Input::Axis("MoveX"), -0.16f, 0.01f);
  EXPECT_EQ(Input::Axis("MoveY"), 0.3f);
  Send({KeyEvent{Key::D, true}});
  // A and D are both down and cancel out.
  EXPECT_EQ(Input::RawAxis("MoveX"), 0);

  EXPECT_EQ(WithoutDeadZone({0.1f, 0.1f}), Vec2(0, 0));
  const Vec2 nearlyUp = WithoutDeadZone({0.1f, 1});
  // The dead zone goes by the length of the stick's vector, not by each axis. The small x of 0.1
  // survives beside a large y, and the direction is kept.
  EXPECT_NEAR(nearlyUp.x / nearlyUp.y, 0.1f, 1e-4f);
}

TEST_F(InputTest, LosingTheFocusOrAGamepadReleasesWhatWasHeld) {
  Send({PadConnectionEvent{3, true, "Pad"}, PadEvent{3, PadControl::A, 1}, KeyEvent{Key::W, true},
        TouchEvent{7, PointerPhase::Down, {5, 5}}});
  ASSERT_EQ(Input::Gamepads().size(), 1);
  Send({PadConnectionEvent{3, false, ""}});
  EXPECT_TRUE(Input::Gamepads().empty() && Input::WasReleased("Jump"));
  // Losing the gamepad lets go of its own controls and leaves the W key held.
  EXPECT_EQ(Input::RawAxis("MoveY"), 1);

  Send({FocusEvent{false}, TouchEvent{7, PointerPhase::Up, {5, 5}}});
  EXPECT_EQ(Input::RawAxis("MoveY"), 0);
  // Losing the focus has already cancelled the touch, so the Up that follows adds no second event.
  ASSERT_EQ(Input::PointerEvents().size(), 1);
  EXPECT_EQ(Input::PointerEvents()[0].phase, PointerPhase::Cancel);
}

TEST_F(InputTest, TheMouseIsEitherAPointerOrAController) {
  Send({MouseMoveEvent{{40, 30}, {9, 0}}, MouseButtonEvent{MouseButton::Left, true}});
  EXPECT_EQ(Input::PointerEvents().back().phase, PointerPhase::Down);
  EXPECT_EQ(Input::PointerEvents().back().position, Vec2(40, 30));
  EXPECT_FALSE(Input::IsHeld("Attack") || Input::Axis("CameraX") != 0);

  Input::CaptureMouse(true);
  Send({MouseMoveEvent{{76, 30}, {36, 0}}});
  // The button is still down from before the capture, and it must be let go and pressed again to
  // count.
  EXPECT_FALSE(Input::IsHeld("Attack")) << "the click belonged to the menu";
  // The movement of 36 reads as 2 on the axis, and a frame without movement reads as 0 again.
  EXPECT_NEAR(Input::Axis("CameraX"), 2, 1e-3f);
  Send({MouseButtonEvent{MouseButton::Left, false}, MouseButtonEvent{MouseButton::Left, true}});
  EXPECT_TRUE(Input::WasPressed("Attack") && Input::PointerEvents().empty());
  EXPECT_EQ(Input::Axis("CameraX"), 0);
}

// A click on a window in the back, such as on its close button, brings it to the front and lands in
// the game; with the mouse captured it must not throw a punch.
TEST_F(InputTest, TheClickThatBringsTheWindowToTheFrontDoesNothing) {
  Input::CaptureMouse(true);
  Send({FocusEvent{false}});
  // Focus and click arrive in one frame, the way a click on a window in the back does.
  Send({FocusEvent{true}, MouseButtonEvent{MouseButton::Left, true}});
  EXPECT_FALSE(Input::WasPressed("Attack") || Input::IsHeld("Attack"));
  Send({MouseButtonEvent{MouseButton::Left, false}});
  // Clicks are ignored for a short while after the focus returns, so the next one is sent after
  // the wait.
  Wait(0.3f);
  Send({MouseButtonEvent{MouseButton::Left, true}});
  EXPECT_TRUE(Input::WasPressed("Attack"));
}

TEST_F(InputTest, RebindingSwapsWithAClashAndIsKeptUntilReset) {
  Input::BeginRebind(Row("jump"), InputDevice::Keyboard);
  // The rebind listens to the keyboard, so neither the gamepad nor the mouse ends it.
  Send({PadEvent{0, PadControl::B, 1}, MouseMoveEvent{{0, 0}, {90, 0}}});
  EXPECT_TRUE(Input::IsRebinding());
  Send({KeyEvent{Key::W, true}});
  // The press that chose the key must not also make the player jump.
  EXPECT_FALSE(Input::IsRebinding() || Input::IsHeld("Jump") || Input::IsHeld("UICancel"));
  // Jump took W from MoveY, which gets Space in exchange.
  EXPECT_EQ(KeyFor("MoveY"), "Space");
  EXPECT_EQ(KeyFor("VehicleGas"), "W") << "it shares no situation with jumping";
  Send({KeyEvent{Key::W, false}, KeyEvent{Key::W, true}});
  EXPECT_TRUE(Input::WasPressed("Jump"));

  // Builds new bindings from the file each time, so it shows what was stored and not what the
  // running game holds in memory.
  const auto storedJump = [] {
    return Bindings(Content::Yaml("input.yaml")).Rows()[Row("jump")].On(InputDevice::Keyboard);
  };
  EXPECT_EQ(storedJump(), std::vector<Control>{Key::W});
  Input::GetBindings().ResetToDefaults();
  EXPECT_EQ(KeyFor("Jump"), "Space");
  EXPECT_EQ(storedJump(), std::vector<Control>{Key::Space});
  // A stored name that fits no key is passed over in favor of the default.
  Preferences::SetText("binding_keyboard_jump", "No such key");
  EXPECT_EQ(storedJump(), std::vector<Control>{Key::Space});
}

TEST_F(InputTest, EscapeOrWaitingGivesUpARebind) {
  Input::BeginRebind(Row("jump"), InputDevice::Keyboard);
  Send({KeyEvent{Key::Escape, true}});
  // The Escape that ends the rebind must not reach the menu as a cancel.
  EXPECT_FALSE(Input::IsRebinding() || Input::WasPressed("UICancel"));
  Input::BeginRebind(Row("jump"), InputDevice::Gamepad);
  // Nothing is pressed on the gamepad, and six seconds are enough for the rebind to give up.
  Wait(6);
  EXPECT_FALSE(Input::IsRebinding());
  EXPECT_EQ(KeyFor("Jump"), "Space");
}

}  // namespace
}  // namespace Qel
