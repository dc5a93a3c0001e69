#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

class DrawingTest : public WorldTest {
 protected:
  void Draw(const std::string& children) {
    Load("[{name: C, Canvas: {}, Image: {color: \"#000\"}, children: [" + children + "]}]");
    Frames();
    picture = Graphics::Capture(Window::Size());
  }

  /// From the middle of the screen.
  std::string Pixel(int x, int y) const { return picture.At(640 + x, 360 - y).ToHex(); }

  Bitmap picture;
};

TEST_F(DrawingTest, ShapesFillsAndGroups) {
  Draw(R"(
    {UIRect: {at: [-300, 0], size: 100}, Image: {color: "#f00", radius: 40, outline: 8, outlineColor: "#00f"}},
    {UIRect: {size: 100}, Image: {fill: 0.375, fillMethod: clockwise}},
    {UIRect: {at: [300, 0], size: 100}, CanvasGroup: 0.2, Image: {fill: 0.5, fillMethod: down}})");
  const std::tuple<int, int, const char*> expected[] = {
      {-300, 0, "#ff0000"}, {-300, 46, "#0000ff"}, {-346, 46, "#000000"}, {40, -20, "#ffffff"},
      {20, -40, "#000000"}, {-20, 40, "#000000"},  {300, 20, "#333333"},  {300, -20, "#000000"}};
  for (const auto& [x, y, color] : expected) EXPECT_EQ(Pixel(x, y), color) << x << ", " << y;
}

TEST_F(DrawingTest, ModelsAreClippedAndKeepTheirPlaceAmongSiblings) {
  Draw(R"(
    {UIRect: {size: 100}, ClipRect: {}, children: [{scale: 300, Renderer: {mesh: [{box: 1}]}}]},
    {UIRect: {size: 20}, Image: {color: "#f00"}})");
  EXPECT_EQ(Pixel(0, 0), "#ff0000");
  EXPECT_NE(Pixel(40, 0), "#000000");
  EXPECT_EQ(Pixel(60, 0), "#000000");
}

TEST_F(DrawingTest, AWideOutlineKeepsEveryEdgeAndCornerAndItsFace) {
  Draw(
      R"({UIRect: {size: [600, 300]}, Image: {color: "#f00", radius: 20, outline: 6, outlineColor: "#00f"}})");
  const std::tuple<int, int, const char*> expected[] = {
      {0, 147, "#0000ff"},   {0, -147, "#0000ff"},    {297, 0, "#0000ff"}, {-297, -100, "#0000ff"},
      {293, 143, "#0000ff"}, {-293, -143, "#0000ff"}, {0, 0, "#ff0000"},   {0, 140, "#ff0000"},
      {290, 0, "#ff0000"},   {-280, -130, "#ff0000"}};
  for (const auto& [x, y, color] : expected) EXPECT_EQ(Pixel(x, y), color) << x << ", " << y;
}

TEST_F(DrawingTest, AModelAfterFlatImagesIsNotHiddenByAnEarlierModel) {
  Draw(R"(
    {UIRect: {size: 10}, children: [{scale: [200, 200, 2000], Renderer: {mesh: [{box: 1}], material: {shader: unlit, color: "#0f0"}}}]},
    {UIRect: {size: 10}, Image: {color: "#f00"}},
    {UIRect: {size: 10}, children: [{scale: [100, 100, 10], Renderer: {mesh: [{box: 1}], material: {shader: unlit, color: "#00f"}}}]})");
  EXPECT_EQ(Pixel(0, 0), "#0000ff");
  EXPECT_EQ(Pixel(80, 0), "#00ff00");
}

TEST_F(DrawingTest, AColumnOfButtonsWithIconsTakesAFewCalls) {
  Draw(R"({
    UIRect: {size: [300, 30]}, Image: {radius: 10, outline: 2, shadow: 3},
    repeat: {count: 9, step: [0, 38, 0]},
    children: [{UIRect: {anchor: left, size: 30}, Image: ui/icons/star}, {Text: {text: Honey, outline: 2}}]})");
  EXPECT_LE(Graphics::Statistics().drawCalls, 3);
}

// Each tile is a face, a word on it and a see-through badge over the word's end. Every face and
// badge but the first badge can be drawn before the first word, as none overlaps a word before its
// own; a badge cannot, as it must lie over its word.
TEST_F(DrawingTest, QuadsJoinTheEarliestBatchOfTheirKindThatNothingTheyOverlapFollows) {
  Draw(R"({
    UIRect: {at: [-225, 0], size: [120, 60]}, Image: {color: "#fff"}, repeat: {count: 4, step: [150, 0, 0]},
    children: [{Text: {text: Honey, size: 30, color: "#402010"}},
               {UIRect: {anchor: right, size: [50, 60]}, Image: {color: "#0000ff80"}}]})");
  EXPECT_EQ(Graphics::Statistics().drawCalls, 3);
  for (int x = -210; x < -170; ++x) {
    for (int y = -25; y < 25; ++y)
      ASSERT_GE(picture.At(640 + x, 360 - y).b, 0.45f) << x << ", " << y;
  }
}

TEST_F(DrawingTest, OnlyTheSolidMiddleOfAnOpaquePanelHidesTheSceneBeneath) {
  Load(R"([
    {name: Eye, tag: MainCamera, at: [0, 0, -10], Camera: {clear: color}},
    {scale: [100, 100, 1], Renderer: {mesh: [{box: 1}], material: {shader: unlit, color: "#0f0"}}},
    {name: C, Canvas: {}, children: [
      {UIRect: {size: 300}, Image: {color: "#f00", radius: 60}},
      {UIRect: {at: [400, 0], size: 200}, CanvasGroup: 0.5, Image: {color: "#00f"}},
      {UIRect: {at: [-400, 0], size: 200}, turn: [0, 0, 30], Image: {color: "#00f"}},
      {UIRect: {at: [0, 300], size: 10}, Image: {color: "#00f"}}]}])");
  Frames();

  DrawList list(View{});
  At<Canvas>("C").DrawOverlay(list, Window::Size());
  ASSERT_EQ(list.Covers().size(), 1u);
  EXPECT_EQ(list.Covers()[0], (Rect{{640 - 90, 360 - 90}, {180, 180}}));

  picture = Graphics::Capture(Window::Size());
  EXPECT_EQ(Pixel(0, 0), "#ff0000");
  EXPECT_EQ(Pixel(-146, 146), "#00ff00");  // outside the rounded corner
  EXPECT_EQ(Pixel(145, 0), "#ff0000");
  const Color halfway = picture.At(640 + 400, 360);
  EXPECT_NEAR(halfway.g, 0.5f, 0.01f);
  EXPECT_NEAR(halfway.b, 0.5f, 0.01f);
}

// A panel with a shadow, off the pixels' edges, and on it a clipped row of tiles: each a face over
// a shadow, a coloured face inside it with a see-through gradient laid over, a word half under a
// badge.
constexpr const char* STACKED_TILES = R"([{name: C, Canvas: {}, Image: {color: "#000"}, children: [
  {name: Art, CanvasGroup: 1, UIRect: {at: [0.3, 0.6], size: [760, 420]},
   Image: {color: "#fff6e0", radius: 32, outline: 5, outlineColor: "#d9b97c", shadow: 8},
   children: [{name: List, UIRect: {anchor: stretch, margin: 30}, ClipRect: {}, children: [{
     UIRect: {anchor: left, at: [-40, 20], size: [132, 156]}, repeat: {count: 6, step: [150, 0, 0]},
     Image: {color: "#f3e2ba", radius: 18, outline: 3, outlineColor: "#d9b97c", shadow: 4},
     children: [
       {UIRect: {anchor: stretch, margin: 3}, Image: {color: "#62b8f5", radius: 15}},
       {UIRect: {anchor: stretch, margin: 3},
        Image: {color: "#ffffff66", radius: 15, topLeftColor: "#ffffff00", topRightColor: "#ffffff00"}},
       {UIRect: {anchor: bottom, at: [0, 8], size: [120, 40]}, Text: {text: Honey, size: 30, color: "#402010"}},
       {UIRect: {anchor: bottom-right, at: [-6, 10], size: [40, 30]}, Image: {color: "#5c5"}}]}]}]}]}])";

/// The area of the flat quads that a canvas hands in, in pixels.
float AreaHandedIn(Canvas& canvas) {
  DrawList list(View{});
  canvas.DrawOverlay(list, Window::Size());
  float area = 0;
  const std::vector<Vertex>& corners = list.Vertices();
  for (size_t first = 0; first + 4 <= corners.size(); first += 4) {
    Vec2 low = corners[first].position, high = low;
    for (size_t i = first; i < first + 4; ++i) {
      low = glm::min(low, Vec2(corners[i].position));
      high = glm::max(high, Vec2(corners[i].position));
    }
    area += (high.x - low.x) * (high.y - low.y);
  }
  return area;
}

TEST_F(DrawingTest, WhatOpaqueQuadsHideIsLeftOutWithoutChangingThePicture) {
  Load(STACKED_TILES);
  Frames();
  const Bitmap trimmed = Graphics::Capture(Window::Size());
  const float trimmedArea = AreaHandedIn(At<Canvas>("C"));

  // A hair of transparency, and nothing hides anything.
  At<CanvasGroup>("C/Art").SetAlpha(0.9999f);
  Frames();
  const Bitmap whole = Graphics::Capture(Window::Size());
  const float wholeArea = AreaHandedIn(At<Canvas>("C"));
  EXPECT_LT(trimmedArea, 0.62f * wholeArea);
  EXPECT_GT(trimmedArea, 760 * 420);  // the panel shows whole, with its shadow, and its tiles

  // Only rounding differs: a seam, a hole or a soft edge cut off would differ by far more.
  ASSERT_EQ(trimmed.rgba.size(), whole.rgba.size());
  int largest = 0;
  for (size_t i = 0; i < whole.rgba.size(); ++i) {
    largest = std::max(largest, std::abs(int(trimmed.rgba[i]) - int(whole.rgba[i])));
  }
  EXPECT_LE(largest, 2);
}

// A locked tile: a face with its outline and shadow, a coloured face with a gradient, an icon, a
// model's picture or the model itself, a word, and over them all a see-through shade.
std::string ShadedTile(const std::string& name, bool shadesParent, bool isPictured) {
  return fmt::format(R"([{{name: {}, Canvas: {{}}, Image: {{color: "#fff6e0"}}, children: [
    {{name: Tile, UIRect: {{size: [132, 156]}},
     Image: {{color: "#f3e2ba", radius: 18, outline: 3, outlineColor: "#d9b97c", shadow: 4}},
     children: [
       {{UIRect: {{anchor: stretch, margin: 3}}, Image: {{color: "#62b8f5", radius: 15}}}},
       {{UIRect: {{anchor: stretch, margin: 3}},
        Image: {{color: "#ffffff66", radius: 15, topLeftColor: "#ffffff00", topRightColor: "#ffffff00"}}}},
       {{UIRect: {{at: [0, 80], size: 60}}, Image: ui/icons/star}},
       {{UIRect: {{size: 0}}, {} children: [{{scale: 50, turn: [20, 30, 0],
         Renderer: {{mesh: [{{box: 1}}], material: {{shader: unlit, color: "#e04"}}}}}}]}},
       {{UIRect: {{anchor: bottom, at: [0, 8], size: [120, 40]}}, Text: {{text: Honey, size: 30, color: "#402010"}}}},
       {{name: Lock, Image: {{color: "#2a1a3099", radius: 18, shadesParent: {}}}}}]}}]}}])",
                     name, isPictured ? "ModelPicture: {}," : "", shadesParent);
}

TEST_F(DrawingTest, AShadeIsFoldedIntoTheColoursBeneathItWherePicturesCanTakeIt) {
  for (const bool isPictured : {true, false}) {
    std::array<Bitmap, 2> pictures;
    std::array<int, 2> triangles{};
    for (const bool folds : {false, true}) {
      const std::string name = fmt::format("C{}{}", isPictured, folds);
      Load(ShadedTile(name, folds, isPictured));
      Frames();
      pictures[folds] = Graphics::Capture(Window::Size());
      triangles[folds] = Graphics::Statistics().triangles;
      At<Canvas>(name).GetObject().SetActive(false);
    }
    // Within the tile only rounding differs. On its rim, where the shade's soft edge lies over
    // what is beneath the tile, and on its shadow beside its round corners, the shade is taken
    // in whole: that differs by less than a sixth of the outline's difference from the panel.
    int inside = 0, rim = 0;
    const IVec2 size = pictures[0].size;
    for (size_t i = 0; i < pictures[0].rgba.size(); ++i) {
      const int difference = std::abs(int(pictures[0].rgba[i]) - int(pictures[1].rgba[i]));
      const int pixel = static_cast<int>(i / 4);
      const int x = pixel % size.x - size.x / 2, y = size.y / 2 - pixel / size.x;
      const bool isCorner = std::abs(x) > 48 && std::abs(y) > 60;
      const bool isInside = std::abs(x) < 64 && std::abs(y) < 76 && !isCorner;
      (isInside ? inside : rim) = std::max(isInside ? inside : rim, difference);
    }
    if (isPictured) {
      EXPECT_LE(inside, 2);
      EXPECT_LE(rim, 18);
      EXPECT_LT(triangles[1], triangles[0] - 4);
    } else {
      // A model drawn as it is cannot take it: the shade is laid over it as before.
      EXPECT_EQ(inside + rim, 0);
      EXPECT_EQ(triangles[1], triangles[0]);
    }
  }
}

// A wardrobe tile's glow behind its preview was once this picture of a radial fade; now the shader
// measures it. On a coloured face, and with a locked tile's shade over it, it looks as the picture
// did.
constexpr const char* FADE =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128" data-filter="linear">
  <defs><radialGradient id="fade" gradientUnits="userSpaceOnUse" cx="64" cy="64" r="62"><stop offset="0" stop-color="#fff"/><stop offset="0.4" stop-color="#fff" stop-opacity="0.45"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>
  <circle cx="64" cy="64" r="62" fill="url(#fade)"/>
</svg>)svg";

TEST_F(DrawingTest, AGlowLooksAsThePictureOfItsFadeDid) {
  const std::shared_ptr<Texture> fade = Texture::FromText(FADE, "fade.svg");
  for (const bool isLocked : {false, true}) {
    std::array<Bitmap, 2> pictures;
    for (const bool glows : {false, true}) {
      const std::string name = fmt::format("G{}{}", isLocked, glows);
      // The picture's circle has a radius of 62 of its 64 texels.
      const std::string shine = glows ? "UIRect: {size: 120.125}, Image: {glow: [0.4, 0.45]}"
                                      : "UIRect: {size: 124}, Image: {}";
      Load(fmt::format(R"([{{name: {}, Canvas: {{}}, Image: {{color: "#fff6e0"}}, children: [
        {{name: Face, UIRect: {{size: [132, 156]}}, Image: {{color: "#ffbe2e", radius: 15}}, children: [
          {{name: Shine, {}}}, {{Image: {{color: "#2a1a3099", radius: 15, shadesParent: true}}, active: {}}}]}}]}}])",
                       name, shine, isLocked));
      if (!glows) At<Image>(name + "/Face/Shine").texture = fade;
      Frames();
      pictures[glows] = Graphics::Capture(Window::Size());
      At<Canvas>(name).GetObject().SetActive(false);
    }
    int largest = 0;
    for (size_t i = 0; i < pictures[0].rgba.size(); ++i) {
      largest = std::max(largest, std::abs(int(pictures[0].rgba[i]) - int(pictures[1].rgba[i])));
    }
    // The picture took its fade from texels, which stood a little off the pixels: on the way out it
    // is up to 4 levels lighter.
    EXPECT_LE(largest, 5) << (isLocked ? "locked" : "open");
    // White in the middle; the face, as it was, beyond the rim.
    if (!isLocked) {
      EXPECT_EQ(pictures[1].At(640, 360).ToHex().substr(0, 5), "#fffe");
      EXPECT_EQ(pictures[1].At(640 + 62, 360).ToHex(), "#ffbe2e");
    }
  }
}

// The rasteriser spends on each piece about what it spends on a few hundred pixels.
TEST_F(DrawingTest, AQuadIsCutOnlyWhereTheCutSparesMoreThanItsPiecesCost) {
  const auto quadsUnder = [&](int hidden) {
    Load(fmt::format(R"([{{name: C{}, Canvas: {{}}, children: [
      {{UIRect: {{size: 400}}, Image: {{color: "#f00"}}}},
      {{UIRect: {{size: {}}}, Image: {{color: "#00f"}}}}]}}])",
                     hidden, hidden));
    Frames();
    DrawList list(View{});
    At<Canvas>(fmt::format("C{}", hidden)).DrawOverlay(list, Window::Size());
    return static_cast<int>(list.Vertices().size() / 4) - 1;
  };
  EXPECT_EQ(quadsUnder(12), 1);  // a hole of 144 pixels would cost three more pieces
  EXPECT_EQ(quadsUnder(100), 4);
}

}  // namespace
}  // namespace Qel
