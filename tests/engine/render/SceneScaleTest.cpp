#include <gtest/gtest.h>

#include "engine/render/PictureTest.h"
#include "engine/render/SceneScale.h"

namespace Qel {
namespace {

constexpr double BUDGET = 0.016;

/// Pictures whose cost follows the scale as a renderer's does: a part for the pixels, and a part
/// that no scale saves.
float Settle(SceneScale& scale, double fixedCost, double pixelCost, int pictures, int* changes) {
  for (int i = 0; i < pictures; ++i) {
    const float before = scale.Current();
    scale.Measure(fixedCost + pixelCost * before * before, BUDGET);
    if (changes) *changes += scale.Current() != before;
  }
  return scale.Current();
}

void Feed(SceneScale& scale, double cost, int pictures, bool mayMultisample = false) {
  for (int i = 0; i < pictures; ++i) scale.Measure(cost, BUDGET, mayMultisample);
}

TEST(SceneScale, ShrinksByWhatAPictureCostsAndOnlyWhenItCostsMoreThanItsShare) {
  struct Case {
    double share;  // of the budget, that each picture takes at full size
    float scale;   // after the first judgement
  };
  const Case cases[] = {
      {0.9, 1},      // exactly the most that a picture may take
      {0.91, 0.9f},  // a little more aims back at 0.8 of it
      {1.25, 0.8f},  // 0.8 × the square root of 0.8 / 1.25, to a whole step
      {10, 0.6f},    // never below the floor
  };
  for (const Case& test : cases) {
    SceneScale scale;
    Feed(scale, test.share * BUDGET, 9);
    EXPECT_EQ(scale.Current(), 1) << test.share << ": it waits for ten pictures";
    Feed(scale, test.share * BUDGET, 1);
    EXPECT_FLOAT_EQ(scale.Current(), test.scale) << test.share;
  }
}

TEST(SceneScale, GrowsBackOnlyAfterLongCheapStretchesAndNoFurtherThanItCanAfford) {
  SceneScale scale;
  Feed(scale, 10 * BUDGET, 10);
  ASSERT_FLOAT_EQ(scale.Current(), 0.6f);

  Feed(scale, 0.3 * BUDGET, 46);
  EXPECT_FLOAT_EQ(scale.Current(), 0.6f) << "a second's worth of cheap pictures first";
  Feed(scale, 0.3 * BUDGET, 1);
  // 12 steps × the square root of 0.8 / 0.3 is 19.6 steps.
  EXPECT_FLOAT_EQ(scale.Current(), 0.95f);
  Feed(scale, 0.1 * BUDGET, 47);
  EXPECT_EQ(scale.Current(), 1);
}

TEST(SceneScale, FindsAScaleThatHoldsWithoutPumping) {
  struct Case {
    double fixedCost, pixelCost;  // shares of the budget
    float lowest, highest;        // where it may settle
  };
  const Case cases[] = {
      {0.1, 0.5, 1, 1},         // cheap: stays whole
      {0.3, 1.0, 0.6f, 0.75f},  // 0.75 would cost 0.86 of the budget, 0.6 costs 0.66
      {0.5, 2.0, 0.6f, 0.6f},   // too dear to reach: it stays at the floor
  };
  for (const Case& test : cases) {
    SceneScale scale;
    int changes = 0;
    Settle(scale, test.fixedCost * BUDGET, test.pixelCost * BUDGET, 300, &changes);
    int later = 0;
    const float settled =
        Settle(scale, test.fixedCost * BUDGET, test.pixelCost * BUDGET, 1000, &later);
    EXPECT_GE(settled, test.lowest) << test.fixedCost << " + " << test.pixelCost;
    EXPECT_LE(settled, test.highest) << test.fixedCost << " + " << test.pixelCost;
    EXPECT_LE(changes, 4) << test.fixedCost << " + " << test.pixelCost;
    EXPECT_EQ(later, 0) << test.fixedCost << " + " << test.pixelCost;
  }
}

TEST(SceneScale, MultisamplingGoesFirstAndComesBackLastWhereWhatItCostsFits) {
  SceneScale scale;
  Feed(scale, 2 * BUDGET, 10, true);
  EXPECT_FALSE(scale.Multisamples());
  EXPECT_EQ(scale.Current(), 1) << "the size is kept while multisampling is given up";
  // Without it, pictures cost a quarter as much: cheap, but not cheap enough to take it back.
  Feed(scale, 0.5 * BUDGET, 100, true);
  EXPECT_FALSE(scale.Multisamples());
  EXPECT_EQ(scale.Current(), 1);
  Feed(scale, 0.2 * BUDGET, 44, true);
  EXPECT_FALSE(scale.Multisamples()) << "until a second's worth of pictures cost 0.2";
  Feed(scale, 0.2 * BUDGET, 1, true);
  EXPECT_TRUE(scale.Multisamples());

  // Given up at full size, then the size too; won back in the other order.
  Feed(scale, 2 * BUDGET, 20, true);
  EXPECT_FALSE(scale.Multisamples());
  EXPECT_FLOAT_EQ(scale.Current(), 0.6f);
  Feed(scale, 0.05 * BUDGET, 47, true);
  EXPECT_EQ(scale.Current(), 1);
  EXPECT_FALSE(scale.Multisamples());
  Feed(scale, 0.05 * BUDGET, 47, true);
  EXPECT_TRUE(scale.Multisamples());
}

TEST(SceneScale, ATallWindowMayGoLowerButKeepsTheLinesOfA720LineWindowAtItsFloor) {
  struct Case {
    int height;
    float floor;
  };
  const Case cases[] = {
      {360, 0.6f},   // a small window keeps its share
      {720, 0.6f},   // 432 lines, exactly
      {721, 0.6f},   // 0.5992 would do, but steps are whole
      {900, 0.5f},   // 450 lines, the step above 432
      {1080, 0.4f},  // 432 lines, exactly
      {2160, 0.2f},
  };
  for (const Case& test : cases) {
    SceneScale scale;
    scale.FitTo(test.height);
    EXPECT_FLOAT_EQ(scale.Floor(), test.floor) << test.height;
    Feed(scale, 100 * BUDGET, 40);
    EXPECT_FLOAT_EQ(scale.Current(), test.floor) << test.height;
  }

  // A window made smaller takes the higher floor at once; made taller, it is judged afresh.
  SceneScale scale;
  scale.FitTo(1080);
  Feed(scale, 100 * BUDGET, 40);
  scale.FitTo(720);
  EXPECT_FLOAT_EQ(scale.Current(), 0.6f);
  scale.FitTo(1080);
  EXPECT_FLOAT_EQ(scale.Current(), 0.6f);
  Feed(scale, 100 * BUDGET, 10);
  EXPECT_FLOAT_EQ(scale.Current(), 0.4f);
}

TEST(SceneScale, APinnedScaleHoldsWhateverPicturesCost) {
  SceneScale scale;
  scale.Pin(0.5f);
  Feed(scale, 10 * BUDGET, 100, true);
  EXPECT_EQ(scale.Current(), 0.5f);
  EXPECT_TRUE(scale.Multisamples());
  scale.Pin(std::nullopt);
  EXPECT_EQ(scale.Current(), 1);
  Feed(scale, 10 * BUDGET, 10);
  EXPECT_FLOAT_EQ(scale.Current(), 0.6f);
}

/// A white wall whose edge runs down the middle of the window, and two pictures of the interface:
/// a red square on the wall and a blue one with round corners on the black beside it.
class WindowPicture : public PictureTest {
 protected:
  WindowPicture() {
    Load("- {name: Wall, at: [-20, 0, 20], Renderer: {mesh: {quad: 40}, material: unlit}}");
    Load(R"([{name: Canvas, Canvas: {}, children: [
      {UIRect: {at: [-300, 0], size: 200}, Image: {color: "#f00"}},
      {UIRect: {at: [300, 0], size: 200}, Image: {color: "#00f", radius: 60}}]}])");
  }

  Bitmap Window(float scale) {
    Graphics::PinSceneScale(scale);
    Frames();
    Graphics::DrawNow();
    return Graphics::ReadWindow();
  }
};

TEST_F(WindowPicture, TheWorldIsStretchedOverTheWholeWindowAndTheInterfaceStaysSharp) {
  const Bitmap whole = Window(1), half = Window(0.5f);
  ASSERT_EQ(half.size, SIZE);
  EXPECT_EQ(Graphics::SceneScale(), 0.5f);
  constexpr int TOP = 5, MIDDLE = SIZE.x / 2;

  for (const Bitmap* picture : {&whole, &half}) {
    EXPECT_EQ(picture->At(2, TOP).ToHex(), "#ffffff");
    EXPECT_EQ(picture->At(SIZE.x - 3, SIZE.y - 3).ToHex(), "#000000");
  }
  EXPECT_EQ(whole.At(MIDDLE - 1, TOP).ToHex(), "#ffffff");
  EXPECT_EQ(whole.At(MIDDLE, TOP).ToHex(), "#000000");
  for (const int x : {MIDDLE - 1, MIDDLE}) {
    const float shade = half.At(x, TOP).g;
    EXPECT_GT(shade, 0.1f) << x << ": the stretched edge is soft";
    EXPECT_LT(shade, 0.9f) << x << ": the stretched edge is soft";
  }

  // Every pixel of the interface and around it is as it is with the world drawn whole, the round
  // corners' soft pixels too, and the wall reaches right up to the red square's edges.
  int differences = 0, red = 0;
  for (int y = TOP + 10; y < SIZE.y - TOP - 10; ++y) {
    for (int x = 0; x < SIZE.x; ++x) {
      if (x >= MIDDLE - 2 && x <= MIDDLE + 1) continue;
      differences += half.At(x, y).ToHex() != whole.At(x, y).ToHex();
      red += half.At(x, y).ToHex() == "#ff0000";
    }
  }
  EXPECT_EQ(differences, 0);
  EXPECT_GT(red, 100);
  const Bitmap capture = Graphics::Capture(SIZE);
  EXPECT_EQ(capture.At(MIDDLE, TOP).ToHex(), "#000000") << "a picture that is asked for is whole";
}

TEST_F(WindowPicture, WhatTheInterfaceLeavesUncoveredShowsThisFramesWorld) {
  for (const float scale : {1.0f, 0.5f}) {
    // A whole window of wall, then the interface over no wall.
    At("Wall").SetActive(true);
    At("Canvas").SetActive(false);
    Window(scale);
    At("Wall").SetActive(false);
    At("Canvas").SetActive(true);
    const Bitmap picture = Window(scale);
    int white = 0, red = 0;
    for (int y = 0; y < SIZE.y; ++y) {
      for (int x = 0; x < SIZE.x; ++x) {
        white += picture.At(x, y).ToHex() == "#ffffff";
        red += picture.At(x, y).ToHex() == "#ff0000";
      }
    }
    EXPECT_EQ(white, 0) << scale << ": nothing is left of the wall of the last frame";
    EXPECT_GT(red, 100) << scale;
  }
}

TEST_F(WindowPicture, AWindowOverItsTimeGivesUpMultisamplingThenSizeAndWinsThemBackWhenCheap) {
  Graphics::SetQuality(Quality::High);
  const auto draw = [&](int pictures) {
    for (int i = 0; i < pictures; ++i) {
      Frames();
      Graphics::DrawNow();
    }
  };
  Graphics::SetFrameBudget(1e-9);
  draw(10);
  EXPECT_FALSE(Graphics::IsSceneMultisampled());
  EXPECT_EQ(Graphics::SceneScale(), 1);
  draw(10);
  EXPECT_FLOAT_EQ(Graphics::SceneScale(), SceneScale::FLOOR);

  Graphics::SetFrameBudget(1000);
  draw(47);
  EXPECT_EQ(Graphics::SceneScale(), 1);
  EXPECT_FALSE(Graphics::IsSceneMultisampled());
  draw(47);
  EXPECT_TRUE(Graphics::IsSceneMultisampled());
}

}  // namespace
}  // namespace Qel
