/*
 * Draws small scenes and checks both the pixels and the work counted for them. A test loads
 * objects from YAML text, provides pictures or shaders as text where it needs them, and compares
 * colours at points of the world or at pixels. In the world z grows away from the eye; bitmap rows
 * count from the top, screen and overlay coordinates from the bottom. Graphics::Statistics tells
 * of the latest picture, so counts are read right after one is drawn, which Shows and Brightness
 * do as well. Objects that move or come late are drawn apart until they settle, so some tests let
 * frames pass before they count calls.
 */
#include "engine/base/Strings.h"
#include "engine/content/Scenes.h"
#include "engine/render/DrawList.h"
#include "engine/render/PictureTest.h"
#include "engine/render/Renderer.h"
#include "engine/render/Roster.h"

namespace Qel {
namespace {

using Drawing = PictureTest;

// The lower right quarter is not covered and stays transparent, which the blending test relies on.
constexpr const char* RED_OVER_BLUE = R"(<svg width="16" height="16">
  <rect width="16" height="8" fill="#f00"/><rect y="8" width="8" height="8" fill="#00f"/></svg>)";

TEST_F(Drawing, RightIsRightAndNearCoversFarAtEveryQuality) {
  Load(R"(
    - {at: [3, 3, 0], Renderer: {mesh: {box: 2, color: "#f00"}, material: unlit}}
    - {at: [0, 0, -2], Renderer: {mesh: {box: 1, color: "#0f0"}, material: unlit}}
    - {at: [0, 0, 2], Renderer: {mesh: {box: 3, color: "#00f"}, material: unlit}})");
  // The far blue box comes after the near green one in the list, so list order alone would not
  // leave the middle green. The blue point lies on that box's front face, at 2 - 1.5 = 0.5, and
  // beyond the green box's half width of 0.5.
  for (const Quality quality : {Quality::Low, Quality::Medium, Quality::High}) {
    Graphics::SetQuality(quality);
    EXPECT_EQ(Picture().At(112, 28), RED);
    EXPECT_TRUE(Shows(VEC_ZERO, GREEN));
    EXPECT_TRUE(Shows({1.2f, 0, 0.5f}, BLUE));
  }
}

TEST_F(Drawing, OnlyTheLowestQualityLeavesEdgesJagged) {
  Load("- {turn: [0, 0, 10], Renderer: {mesh: {quad: 6}, material: unlit}}");
  const auto greyPixels = [](Quality quality) {
    Graphics::SetQuality(quality);
    // This counts bytes, so one grey pixel adds one for each of its colour channels. The tilt of
    // the quad makes its edges cut through pixels, which gives smoothing something to do.
    return std::ranges::count_if(Picture().rgba, [](int byte) { return byte > 30 && byte < 225; });
  };
  EXPECT_EQ(greyPixels(Quality::Low), 0);
  EXPECT_GT(greyPixels(Quality::Medium), 200);
  EXPECT_GT(greyPixels(Quality::High), 200);
}

TEST_F(Drawing, APictureStandsUprightAndBlendsWithoutADarkFringe) {
  Provide("images/flag.svg", RED_OVER_BLUE);
  Load(R"(
    - {at: [0, 0, 1], Renderer: {mesh: {quad: 20, color: "#00f"}, material: unlit}}
    - Renderer: {mesh: {quad: 8}, material: {shader: unlit, blend: alpha, texture: flag}})");
  EXPECT_TRUE(Shows({2, 2, 0}, RED));
  // The quad spans -4 to 4: x = -2 falls on the picture's blue, 2 on its transparent quarter with
  // the blue quad behind, and 0 on the border between them, where black mixed in from the
  // transparent side would darken the blue.
  for (const float x : {-2.0f, 0.0f, 2.0f}) EXPECT_TRUE(Shows({x, -2, 0}, BLUE)) << x;
}

// Checks of one texel each, drawn far smaller than they are: mipmaps blend them into purple, and a
// picture that asks for none shows them red or blue, each pixel as it falls.
TEST_F(Drawing, APictureThatAsksForNoMipmapsIsSampledAsItIs) {
  const auto checks = [](std::string_view root) {
    std::string svg = fmt::format(
        R"(<svg width="64" height="64"{}><rect width="64" height="64" fill="#00f"/>)", root);
    for (int y = 0; y < 64; ++y) {
      // Odd rows start one texel later, which makes a chequerboard with half of its texels red.
      for (int x = y % 2; x < 64; x += 2) {
        svg += fmt::format(R"(<rect x="{}" y="{}" width="1" height="1" fill="#f00"/>)", x, y);
      }
    }
    // This rectangle has no size and draws nothing. It carries the attribute on a child, where it
    // must not count; only the root's does.
    return svg + R"(<rect width="0" height="0" data-filter="linear"/></svg>)";
  };
  Provide("images/mipmapped.svg", checks(""));
  Provide("images/sharp.svg", checks(R"( data-filter="linear")"));
  Load(R"(
    - {at: [-2, 0, 0], Renderer: {mesh: {quad: 1.3}, material: {shader: unlit, texture: mipmapped}}}
    - {at: [2, 0, 0], Renderer: {mesh: {quad: 1.3}, material: {shader: unlit, texture: sharp}}})");
  Eye().hasShadows = false;
  const Bitmap picture = Picture();
  const auto spread = [&](float x) {
    const IVec2 middle = Eye().WorldToScreen({x, 0, 0});
    float least = 1, most = 0;
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) {
        // The screen counts rows from the bottom and the bitmap from the top: with a height of
        // 120, row 60 becomes 120 - 1 - 60 = 59.
        const float red = picture.At(middle.x + dx, SIZE.y - 1 - middle.y - dy).r;
        least = std::min(least, red);
        most = std::max(most, red);
      }
    }
    return std::pair{least, most};
  };
  // Blended checks are half red, so all 49 pixels stay near the middle; unblended, the same window
  // holds both strong red and strong blue.
  const auto [mipmappedLeast, mipmappedMost] = spread(-2);
  EXPECT_GT(mipmappedLeast, 0.3f) << "a child's attribute leaves the picture mipmapped";
  EXPECT_LT(mipmappedMost, 0.7f);
  const auto [sharpLeast, sharpMost] = spread(2);
  EXPECT_GT(sharpMost - sharpLeast, 0.6f);
}

TEST_F(Drawing, TransparentThingsBlendFromTheFarthest) {
  Load(R"(
    - Renderer: {mesh: {quad: 4}, material: {shader: unlit, color: "#ff000080"}}
    - {at: [0, 0, 1], Renderer: {mesh: {quad: 4}, material: unlit, tint: "#00ff0080"}})");
  // Green over black gives (0, 0.5, 0); red then halves that and adds its own half. In the order
  // of the list the result would be (0.25, 0.5, 0). Neither material names a blend: the alpha of a
  // colour or a tint is enough.
  EXPECT_TRUE(Shows(VEC_ZERO, {0.5f, 0.25f, 0}));
}

TEST_F(Drawing, ASilhouetteShowsOnlyWhereHiddenAndAnOutlineOnlyAround) {
  Load(R"(
    - {at: [-2, 0, -3], Renderer: {mesh: {quad: 4, color: "#000"}, material: unlit}}
    - Renderer: {mesh: {sphere: 2, color: "#00f"}, material: unlit}
    - Renderer: {mesh: {sphere: 2}, material: {shader: silhouette, color: "#f00"}}
    - Renderer: {mesh: {sphere: 2}, material: {shader: outline, color: "#0f0", offset: 0.6}})");
  // The black quad reaches from x = -4 to 0 in front of the ball and hides its left half, where
  // the silhouette shows through. At x = 1 nothing hides the ball, and 2.3 lies just outside its
  // radius of 2, where only the outline reaches.
  EXPECT_GT(Seen({-1, 0, 0}).r, 0.3f);
  EXPECT_TRUE(Shows({1, 0, 0}, BLUE));
  EXPECT_TRUE(Shows({2.3f, 0, 0}, GREEN));
}

TEST_F(Drawing, ASurfaceThatFadesNearTheEyeThinsOutAsTheCameraComesClose) {
  Load("- Renderer: {mesh: {quad: 8}, material: {shader: unlit, fadesNearEye: true}}");
  // The share of the middle of the picture that is drawn, with the camera that far off.
  const auto drawnShare = [](float distance) {
    LookFrom({0, 0, -distance});
    const Bitmap picture = Picture();
    int drawn = 0;
    for (int y = SIZE.y / 4; y < SIZE.y * 3 / 4; ++y) {
      for (int x = SIZE.x / 4; x < SIZE.x * 3 / 4; ++x) drawn += picture.At(x, y).r > 0.5f;
    }
    // Half the width times half the height is a quarter of the pixels, hence the divisor. A
    // surface that merely grew fainter as a whole would give a share of 0 or 1; one near a half
    // shows that single pixels are left out.
    return static_cast<float>(drawn) / static_cast<float>(SIZE.x * SIZE.y / 4);
  };
  EXPECT_GT(drawnShare(3), 0.99f);
  EXPECT_NEAR(drawnShare(1.75f), 0.5f, 0.15f);
  EXPECT_LT(drawnShare(0.9f), 0.01f);
}

TEST_F(Drawing, ABlendShapeMovesTheSurface) {
  Load("- {name: Visor, Renderer: {mesh: {box: 1, blend: {at: [4, 0, 0]}}, material: unlit}}");
  // Half of the full shift of 4 is 2, so the box covers 1.5 to 2.5 and leaves the origin empty.
  At<Renderer>("Visor").SetBlendShapeWeight(50);
  EXPECT_TRUE(Shows({2, 0, 0}, COLOR_WHITE));
  EXPECT_TRUE(Shows(VEC_ZERO, COLOR_BLACK));
}

TEST_F(Drawing, CamerasDrawTheirLayersInOrderAndIntoTextures) {
  Load(R"(
    - {name: Far, at: [0, 0, -10], Camera: {depth: -1, layers: [Skybox], clear: color, background: "#00f"}}
    - {layer: Skybox, at: [0, 1, -5], Renderer: {mesh: {quad: [3, 2], color: "#f00"}, material: unlit}}
    - {name: Screen, at: [0, 2, 0], Renderer: {mesh: {quad: 2}, material: unlit}})");
  Eye().layers = LayerMask::Of({0});
  // Far has the lower depth and draws first, and what it drew stays, as the eye clears no colour.
  // With the depth cleared, the white screen at z = 0 covers the red quad, though that stands
  // nearer, at z = -5.
  Eye().clear = ClearMode::DepthOnly;
  EXPECT_TRUE(Shows({0, 2, 0}, COLOR_WHITE));
  // Far is 10 away from the plane z = 0 and 5 from the red quad, which therefore looks twice as
  // large there: x from -3 to 3, y from 0 to 4. The white screen ends at x = 1.
  EXPECT_TRUE(Shows({2, 2, 0}, RED));
  EXPECT_TRUE(Shows({0, -2, 0}, BLUE));

  Camera& far = At<Camera>("Far");
  EXPECT_EQ(Graphics::Capture(far, {32, 32}).At(16, 10), RED);
  // One texture is both Far's target and the screen's picture. Red starts at the middle of Far's
  // view and goes up; that middle is y = 2 on the screen, so 2.35 is red and 1.5 blue.
  At<Renderer>("Screen").OwnMaterial()->texture = far.target = Texture::ForCamera({64, 64});
  EXPECT_TRUE(Shows({0, 2.35f, 0}, RED));
  EXPECT_TRUE(Shows({0, 1.5f, 0}, BLUE));
}

TEST_F(Drawing, ACameraThatKeepsItsDepthLetsAMaterialShowIt) {
  // Nearer is darker: the depth buffer holds 0.53 at 2 units and 0.92 at 8, between clips 1 and 20.
  Load(R"(
    - {name: Probe, at: [0, 0, -10], Camera: {layers: [Skybox], nearClip: 1, farClip: 20, depthTextureMode: depth}}
    - {layer: Skybox, at: [-0.7, 0, -8], Renderer: {mesh: {quad: [1.2, 2]}, material: unlit}}
    - {layer: Skybox, at: [2.5, 0, -2], Renderer: {mesh: {quad: [4, 4]}, material: unlit}}
    - {name: Screen, Renderer: {mesh: {quad: [8, 6]}, material: unlit}})");
  // Depth is kept on request: a camera that was given no depthTextureMode has no such texture.
  EXPECT_EQ(Eye().DepthTexture(), nullptr);
  Eye().layers = LayerMask::Of({0});
  Camera& probe = At<Camera>("Probe");
  probe.target = Texture::ForCamera({64, 48});
  // The target comes first, as the depth texture shares its size. The material gets the texture
  // just once, so it has to go on showing the depth when the quality changes below.
  At<Renderer>("Screen").OwnMaterial()->texture = probe.DepthTexture();
  for (const Quality quality : {Quality::Low, Quality::High}) {
    Graphics::SetQuality(quality);
    // A distance z is stored as 20 * (z - 1) / (19 * z): 20 / 38 = 0.53 at 2 and 140 / 152 = 0.92
    // at 8. It fills the red channel alone, so the far clip, 1, shows as pure red.
    EXPECT_NEAR(Seen({-1.8f, 0, 0}).r, 0.53f, 0.04f);
    EXPECT_NEAR(Seen({1.6f, 0, 0}).r, 0.92f, 0.03f);
    EXPECT_TRUE(Shows({3.6f, 0, 0}, RED)) << "nothing, at the far clip";
    EXPECT_EQ(probe.DepthTexture()->Size(), IVec2(64, 48));
  }
}

TEST_F(Drawing, AnOverlayIsClippedAndLeftOutOfPhotos) {
  struct Panel : Referable, IOverlay {
    int OverlayOrder() const override { return 0; }
    void DrawOverlay(DrawList& list, IVec2) override {
      // The clip moves with the pose and leaves x from 40 to 60 and y from 0 to 20. Row 110 from
      // the top is inside; column 70 is not, though the quad would reach 130.
      list.SetSpace({PoseMatrix({40, 0, 0}, NO_ROTATION), Rect{{0, 0}, {20, 20}}});
      const Vertex corners[] = {{{0, 0, 0}}, {{0, 90, 0}}, {{90, 90, 0}}, {{90, 0, 0}}};
      list.AddQuads(corners, material);
    }
    Material material{.shader = Shader::Unlit, .color = RED};
  } panel;
  Roster<IOverlay>::Join(panel);
  EXPECT_EQ(Picture().At(50, 110), RED);
  EXPECT_EQ(Picture().At(70, 110), COLOR_BLACK);
  EXPECT_EQ(Graphics::Capture(SIZE, Overlays::Skip).At(50, 110), COLOR_BLACK);
}

TEST_F(Drawing, SceneryTakesFewCallsAndStillFollowsChanges) {
  Load(R"(
    - {at: [-4, 3, 0], repeat: {count: 40, step: [0.2, 0, 0]}, Renderer: {mesh: {box: 0.2}}}
    - {at: [0, 0, -200], repeat: {count: 40, step: [1, 0, 0]}, Renderer: {mesh: {sphere: 1}}}
    - {name: A, at: [-3, 0, 0], Renderer: {mesh: {quad: 1.1}, material: unlit, tint: "#f00"}}
    - {name: B, active: false, scale: [-1, 1, 1], Renderer: {mesh: {quad: 1.2}, material: unlit}}
    - {name: C, at: [3, 0, 0], Renderer: {mesh: {quad: 1.3}, material: unlit}})");
  Eye().hasShadows = false;
  // Come after its scene, it is drawn on its own until it has settled.
  Frames(1);
  At("B").SetActive(true);
  EXPECT_TRUE(Shows(VEC_ZERO, COLOR_WHITE)) << "mirrored, on its own";
  Frames(10);
  EXPECT_TRUE(Shows(VEC_ZERO, COLOR_WHITE)) << "mirrored, in a batch";
  EXPECT_TRUE(Shows({-3, 0, 0}, RED));
  // One call takes the boxes and the other the three unlit quads, merged though they differ in
  // size. The spheres at z = -200 are behind the eye and add neither calls nor triangles, so 480 +
  // 6 remain.
  EXPECT_EQ(Graphics::Statistics().drawCalls, 2);
  EXPECT_EQ(Graphics::Statistics().triangles, 40 * 12 + 3 * 2);

  // A move, a switching off and a new colour each have to reach what was already merged; the
  // checks for black catch a copy left behind in the batch.
  At("A").Move({0, -3, 0});
  At("B").SetActive(false);
  At<Renderer>("C").OwnMaterial()->color = GREEN;
  EXPECT_TRUE(Shows({-3, 0, 0}, COLOR_BLACK));
  EXPECT_TRUE(Shows({-3, -3, 0}, RED));
  EXPECT_TRUE(Shows(VEC_ZERO, COLOR_BLACK));
  EXPECT_TRUE(Shows({3, 0, 0}, GREEN));
  At("B").SetActive(true);
  EXPECT_TRUE(Shows(VEC_ZERO, COLOR_WHITE));
}

// Two boards in the world, each a round-cornered blue panel with a green picture on it. Apart, the
// panels take one call and the pictures another, and keep their shapes however they are turned;
// where the near board covers the far one's picture, its panel must still come after that picture.
TEST_F(Drawing, BoardsApartShareCallsAndOverlappingBoardsKeepTheirOrder) {
  Provide("images/green.svg",
          R"(<svg width="8" height="8"><rect width="8" height="8" fill="#0f0"/></svg>)");
  for (const std::string_view name : {"Far", "Near"}) {
    // Braces are doubled because fmt reads the text. At a scale of 0.01 a panel measures 2 x 1
    // units and its picture 1.2 x 0.6.
    Load(fmt::format(R"(
      - name: {}
        scale: 0.01
        Canvas: {{mode: world}}
        UIRect: {{size: [200, 100]}}
        Image: {{color: "#00f", radius: 16}}
        children: [{{UIRect: {{size: [120, 60]}}, Image: {{texture: green}}}}])",
                     name));
  }
  Eye().hasShadows = false;
  const auto calls = [] {
    Picture();
    return Graphics::Statistics().drawCalls;
  };
  const Quat turned = glm::angleAxis(20 * DEG_TO_RAD, VEC_UP);
  for (const Quality quality : {Quality::Low, Quality::High}) {
    Graphics::SetQuality(quality);
    At("Far").SetPose({-2, 0, 0}, turned);
    At("Near").SetPose({2, 0, -1}, turned);
    EXPECT_EQ(calls(), 2);
    EXPECT_TRUE(Shows({-2, 0, 0}, GREEN));
    EXPECT_TRUE(Shows({2, 0, -1}, GREEN));
    // 0.8 to the side is past the picture's half width of 0.6 but within the panel's 1; 0.4 up is
    // past 0.3 but within 0.5.
    EXPECT_TRUE(Shows({2.8f, 0, -1}, BLUE));
    EXPECT_TRUE(Shows({2, 0.4f, -1}, BLUE));

    // The near panel's left half lies over the far picture's right half.
    At("Far").SetPose({-2, 0, 0}, NO_ROTATION);
    At("Near").SetPose({-0.8f, 0, -1}, NO_ROTATION);
    // Far panel, far picture, near panel, near picture: no two can share a call without breaking
    // that order. At x = -1.5 the near panel, which starts at -1.8, covers the far picture, which
    // ends at -1.4.
    EXPECT_EQ(calls(), 4);
    EXPECT_TRUE(Shows({-1.5f, 0, -1}, BLUE));
    EXPECT_TRUE(Shows({-0.8f, 0, -1}, GREEN));
    EXPECT_TRUE(Shows({-2.5f, 0, 0}, GREEN));
  }
}

TEST_F(Drawing, AScenesSceneryIsMergedFromItsFirstPictureAndFollowsWhatMovesAtOnce) {
  Load(R"(
    - {at: [-4, 3, 0], repeat: {count: 6, step: [1, 0, 0]}, Renderer: {mesh: {box: 0.5}, material: unlit}}
    - {name: A, at: [-3, 0, 0], Renderer: {mesh: {quad: 1.1}, material: unlit, tint: "#f00"}}
    - {name: B, at: [3, 0, 0], Renderer: {mesh: {quad: 1.2}, material: unlit, tint: "#0f0"}})");
  Eye().hasShadows = false;
  EXPECT_TRUE(Shows({-3, 0, 0}, RED));
  // Different meshes and tints do not split the batch, as long as the material is the same.
  EXPECT_EQ(Graphics::Statistics().drawCalls, 1);

  // Moved before it has settled: its batch is made again without it, not left where it was.
  At("A").Move({0, -3, 0});
  EXPECT_TRUE(Shows({-3, 0, 0}, COLOR_BLACK));
  EXPECT_TRUE(Shows({-3, -3, 0}, RED));
  EXPECT_TRUE(Shows({3, 0, 0}, GREEN));
  // One call for the batch without A and one for A alone, until it has stood still long enough to
  // be merged again.
  EXPECT_EQ(Graphics::Statistics().drawCalls, 2);
  Frames(Renderer::SETTLING_FRAMES);
  EXPECT_TRUE(Shows({-3, -3, 0}, RED));
  EXPECT_EQ(Graphics::Statistics().drawCalls, 1);
}

TEST_F(Drawing, CopiesOfAMaterialAreDrawnTogetherWhileTheyLookAlike) {
  // Come after the scene, they are not yet merged into its scenery.
  Load(R"(
    - name: Balls
      active: false
      children:
        - {name: A, at: [-3, 0, 0], Renderer: {mesh: {sphere: 1}, material: {shader: unlit, color: "#f00"}}}
        - {name: B, Renderer: {mesh: {sphere: 1}, material: {shader: unlit, color: "#f00"}}}
        - {name: C, at: [3, 0, 0], Renderer: {mesh: {sphere: 1}, material: {shader: unlit, color: "#f00"}}})");
  Frames(1);
  At("Balls").SetActive(true);
  Eye().hasShadows = false;
  // This gives B a copy of its own with the same values, which must not cost a call; only the new
  // colour below sets C apart.
  At<Renderer>("Balls/B").OwnMaterial();
  Picture();
  EXPECT_EQ(Graphics::Statistics().drawCalls, 1);
  At<Renderer>("Balls/C").OwnMaterial()->color = GREEN;
  EXPECT_TRUE(Shows({3, 0, -1}, GREEN));
  EXPECT_TRUE(Shows({0, 0, -1}, RED));
  EXPECT_EQ(Graphics::Statistics().drawCalls, 2);
}

TEST_F(Drawing, ADistantMeshIsDrawnCoarser) {
  Load("- {name: Ball, Renderer: {mesh: {sphere: 2, sides: 32}, material: unlit}}");
  Graphics::SetQuality(Quality::Low);
  Eye().hasShadows = false;
  Picture();
  const int near = Graphics::Statistics().triangles;
  At("Ball").Move({0, 0, 100});
  // The ball names no coarse forms, so a simpler mesh has to come about by itself. The brightness
  // shows that it is still drawn, since a ball that vanished would lower the count too.
  EXPECT_GT(Brightness({0, 0, 100}), 0.7f);
  EXPECT_LT(Graphics::Statistics().triangles, near / 2);
}

// On low quality a view blurs about a hundredth of the distance away: the ball's forms take over
// beyond 10, 29 and 96.
TEST_F(Drawing, FormsMadeByHandStandInFromAfarTexturedOrNot) {
  Provide("images/flag.svg", RED_OVER_BLUE);
  // The forms are listed out of order, so they have to be chosen by their blur and not by their
  // place in the list.
  Load(R"(
    - name: Ball
      Renderer:
        mesh: {sphere: 1, sides: 32}
        material: {shader: unlit, texture: flag}
        coarseForms: [{blur: 0.3, mesh: {box: 1.6}}, {blur: 0.1, mesh: {sphere: 1, sides: 8}}, {blur: 1}])");
  Graphics::SetQuality(Quality::Low);
  Eye().hasShadows = false;
  const auto trianglesAt = [](float z) {
    At("Ball").SetPosition({0, 0, z});
    Picture();
    return Graphics::Statistics().triangles;
  };
  const int full = trianglesAt(0);
  const int eightSided = trianglesAt(2);
  EXPECT_GT(full, 4 * eightSided);
  EXPECT_GT(eightSided, 12);
  EXPECT_TRUE(Shows({0, 0.6f, 2}, RED));
  // Twelve triangles are the six faces of the box. The last form has no mesh, so beyond its
  // distance nothing is drawn.
  EXPECT_EQ(trianglesAt(25), 12);
  EXPECT_TRUE(Shows({-0.4f, -0.4f, 25}, BLUE));
  EXPECT_EQ(trianglesAt(100), 0);
  EXPECT_EQ(trianglesAt(0), full);
}

// An overlay is measured in pixels, and blurs as much of them as the world does of the screen's
// height: on low quality, about one pixel of this picture's 120.
TEST_F(Drawing, AModelOnAnOverlayTakesItsCoarseFormOnlyWhereItIsSmall) {
  Load(R"(
    - name: Ball
      active: false
      Renderer:
        mesh: {sphere: 1, sides: 32}
        material: unlit
        coarseForms: [{blur: 0.1, mesh: {sphere: 1, sides: 8}}])");
  struct Tile : Referable, IOverlay {
    int OverlayOrder() const override { return 0; }
    void DrawOverlay(DrawList& list, IVec2) override {
      // One unit of the model becomes as many pixels as the size says, so a blur of about one
      // pixel is 1 / 9 = 0.11 units at size 9, past the form's 0.1, but stays below that at size
      // 12.
      list.SetSpace({PoseMatrix({80, 60, 0}, NO_ROTATION, Vec3(size)), std::nullopt});
      renderer->DrawAt(list, Mat4(1));
    }
    const Renderer* renderer = nullptr;
    float size = 0;
  } tile;
  // DrawOverlay uses this pointer unchecked, so it is set before the tile joins the roster. The
  // ball itself is inactive, so the triangles counted are those the tile draws.
  tile.renderer = At("Ball").Get<Renderer>();
  Roster<IOverlay>::Join(tile);
  Eye().hasShadows = false;
  const auto trianglesAt = [&](Quality quality, float size) {
    Graphics::SetQuality(quality);
    tile.size = size;
    Picture();
    return Graphics::Statistics().triangles;
  };
  const int full = trianglesAt(Quality::Low, 40);
  const int coarse = trianglesAt(Quality::Low, 9);
  EXPECT_GT(coarse, 12);
  EXPECT_GT(full, 8 * coarse);
  EXPECT_EQ(trianglesAt(Quality::High, 9), full) << "high quality blurs less than half as much";
  EXPECT_EQ(trianglesAt(Quality::Low, 12), full) << "blurred by 0.09 only";
}

TEST_F(Drawing, UnloadingASceneFreesWhatItPutOnTheCard) {
  Provide("images/flag.svg", RED_OVER_BLUE);
  Load("- Renderer: {mesh: {sphere: 2}, material: {texture: flag}}");
  Frames(10);
  Picture();
  EXPECT_GE(Graphics::Statistics().residentAssets, 2);
  // An empty list takes the place of the scene's content, so the new scene brings no assets and
  // the count has to fall to zero.
  Provide("scenes/" + Scenes::Names().front() + ".yaml", "[]");
  Scenes::Load(Scenes::Names().front());
  Frames(2);
  Picture();
  EXPECT_EQ(Graphics::Statistics().residentAssets, 0);
}

TEST_F(Drawing, EveryPatternBlendAndShaderCompiles) {
  Provide("images/flag.svg", RED_OVER_BLUE);
  Load("- {name: Ball, Renderer: {mesh: {sphere: 2}, material: {texture: flag, wind: 0.1}}}");
  Material& material = *At<Renderer>("Ball").OwnMaterial();
  // The setting is changed in place and stays at its last entry: blends are tried with the last
  // pattern, shaders with the last pattern and blend, and not every combination is drawn.
  const auto tryEach = [&]<class E>(E& setting) {
    for (const EnumEntry& entry : EnumEntries<E>()) {
      setting = static_cast<E>(entry.value);
      EXPECT_NO_THROW(Picture()) << entry.name;
    }
  };
  tryEach(material.pattern);
  tryEach(material.blend);
  tryEach(material.shader);
}

TEST_F(Drawing, AShaderThatDoesNotCompileIsNamed) {
  Provide("shaders/sky.glsl", "void main() { nonsense; }");
  Eye().clear = ClearMode::Sky;
  // A shader that fails to compile makes Picture throw, so the line after it is reached only if
  // the broken text went unnoticed.
  try {
    Picture();
    ADD_FAILURE();
  } catch (const std::exception& failure) {
    EXPECT_TRUE(Contains(failure.what(), "content/shaders/sky.glsl")) << failure.what();
    EXPECT_TRUE(Contains(failure.what(), "nonsense")) << failure.what();
  }
}

}  // namespace
}  // namespace Qel
