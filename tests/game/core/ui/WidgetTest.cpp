/*
 * Drives single widgets through the events a player would cause and checks what they show and
 * report. Show places a widget under a canvas named C, which is why paths begin with "C/". Tests
 * then press buttons directly or post window events, run frames so that these are handled, and
 * read the widget's text, value or position. KeypadTest adds a number pad with a listener on its
 * Validate key, so that the codes sent can be compared as well as those typed.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "game/core/ui/CharacterInputUI.h"
#include "game/core/ui/NumpadInput.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

class WidgetTest : public GameTest {
 protected:
  void Show(const std::string& children) {
    // Load adds to what is already there, so a test may load a cursor or a second canvas beside
    // this one.
    Load("[{name: C, Canvas: {}, children: [" + children + "]}]");
    Frames(2);
  }
};

TEST_F(WidgetTest, TheKeypadTakesExactlyItsCode) {
  Show("{name: Pad, use: ui/numpad}");
  At<Button>("C/Pad/Keys/1").Press();
  Window::Get().Post(TextEvent{"29"});
  Frames();
  // Just the first digit of "29" is taken, so the code is 12. The underscore marks the next place
  // and the dots those after it, five in all.
  EXPECT_EQ(At<Text>("C/Pad/Display/Code").GetText(), "<mspace=0.8em>12_··</mspace>");
  // Three of the four zeros fit; the last is dropped.
  for (int i = 0; i < 4; ++i) At<Button>("C/Pad/Keys/0").Press();
  EXPECT_EQ(At<NumpadInput>("C/Pad").GetInput(), "12000");
  EXPECT_TRUE(At<Button>("C/Pad/Keys/Validate").IsInteractable());
  At<Button>("C/Pad/Keys/Erase").Press();
  EXPECT_FALSE(At<Button>("C/Pad/Keys/Validate").IsInteractable());
}

// A keypad whose sent codes are collected, with helpers that type on a keyboard and press a
// gamepad.
class KeypadTest : public WidgetTest {
 protected:
  KeypadTest() {
    Load("[{use: ui/cursor}]");
    Show("{name: Pad, use: ui/numpad}");
    pad = &At<NumpadInput>("C/Pad");
    At<Button>("C/Pad/Keys/Validate").onClick.Subscribe(pad, [this] {
      sent.push_back(pad->GetInput());
    });
  }

  /// Posts what the platform does for a key: Backspace and Return also arrive as text.
  void Type(Key key, const std::string& text = "") {
    Window::Get().Post(KeyEvent{key, true});
    if (!text.empty()) Window::Get().Post(TextEvent{text});
    Window::Get().Post(KeyEvent{key, false});
    Frames();
  }

  void TypeDigits(const std::string& digits) {
    for (const char digit : digits) {
      // The sum relies on Digit1 to Digit9 following one another: '4' is Digit1 + 3. Zero is named
      // on its own, since this sum would give the value before Digit1.
      Type(digit == '0' ? Key::Digit0
                        : static_cast<Key>(static_cast<int>(Key::Digit1) + digit - '1'),
           std::string(1, digit));
    }
  }
  void PressOnPad(PadControl control) {
    // 1 is pressed and 0 released, with frames in between so that both are seen.
    Window::Get().Post(PadEvent{0, control, 1});
    Frames();
    Window::Get().Post(PadEvent{0, control, 0});
    Wait(0.5f);
  }

  NumpadInput* pad;
  std::vector<std::string> sent;
};

TEST_F(KeypadTest, TheKeyboardErasesAndSendsAndARefusedCodeGivesWayToTheNext) {
  TypeDigits("123");
  Type(Key::Return, "\n");
  EXPECT_TRUE(sent.empty()) << "not before the code is whole";
  // The key and its text arrive as two events, and together they must erase one digit, not two.
  Type(Key::Backspace, "\b");
  EXPECT_EQ(pad->GetInput(), "12") << "one key erases one digit";
  Type(Key::Delete);
  EXPECT_EQ(pad->GetInput(), "1");
  TypeDigits("2345");
  EXPECT_EQ(pad->GetInput(), "12345");

  // Return sends the code once, whichever key of the pad is selected.
  for (const char* key : {"1", "Erase", "Validate"}) {
    At<Button>(fmt::format("C/Pad/Keys/{}", key)).Select();
    Frames();
    Type(Key::Return, "\n");
    EXPECT_EQ(sent, std::vector<std::string>({"12345"})) << key;
    EXPECT_EQ(pad->GetInput(), "12345") << key;
    sent.clear();
  }

  // Marking selects the whole code, so the next digit replaces it and later ones are added as
  // usual.
  pad->SelectInput();
  Frames();
  EXPECT_TRUE(At("C/Pad/Display/Marked").IsActive());
  Type(Key::Return, "\n");
  EXPECT_EQ(sent, std::vector<std::string>({"12345"})) << "the marked code can be sent again";
  TypeDigits("9");
  EXPECT_EQ(pad->GetInput(), "9");
  EXPECT_FALSE(At("C/Pad/Display/Marked").IsActive());
  TypeDigits("8");
  EXPECT_EQ(pad->GetInput(), "98");
  pad->SelectInput();
  Type(Key::Backspace, "\b");
  EXPECT_EQ(pad->GetInput(), "") << "erasing a marked code erases all of it";
}

TEST_F(KeypadTest, TheReturnThatOpensThePadSendsNothing) {
  TypeDigits("12345");
  Load("[{name: D, Canvas: {}, children: [{name: Open, use: ui/button}]}]");
  Frames();
  At<Button>("D/Open").onClick.Subscribe(pad, [] { At("C/Pad").SetActive(true); });
  // The pad keeps its whole code while hidden, so it is ready to send as soon as it appears. The
  // Return that opens it is still being delivered then, its text included, and must not count.
  At("C/Pad").SetActive(false);
  At<Button>("D/Open").Select();
  Type(Key::Return, "\n");
  ASSERT_TRUE(At("C/Pad").IsActive());
  EXPECT_TRUE(sent.empty());
  Type(Key::Return, "\n");
  EXPECT_EQ(sent, std::vector<std::string>({"12345"}));
}

TEST_F(KeypadTest, AGamepadTurnsAWheelForEachDigit) {
  TypeDigits("407");
  Window::Get().Post(PadConnectionEvent{0, true, "Pad"});
  Frames(2);
  ASSERT_TRUE(pad->IsShowingWheels());
  EXPECT_FALSE(At("C/Pad/Keys").IsActive());
  // Places not yet typed become 0 on the wheels.
  EXPECT_EQ(pad->GetInput(), "40700") << "the digits that were typed stay";
  // Slot 4 is the middle one of a wheel and shows the chosen digit.
  EXPECT_EQ(At<Text>("C/Pad/Wheels/Digit 2/Slide/Wheel/Slot 4").GetText(), "0");

  At<Selectable>("C/Pad/Wheels/Digit 1").Select();
  PressOnPad(PadControl::DpadDown);
  EXPECT_EQ(pad->GetInput(), "30700") << "down turns back one digit";
  // Two steps right lead from the first wheel to the third, where 7 goes up through 8 and 9 to 0.
  PressOnPad(PadControl::DpadRight);
  PressOnPad(PadControl::DpadRight);
  PressOnPad(PadControl::DpadUp);
  PressOnPad(PadControl::DpadUp);
  PressOnPad(PadControl::DpadUp);
  EXPECT_EQ(pad->GetInput(), "30000") << "9 wraps round to 0";
  EXPECT_TRUE(At<Selectable>("C/Pad/Wheels/Digit 3").IsSelected()) << "up and down stay on it";
  // Two of these steps reach the fifth wheel and the other two change nothing.
  for (int i = 0; i < 4; ++i) PressOnPad(PadControl::DpadRight);
  EXPECT_TRUE(At<Selectable>("C/Pad/Wheels/Digit 5").IsSelected()) << "and right stops at the last";
  EXPECT_TRUE(sent.empty());
  PressOnPad(PadControl::A);
  EXPECT_EQ(sent, std::vector<std::string>({"30000"}));

  // Keys typed beside a gamepad fill the wheels from the selected one on.
  At<Selectable>("C/Pad/Wheels/Digit 4").Select();
  // Each digit moves the selection on: 1 goes to the fourth wheel and 2 to the fifth.
  TypeDigits("12");
  EXPECT_EQ(pad->GetInput(), "30012");

  Window::Get().Post(PadConnectionEvent{0, false, "Pad"});
  Frames(2);
  EXPECT_FALSE(pad->IsShowingWheels());
  EXPECT_EQ(pad->GetInput(), "30012");
}

TEST_F(WidgetTest, GridsFitTheirRoom) {
  const auto grid = [](const char* name, const char* fitter, int columns, int count,
                       int height = 165) {
    // Each entry ends in a comma, so they can be joined as they are; YAML allows one after the
    // last item.
    return fmt::format(
        "{{name: {}, {}: {{}}, UIRect: {{size: [420, {}]}}, GridLayout: {{cell: 100, spacing: 10, "
        "columns: {}}}, "
        "children: [{{UIRect: {{}}, repeat: {{count: {}, step: 0}}}}]}},",
        name, fitter, height, columns, count);
  };
  // A lone row or column has no gaps on that axis, however little room it has there.
  Show(grid("Shrunk", "AutoGridLayoutSize", 3, 7) + grid("Free", "AutoGridLayoutSize", 0, 7) +
       grid("Row", "AutoGridLayoutSpacing", 3, 3, 80) +
       grid("Single", "AutoGridLayoutSpacing", 1, 1, 80));
  // Seven items in three columns make three rows. Three cells of 100 fit the width of 420 but not
  // the height of 165, and the cells stay square when they shrink. With 0 columns they keep their
  // size.
  EXPECT_EQ(At<GridLayout>("C/Shrunk").CellSize(), Vec2(50));
  EXPECT_EQ(At<GridLayout>("C/Free").CellSize(), Vec2(100));
  // Three cells leave 120 of the 420 free, shared by two gaps of 60. The height of 80 is less than
  // one cell, but a single row has no gap to work out from it.
  EXPECT_EQ(At<GridLayout>("C/Row").Spacing(), Vec2(60));
  EXPECT_EQ(At<GridLayout>("C/Single").Spacing(), Vec2(10));
}

TEST_F(WidgetTest, AListFollowsTheSelection) {
  Show(
      R"({name: L, use: ui/scroll_list, with: {items: [{name: "B{n}", use: ui/button, repeat: {count: 30, step: 0}}]}})");
  const auto heightAfterSelecting = [&](const std::string& name) {
    Button& button = At<Button>("C/L/Viewport/Content/" + name);
    button.Select();
    Wait(0.3f);
    // The height is given as a share of the 720 pixels of the screen, so the numbers below read as
    // places on it.
    return button.GetObject().Position().y / 720;
  };
  EXPECT_NEAR(heightAfterSelecting("B20"), 0.4f, 0.001f);
  // One button higher is 0.108 further up, about 78 pixels, and B19 still lies between the 0.4 and
  // 0.8 where the list stops.
  EXPECT_NEAR(heightAfterSelecting("B19"), 0.508f, 0.001f) << "well in view, so nothing moves";
  EXPECT_NEAR(heightAfterSelecting("B12"), 0.8f, 0.001f);

  // B18 is six buttons below B12, at about 0.15. Selected with a key it would scroll into view,
  // but under a finger that would pull it away from the touch.
  const Vec3 low = At("C/L/Viewport/Content/B18").Position();
  Window::Get().Post(TouchEvent{0, PointerPhase::Down, low});
  Wait(0.3f);
  EXPECT_TRUE(At<Button>("C/L/Viewport/Content/B18").IsSelected());
  EXPECT_TRUE(Near(At("C/L/Viewport/Content/B18").Position(), low)) << "it stays under the finger";
}

TEST_F(WidgetTest, AHeldDirectionSpeedsASliderUp) {
  Show(
      "{name: S, use: ui/slider, Slider: {maxValue: 100, wholeNumbers: true}, SliderMoveHelper: "
      "{}}");
  const auto move = [] {
    for (auto* listener : At("C/S").GetAll<ISelectionListener>())
      listener->OnMove(NavDirection::Right);
    return At<Slider>("C/S").Value();
  };
  // The steps are 1, 1, 2 and 3. After the pause the next is 1 again, from 7 to 8.
  for (const float expected : {1, 2, 4, 7}) EXPECT_EQ(move(), expected);
  Wait(0.3f);
  EXPECT_EQ(move(), 8);
}

// The knob must cross the middle of the switch at time scale 0, so its slide cannot depend on game
// time.
TEST_F(WidgetTest, TheSwitchSlidesOverWhilePaused) {
  Show("{name: T, use: ui/toggle}");
  Time::SetScale(0);
  EXPECT_LT(At("C/T/Switch/Knob").LocalPosition().x,
            At<UIRect>("C/T/Switch").LocalRect().Center().x);
  At<Toggle>("C/T").SetOn(true);
  Wait(0.3f);
  EXPECT_GT(At("C/T/Switch/Knob").LocalPosition().x,
            At<UIRect>("C/T/Switch").LocalRect().Center().x);
}

TEST_F(WidgetTest, TheWheelWrapsAndSnaps) {
  Show("{name: W, use: ui/character_wheel}");
  auto& wheel = At<CharacterInputUI>("C/W");
  wheel.OnDownButtonPressed();
  Wait(1);
  // The wheel starts at A, so one step down wraps to Z and leaves A in the slot after the middle.
  EXPECT_EQ(wheel.GetCurrentChar(), 'Z');
  EXPECT_EQ(At<Text>("C/W/Slide/Wheel/Slot 5").GetText(), "A");

  // 120 pixels are 70 degrees.
  const std::pair<PointerPhase, float> swipe[] = {{PointerPhase::Down, 400},
                                                  {PointerPhase::Move, 399},
                                                  {PointerPhase::Move, 279},
                                                  {PointerPhase::Up, 279}};
  // The long move from 399 to 279 carries the wheel two letters on, from Z past A to B. After the
  // finger lifts, slot 4 has to settle in the centre of the screen.
  for (const auto& [phase, y] : swipe) Window::Get().Post(TouchEvent{0, phase, {640, y}});
  Wait(1);
  EXPECT_EQ(CharacterInputUI::CombineInputsToString({wheel, wheel}), "BB");
  EXPECT_TRUE(Near(At("C/W/Slide/Wheel/Slot 4").Position(), {640, 360, 0}, 0.5f));
}

TEST_F(WidgetTest, AVideoLoopsBehindItsStill) {
  Show(R"({name: V, Image: {}, VideoPlayer: {frames: [ui/icons/up, ui/icons/down], frameRate: 10},
           ForceVideoLoop: Still, children: [{name: Still}]})");
  EXPECT_FALSE(At("C/V/Still").IsActive());
  const auto first = At<Image>("C/V").texture;
  // At 10 frames a second each picture lasts 0.1 seconds, so two of them are back at the first
  // after 0.2.
  Wait(0.1f);
  EXPECT_NE(At<Image>("C/V").texture, first);
  Wait(0.1f);
  EXPECT_EQ(At<Image>("C/V").texture, first);
}

}  // namespace
}  // namespace Qel
