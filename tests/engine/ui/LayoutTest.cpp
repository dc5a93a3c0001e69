/*
 * Checks where rectangles, nested canvases and layout components end up. Each test loads a small
 * YAML tree, looks its objects up by path, changes some of them and compares positions or sizes
 * with numbers worked out by hand. Stacks, grids and fitters are given a frame before they are
 * read, whereas an anchored position follows a resize at once and Rebuild() lays out without a
 * frame.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

/// A window twice as large as the reference and wider, so the canvas is 1600 x 720 units.
class LayoutTest : public WorldTest {
 protected:
  LayoutTest() : WorldTest({.window = {.size = {3200, 1440}}}) {}

  /// Left, bottom, right and top on the canvas.
  static Vec4 Box(std::string_view path) {
    // Corner 0 is the bottom left and corner 2 the top right. The window has two pixels to a
    // canvas unit, so halving gives canvas units, and rounding lets the tests compare exactly.
    const auto corners = At<UIRect>(path).WorldCorners();
    return glm::round(Vec4(Vec2(corners[0]), Vec2(corners[2])) / 2.0f);
  }
};

TEST_F(LayoutTest, AnchorsPlaceRectangles) {
  Load(R"(
    - name: C
      Canvas: {}
      children:
        - {name: Corner, UIRect: {anchor: top-left, at: [20, -20], size: [200, 60]}}
        - {name: Inset, UIRect: {anchor: bottom-right, margin: 10, size: 100}}
        - {name: Half, UIRect: [0.5, 0, 1, 1], children: [{name: Filler, Image: {}}]}
        - {name: Bar, UIRect: {anchor: stretch-top, size: [0, 50], margin: [30, 0]}})");
  Frames();
  // The top edge is at 720: 20 below it is 700, and a height of 60 puts the bottom at 640.
  EXPECT_EQ(Box("C/Corner"), Vec4(20, 640, 220, 700));
  EXPECT_EQ(Box("C/Inset"), Vec4(1490, 10, 1590, 110));
  EXPECT_EQ(Box("C/Bar"), Vec4(30, 670, 1570, 720));
  // Filler is written without a UIRect, so one is asked for before Box looks it up. It fills Half,
  // the right half of the canvas.
  UIRect::Of(At("C/Half/Filler"));
  EXPECT_EQ(Box("C/Half/Filler"), Vec4(800, 0, 1600, 720));
}

// An inner canvas takes its mode from the outermost above it, which is found again as the tree
// changes: a move, a canvas added above it, and that canvas gone.
TEST_F(LayoutTest, AnInnerCanvasFollowsItsRootThroughChangesOfTheTree) {
  Load(R"(
    - {name: Sign, Canvas: {mode: world}, children: [{name: Inner, Canvas: {order: 1}}]}
    - {name: Loose})");
  const Canvas& inner = At<Canvas>("Sign/Inner");
  EXPECT_EQ(&inner.Root(), &At<Canvas>("Sign"));
  EXPECT_EQ(inner.Mode(), CanvasMode::World);
  At("Sign/Inner").SetParent(&At("Loose"));
  EXPECT_EQ(&inner.Root(), &inner);
  EXPECT_EQ(inner.Mode(), CanvasMode::Overlay);
  Canvas& outer = At("Loose").Add<Canvas>();
  EXPECT_EQ(&inner.Root(), &outer);
  // Only the Canvas component goes. Loose and the Inner below it stay, so the reference is still
  // good.
  DestroyImmediately(outer);
  EXPECT_EQ(&inner.Root(), &inner);
}

// An overlay covers the window whatever moves, turns or scales what it hangs from, or itself.
TEST_F(LayoutTest, AnOverlayStaysOnTheWindowWhateverItHangsFrom) {
  Load("- {name: Holder, at: [5, 6, 7], children: [{name: C, Canvas: {}}]}");
  Object& holder = At("Holder");
  Object& canvas = At("Holder/C");
  const auto isOnWindow = [&] {
    // The frame comes first, as it is what puts the canvas back: its middle at half of 3200 x
    // 1440, its scale 3200 / 1600.
    Frames();
    return Near(canvas.Position(), {1600, 720, 0}) && Near(canvas.WorldScale(), Vec3(2)) &&
           Near(canvas.Rotation() * VEC_RIGHT, VEC_RIGHT);
  };
  EXPECT_TRUE(isOnWindow());
  holder.SetLocalPosition({-3, 1, 0});
  EXPECT_TRUE(isOnWindow());
  holder.SetLocalScale(Vec3(4));
  EXPECT_TRUE(isOnWindow());
  holder.SetLocalRotation(Euler(0, 30, 0));
  EXPECT_TRUE(isOnWindow());
  canvas.SetLocalPosition(VEC_ZERO);
  canvas.SetLocalRotation(NO_ROTATION);
  canvas.SetLocalScale(VEC_ONE);
  EXPECT_TRUE(isOnWindow());
  Object& above = Object::Create("Above");
  above.SetLocalPosition({0, 50, 0});
  holder.SetParent(&above, Keep::LocalPose);
  EXPECT_TRUE(isOnWindow());
  above.SetLocalScale(Vec3(0.5f));
  EXPECT_TRUE(isOnWindow());
}

TEST_F(LayoutTest, AnchoredPositionSurvivesMovesResizesAndCopies) {
  Load(R"(
    - name: C
      Canvas: {}
      children:
        - {name: P, UIRect: {size: 200}, children: [{name: A, UIRect: {anchor: right, at: [-5, 0]}}]})");
  // P's right edge is 100 from its middle, so 90 is an anchored position of -10. Widened to 400, P
  // has that edge at 200, which puts A at 190.
  At("C/P/A").SetLocalPosition({90, 7, 0});
  At<UIRect>("C/P").SetSize({400, 200});
  EXPECT_TRUE(Near(At("C/P/A").LocalPosition(), {190, 7, 0}));

  UIRect& copy = Instantiate(At<UIRect>("C/P/A"), &At("C"));
  EXPECT_EQ(copy.AnchoredPosition(), Vec2(-10, 7));
  EXPECT_TRUE(Near(copy.GetObject().LocalPosition(), {790, 7, 0}));
}

TEST_F(LayoutTest, NestedLayoutsSettleInOneFrameAndThenRest) {
  Load(R"(
    - name: C
      Canvas: {}
      children:
        - name: List
          UIRect: {anchor: top-left, size: [240, 0]}
          StackLayout: {spacing: 10, padding: 10, expand: true, fit: true}
          children:
            - {name: Hidden, active: false, UIRect: {size: 500}}
            - name: Grid
              UIRect: {}
              GridLayout: {cell: 100, spacing: 20, fit: true, align: top-left}
              children: [{name: "Cell {n}", UIRect: {}, repeat: {count: 3, step: 0}}]
            - {name: Last, UIRect: {size: 40}})");
  Frames();
  // The grid is 240 - 2 * 10 = 220 wide, room for two cells and a gap, so the third cell starts a
  // second row. The list is 10 + 220 + 10 + 40 + 10 = 290 high, with Hidden left out.
  EXPECT_EQ(Box("C/List/Grid/Cell 3"), Vec4(10, 490, 110, 590));
  EXPECT_EQ(Box("C/List/Last"), Vec4(10, 440, 230, 480));
  EXPECT_EQ(At<UIRect>("C/List").Size().y, 290);

  // Twenty pixels are ten units, from 10 to 20.
  At("C/List/Last").Move({20, 0, 0});
  Frames(2);
  EXPECT_EQ(Box("C/List/Last").x, 20) << "nothing changed, so nothing is laid out";

  At("C/List/Grid/Cell 3").SetActive(false);
  // No frame follows, so Rebuild() itself must shrink the inner grid to one row of 100 and then
  // put Last at 720 - 10 - 100 - 10 = 600.
  At<StackLayout>("C/List").Rebuild();
  EXPECT_EQ(Box("C/List/Last"), Vec4(10, 560, 230, 600));
}

TEST_F(LayoutTest, AspectFitterFollowsItsParent) {
  Load(
      "[{name: C, Canvas: {}, children: [{name: P, UIRect: {size: 300}, children: [{name: A, "
      "AspectFitter: 2}]}]}]");
  Frames();
  // The largest 2:1 box inside the parent: the width limits it here, and below the height of 50
  // does.
  EXPECT_EQ(At<UIRect>("C/P/A").Size(), Vec2(300, 150));
  At<UIRect>("C/P").SetSize({300, 50});
  Frames();
  EXPECT_EQ(At<UIRect>("C/P/A").Size(), Vec2(100, 50));
}

}  // namespace
}  // namespace Qel
