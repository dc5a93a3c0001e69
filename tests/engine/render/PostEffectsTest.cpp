/*
 * Draws a white wall against black and judges each post effect by single pixels or, for grain, by
 * whole pictures.
 */
#include "engine/render/PictureTest.h"
#include "engine/render/PostVolume.h"

namespace Qel {
namespace {

class ScreenEffects : public PictureTest {
 protected:
  /// A white wall far away, whose edge runs down the middle of the picture.
  ScreenEffects() { Load("- {at: [-20, 0, 20], Renderer: {mesh: {quad: 40}, material: unlit}}"); }

  // In a picture 800 wide the edge lies at 400, so column 402 stays black unless white spreads
  // across.
  static bool IsEdgeBlurred() { return Graphics::Capture({800, 600}).At(402, 300).g > 0.05f; }
};

TEST_F(ScreenEffects, GradingFollowsItsTableItsContributionAndItsVolume) {
  // Black turns blue and white red.
  Provide("images/table.svg", R"(<svg width="4" height="2">
    <rect width="4" height="2" fill="#f00"/><rect y="1" width="1" height="1" fill="#00f"/></svg>)");
  Load("- {name: Filter, PostVolume: {colorGrading: table}}");
  EXPECT_TRUE(Shows({-3, 0, 0}, RED));
  EXPECT_TRUE(Shows({3, 0, 0}, BLUE));
  // Half of the table's blue over the black beneath gives 0.5.
  At<PostVolume>("Filter").Find<ColorGrading>()->contribution = 0.5f;
  EXPECT_TRUE(Shows({3, 0, 0}, {0, 0, 0.5f}));
  At("Filter").SetActive(false);
  EXPECT_TRUE(Shows({3, 0, 0}, COLOR_BLACK));
}

TEST_F(ScreenEffects, DepthOfFieldBlursAllButTheFocus) {
  // The wall stands at z 20 and the eye at -10, so a focus of 30 keeps the edge sharp.
  Load("- {name: Lens, PostVolume: {depthOfField: 30}}");
  EXPECT_FALSE(IsEdgeBlurred());
  At<PostVolume>("Lens").depthOfField->focusDistance = 3;
  EXPECT_TRUE(IsEdgeBlurred());
}

TEST_F(ScreenEffects, MotionBlurSmearsOnlyWhileTheCameraTurns) {
  Load("- PostVolume: {motionBlur: 360}");
  At("Eye").SetRotation(Euler(0, 3, 0));
  // The answer is dropped: this draws a picture while turned, so that the next one has a turn to
  // smear.
  IsEdgeBlurred();
  At("Eye").SetRotation(NO_ROTATION);
  EXPECT_TRUE(IsEdgeBlurred());
  EXPECT_FALSE(IsEdgeBlurred());
}

TEST_F(ScreenEffects, GrainChangesFromFrameToFrame) {
  Load("- PostVolume: {grain: 1}");
  const Bytes before = Picture().rgba;
  Frames();
  EXPECT_NE(Picture().rgba, before);
}

}  // namespace
}  // namespace Qel
