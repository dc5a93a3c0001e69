/*
 * Checks how windows open, close and pass the selection between them, and how the screen for
 * remapping controls behaves. The fixture loads two closed windows, a dialog among them, and a
 * blank one under canvas C, beside the cursor and the remapping screen. Show opens a window and
 * waits until it takes input; Type then sends keys, and Selected names the button that has the
 * focus.
 */
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ControlMapper.h"
#include "game/core/ui/UINavManager.h"
#include "game/core/ui/UIWindow.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

class WindowTest : public GameTest {
 protected:
  WindowTest() {
    Load(R"(
      - {name: Hub, QELInput: {}}
      - {use: ui/cursor}
      - {name: Mapper, use: ui/control_mapper}
      - name: C
        Canvas: {}
        children:
          - {name: A, use: ui/window, active: false}
          - {name: B, use: ui/dialog, active: false, UIWindow: {defaultButton: ./Yes}}
          - {name: Note, use: ui/blank_window, active: false})");
    Frames();
  }

  static std::string Selected() {
    return EventSystem::Selected() ? EventSystem::Selected()->Path() : "";
  }
  void Show(std::string_view path) {
    At<UIWindow>(path).ShowWindow(true);
    // A window takes no input while it opens, so the wait must outlast that animation.
    Wait(0.4f);
  }
  void Type(Key key) {
    // Press and release fall in separate frames, so each is seen by itself.
    for (const bool isDown : {true, false}) {
      Window::Get().Post(KeyEvent{key, isDown});
      Frames();
    }
  }
};

TEST_F(WindowTest, CancelClosesOneWindowAtATimeEvenWhilePaused) {
  Time::SetScale(0);
  Show("C/A");
  // Opened without Show, to look at the dialog before its animation is over.
  At<UIWindow>("C/B").ShowWindow(true);
  EXPECT_FALSE(At<Button>("C/B/No").IsInteractable()) << "not while it opens";
  Wait(0.4f);
  EXPECT_EQ(Selected(), "C/B/Yes");
  Type(Key::Up);
  EXPECT_EQ(Selected(), "C/B/Yes") << "the selection stays in its window";

  Type(Key::Escape);
  Wait(0.6f);
  EXPECT_FALSE(At("C/B").IsActive());
  // With the dialog gone, the selection returns to the window below, and the cursor goes to a
  // corner of the selected button.
  EXPECT_EQ(Selected(), "C/A/Close");
  EXPECT_TRUE(Near(At("cursor/Cursor Canvas/Cursor").Position(),
                   At<UIRect>("C/A/Close").WorldCorners()[3], 1));

  Type(Key::Escape);
  EXPECT_FALSE(At("C/A").IsActive());
  EXPECT_FALSE(QelBehaviour::navManager->IsCursorVisible());
}

TEST_F(WindowTest, AnUnusableDefaultButtonGivesWayToCancel) {
  At<Button>("C/B/Yes").SetInteractable(false);
  Show("C/B");
  EXPECT_EQ(Selected(), "C/B/No");
}

TEST_F(WindowTest, AWindowWithoutADefaultButtonWorksAgainAfterShrinkingAway) {
  UIWindow& note = At<UIWindow>("C/Note");
  // Input is switched at once but the window stays active until it has shrunk. The third round
  // shows that its scale returns from the shrunken state.
  for (const bool show : {true, false, true}) {
    note.ShowWindowAnimated(show);
    EXPECT_EQ(note.GetCanvasGroup().interactable, show);
    Wait(0.4f);
    EXPECT_EQ(note.GetObject().IsActive(), show);
  }
  EXPECT_TRUE(Near(note.GetObject().LocalScale(), VEC_ONE));
  EXPECT_EQ(Selected(), "");
}

TEST_F(WindowTest, GoingBackToNoSelectionSelectsNone) {
  Show("C/A");
  // Nothing was selected before A opened, so there is no earlier button to go back to.
  QelBehaviour::navManager->GoBackToPreviousSelection();
  Frames();
  EXPECT_EQ(Selected(), "");
  EXPECT_TRUE(WasLogged("Going back to previous selection: "));
}

TEST_F(WindowTest, PressesAreDebounced) {
  Frames(3);
  EXPECT_FALSE(UINavManager::PreventMultipleButtonPress());
  Frames(2);
  // Two frames after an accepted press another is refused, and three frames after it one is
  // accepted again. A refused press therefore does not start the wait anew.
  EXPECT_TRUE(UINavManager::PreventMultipleButtonPress());
  Frames();
  EXPECT_FALSE(UINavManager::PreventMultipleButtonPress());
}

TEST_F(WindowTest, TheRemappingScreenRebindsResetsAndCloses) {
  ControlMapper& mapper = At<ControlMapper>("Mapper");
  int closings = 0;
  mapper.onClosed.Subscribe(&mapper, [&] { ++closings; });
  mapper.Open();
  Wait(0.4f);
  // Draws a frame, so that the draw calls counted next are those of the open screen.
  Graphics::Capture(Window::Size());
  EXPECT_LT(Graphics::Statistics().drawCalls, 20);

  const std::string jump = "Mapper/Window/scroll_list/Viewport/Content/jump/Keyboard";
  At<Button>(jump).Select();
  Type(Key::Return);
  EXPECT_TRUE(At("Mapper/Prompt").IsActive());
  Type(Key::Escape);
  EXPECT_TRUE(mapper.IsOpen()) << "Escape only gave up the change";

  // The same button is still selected, so Return opens the prompt again, and this time G is taken
  // as the new key.
  Type(Key::Return);
  Type(Key::G);
  EXPECT_EQ(At<Text>(jump + "/Label").GetText(), "G");
  EXPECT_EQ(Input::BoundControl("Jump", InputDevice::Keyboard), Control(Key::G));
  At<Button>("Mapper/Window/Reset").Press();
  EXPECT_EQ(At<Text>(jump + "/Label").GetText(), "Space");

  Type(Key::Escape);
  EXPECT_FALSE(mapper.IsOpen());
  EXPECT_EQ(closings, 1);
}

}  // namespace
}  // namespace Qel
