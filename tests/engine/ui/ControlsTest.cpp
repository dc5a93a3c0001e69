/*
 * Drives buttons, toggles, sliders and a scrolling list with the events a platform window would
 * send, then checks what was clicked, selected or changed. One scene, built by the fixture, serves
 * all the tests, and button clicks gather as names in a string, so both their order and their
 * number can be compared. Each posted event is followed by frames, so it is dealt with before the
 * next one arrives.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

class ControlsTest : public WorldTest {
 protected:
  ControlsTest() {
    Load(R"(
      - name: C
        Canvas: {}
        CanvasGroup: {}
        children:
          - {name: A, UIRect: {at: [-300, 200], size: 80}, Image: {}, Button: {}}
          - {name: B, UIRect: {at: [-100, 200], size: 80}, Image: {}, Toggle: {}}
          - {name: S, UIRect: {at: [-200, 0], size: [200, 40]}, Image: {}, Slider: {maxValue: 10, wholeNumbers: true}}
          - name: View
            UIRect: {at: [400, 0], size: 200}
            Image: {}
            ClipRect: {}
            ScrollView: Content
            children:
              - name: Content
                UIRect: {anchor: stretch-top, size: [0, 500]}
                children:
                  - {name: Near, UIRect: {anchor: top, at: [0, -100], size: 80}, Image: {}, Button: {}}
                  - {name: Far, UIRect: {anchor: top, at: [0, -300], size: 80}, Image: {}, Button: {}})");
    // Covers A, Near and Far; the toggle and the slider are not buttons and add nothing to the
    // string.
    for (Button* button : FindAll<Button>()) {
      button->onClick.Subscribe(button, [this, button] { clicks += button->GetObject().Name(); });
    }
    Frames();
  }

  static Vec2 Center(std::string_view path) { return At<UIRect>(path).WorldCenter(); }
  static std::string Selected() {
    return EventSystem::Selected() ? EventSystem::Selected()->Name() : "";
  }

  void Post(const PlatformEvent& event) {
    Window::Get().Post(event);
    Frames();
  }
  void Swipe(Vec2 from, Vec2 to) {
    Post(TouchEvent{0, PointerPhase::Down, from});
    Post(TouchEvent{0, PointerPhase::Move, to});
    Post(TouchEvent{0, PointerPhase::Up, to});
  }
  // The finger slips by 2 on each axis before it lifts, so a tap must survive a small movement
  // without turning into a drag.
  void Tap(std::string_view path) { Swipe(Center(path), Center(path) + 2.0f); }
  void Type(Key key) {
    Post(KeyEvent{key, true});
    Post(KeyEvent{key, false});
  }

  std::string clicks;
};

TEST_F(ControlsTest, EveryDeviceWorksAButton) {
  Tap("C/A");
  Post(MouseMoveEvent{Center("C/A"), {}});
  Post(MouseButtonEvent{MouseButton::Left, true});
  Post(MouseButtonEvent{MouseButton::Left, false});
  // The test never selects A by a call, so the key and the pad must reach it through the selection
  // as the events above left it.
  Type(Key::Return);
  Post(PadEvent{0, PadControl::A, 1});
  EXPECT_EQ(clicks, "AAAA");
}

TEST_F(ControlsTest, WhatCannotBeReachedOrUsedIsNotClicked) {
  // Pressed on one control and released on another, so neither may react; the toggle is checked at
  // the end.
  Swipe(Center("C/A"), Center("C/B"));
  // Far lies beyond the 200 that the view shows of its content, so it is clipped away where the
  // tap lands.
  Tap("C/View/Content/Far");
  Post(TouchEvent{0, PointerPhase::Down, Center("C/A")});
  Post(TouchEvent{0, PointerPhase::Cancel, Center("C/A")});

  At<CanvasGroup>("C").interactable = false;
  Tap("C/A");
  Type(Key::Return);
  // Each obstacle is removed again before the next, so that no case passes because of an earlier
  // one.
  At<CanvasGroup>("C").interactable = true;

  At("C/A").SetLocalScale(VEC_ZERO);
  Tap("C/A");
  At("C/A").SetLocalScale(VEC_ONE);

  // An image with no alpha still takes the tap from what lies under it. It comes last because the
  // cover stays in place.
  Load("[{name: Cover, Canvas: 1, Image: {color: [0, 0, 0, 0]}}]");
  Tap("C/A");
  EXPECT_EQ(clicks, "");
  EXPECT_FALSE(At<Toggle>("C/B").IsOn());
}

TEST_F(ControlsTest, EachFingerKeepsWhatItPressed) {
  Post(TouchEvent{0, PointerPhase::Down, Center("C/S")});
  Post(TouchEvent{1, PointerPhase::Down, Center("C/A")});
  Post(TouchEvent{0, PointerPhase::Move, Center("C/S") + Vec2(60, 300)});
  Post(TouchEvent{1, PointerPhase::Up, Center("C/A")});
  // Finger 0 went 60 right of the middle of a slider 200 wide: 160 / 200 of 10 is 8. Being 300
  // above it by then does not end the drag.
  EXPECT_EQ(At<Slider>("C/S").Value(), 8);
  EXPECT_EQ(clicks, "A");
}

TEST_F(ControlsTest, AListTakesADragFromItsButtonsAndStopsAtItsEnd) {
  // Taken before the list moves, since the button's centre moves with it.
  const Vec2 start = Center("C/View/Content/Near");
  Tap("C/View/Content/Near");
  EXPECT_EQ(clicks, "Near");
  Swipe(start, start + Vec2(0, 60));
  EXPECT_EQ(clicks, "Near");
  Wait(2);
  // The finger itself moved only 60; the rest is the list running on after release.
  EXPECT_GT(At<UIRect>("C/View/Content").AnchoredPosition().y, 70) << "it was flung";
  Post(WheelEvent{-20});
  // The content is 500 high in a view of 200, so 300 is as far as it goes.
  EXPECT_FLOAT_EQ(At<UIRect>("C/View/Content").AnchoredPosition().y, 300);
}

TEST_F(ControlsTest, TheSelectionMovesByPlaceOrByLinkAndRepeats) {
  At<Button>("C/A").Select();
  Type(Key::Right);
  EXPECT_EQ(Selected(), "B");
  Type(Key::Up);
  // Nothing lies above B, so the selection stays. The link set next wins over place: the slider is
  // below B, yet Up leads to it.
  EXPECT_EQ(Selected(), "B");
  At<Toggle>("C/B").SetLink(NavDirection::Up, &At<Slider>("C/S"));
  Type(Key::Up);
  EXPECT_EQ(Selected(), "S");

  Post(KeyEvent{Key::Right, true});
  Wait(0.3f);
  // On a slider, Right changes the value instead of moving the selection. The press gives one step
  // at once, and repeats have not begun after 0.3 seconds.
  EXPECT_EQ(At<Slider>("C/S").Value(), 1);
  Wait(0.5f);
  EXPECT_GT(At<Slider>("C/S").Value(), 3);

  At("C/S").SetActive(false);
  Frames();
  EXPECT_EQ(Selected(), "");
}

TEST_F(ControlsTest, AKeyHeldFromBeforeASelectionWaitsToBeLetGo) {
  // As a bear walks into a menu: its first control is picked while the key is still down.
  Post(KeyEvent{Key::Right, true});
  Wait(1);
  At<Button>("C/A").Select();
  // Long enough for repeats, yet the held key must not move a selection made after it went down.
  Wait(1);
  EXPECT_EQ(Selected(), "A");
  Post(KeyEvent{Key::Up, true});
  Post(KeyEvent{Key::Right, false});
  Post(KeyEvent{Key::Up, false});
  EXPECT_EQ(Selected(), "A") << "another way moves at once, and there is none up";
  Type(Key::Right);
  EXPECT_EQ(Selected(), "B");

  // Moves chosen by the held key itself go on repeating.
  Post(KeyEvent{Key::Left, true});
  EXPECT_EQ(Selected(), "A");
  At<Button>("C/A").SetLink(NavDirection::Left, &At<Toggle>("C/B"));
  At<Toggle>("C/B").SetLink(NavDirection::Left, &At<Button>("C/A"));
  // The two links form a loop, so each repeat has somewhere to go; by now the selection has gone
  // back to B.
  Wait(0.45f);
  EXPECT_EQ(Selected(), "B");
}

TEST_F(ControlsTest, CodeRaisesChangesEvenWhileInactive) {
  At("C").SetActive(false);
  auto& slider = At<Slider>("C/S");
  auto& toggle = At<Toggle>("C/B");
  std::vector<float> heard;
  slider.onValueChanged.Subscribe(&slider, [&](float value) { heard.push_back(value); });
  toggle.onValueChanged.Subscribe(&toggle, [&](bool on) { heard.push_back(on); });
  for (const float value : {3.2f, 3.0f, 99.0f}) slider.SetValue(value);
  for (const bool on : {false, true, true}) toggle.SetOn(on);
  // 3.2 is rounded to 3, so the 3.0 after it changes nothing, and 99 is held to the maximum of 10.
  // The toggle starts off, so only its first true is heard, as 1.
  EXPECT_EQ(heard, (std::vector<float>{3, 10, 1}));
}

}  // namespace
}  // namespace Qel
