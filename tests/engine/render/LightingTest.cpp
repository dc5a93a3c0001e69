#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/PictureTest.h"

namespace Qel {
namespace {

class Lighting : public PictureTest {
 protected:
  static constexpr Vec3 IN_SHADOW{4, 0, 0}, IN_THE_SUN{-4, 0, 0};

  Lighting() {
    Load(R"(
      - {name: Sun, turn: [45, 90, 0], Light: {}}
      - {name: Floor, Renderer: {mesh: {plane: 60, color: "#c0c0c0"}}}
      - {name: Block, at: [0, 4, 0], Renderer: {mesh: {box: 2}}})");
    LookFrom({0, 8, -12});
  }

  static bool HasShadow() { return Brightness(IN_SHADOW) < 0.8f * Brightness(IN_THE_SUN); }
};

TEST_F(Lighting, TheSunCastsACoolShadowUnlessToldNotTo) {
  for (const Shadows shadows : {Shadows::None, Shadows::Hard, Shadows::Soft}) {
    At<Light>("Sun").shadows = shadows;
    EXPECT_EQ(HasShadow(), shadows != Shadows::None);
  }
  EXPECT_GT(Seen(IN_SHADOW).b, Seen(IN_SHADOW).r);
  EXPECT_GT(Seen(IN_THE_SUN).r, Seen(IN_THE_SUN).b);
}

// Low quality blurs about a hundredth of the distance from the eye away, and twice as much in a
// shadow: the ball's box takes over at 40 in sight, and at 20 in its shadow.
TEST_F(Lighting, AShadowIsCastAsCoarselyAsTheEyeAllows) {
  Graphics::SetQuality(Quality::Low);
  Picture();
  const int scenery = Graphics::Statistics().triangles;
  Load(R"(
    - name: Ball
      Renderer: {mesh: {sphere: 1, sides: 32}, coarseForms: [{blur: 0.4, mesh: {box: 2}}]})");
  const auto trianglesAt = [&](Vec3 place) {
    At("Ball").SetPosition(place);
    Picture();
    return Graphics::Statistics().triangles - scenery;
  };
  const int near = trianglesAt({0, 2, 0});
  EXPECT_GT(near, 1000);
  EXPECT_EQ(trianglesAt({0, 2, 14}), near / 2 + 12);
}

TEST_F(Lighting, NoSurfaceShadesItself) {
  At("Block").SetActive(false);
  Light& sun = At<Light>("Sun");
  sun.shadowResolution = 512;
  for (const float pitch : {12.0f, 40.0f, 89.0f}) {
    sun.GetObject().SetRotation(Euler(pitch, 33, 0));
    sun.shadows = Shadows::None;
    const Bytes unshadowed = Picture().rgba;
    sun.shadows = Shadows::Soft;
    EXPECT_TRUE(std::ranges::equal(Picture().rgba, unshadowed, [](int a, int b) {
      return std::abs(a - b) <= 2;
    })) << pitch;
  }
}

TEST_F(Lighting, AShadowStaysPutWhileTheCameraCreeps) {
  At<Light>("Sun").shadowResolution = 128;
  Eye().orthographicSize = 8;
  const Bytes before = Picture().rgba;
  At("Eye").Move(At("Eye").Forward() * 0.3f);
  EXPECT_TRUE(std::ranges::equal(Picture().rgba, before,
                                 [](int a, int b) { return std::abs(a - b) <= 4; }));
}

// The shadows of still things near the eye are kept from picture to picture.
TEST_F(Lighting, KeptShadowsFollowWhatMovesOrGoesAndWhereTheEyeGoes) {
  Graphics::SetQuality(Quality::Low);
  Load(R"(
    - {name: Far floor, at: [60, 0, 0], Renderer: {mesh: {plane: 30, color: "#c0c0c0"}}}
    - {name: Far block, at: [60, 4, 0], Renderer: {mesh: {box: 2}}})");
  Frames(10);
  EXPECT_TRUE(HasShadow());
  At("Block").SetPosition({0, 4, 30});
  EXPECT_FALSE(HasShadow());
  At("Block").SetPosition({0, 4, 0});
  EXPECT_TRUE(HasShadow());
  Frames(10);
  At("Block").SetActive(false);
  EXPECT_FALSE(HasShadow());

  At("Eye").SetPose({60, 8, -12}, LookRotation(Vec3(0, -8, 12)));
  EXPECT_LT(Brightness({64, 0, 0}), 0.8f * Brightness({56, 0, 0}));
}

// The kept map is put back wherever the last picture's moving things were, each apart.
TEST_F(Lighting, ThingsThatMoveApartLeaveNoShadowsBehind) {
  Graphics::SetQuality(Quality::Low);
  Load("- {name: Other block, at: [0, 4, 6], Renderer: {mesh: {box: 2}}}");
  Frames(10);
  const auto shaded = [] {
    return std::pair(HasShadow(), Brightness({4, 0, 6}) < 0.8f * Brightness({-4, 0, 6}));
  };
  ASSERT_EQ(shaded(), std::pair(true, true));
  for (const char* block : {"Block", "Other block"}) At(block).Move({0, 0.01f, 0});
  ASSERT_EQ(shaded(), std::pair(true, true));
  for (const char* block : {"Block", "Other block"}) At(block).Move({300, 0, 0});
  EXPECT_EQ(shaded(), std::pair(false, false));
}

// A kept map that the eye is leaving is drawn anew beside it a share a picture, so that no picture
// of a walk pays for all the still things' shadows at once, and none goes without them.
TEST_F(Lighting, KeptShadowsAreRenewedAShareAPictureAsTheEyeWalks) {
  Graphics::SetQuality(Quality::Low);
  Load(R"(
    - {name: Red post, at: [-6, 1, 6], Renderer: {mesh: {box: 1}, material: {color: "#c04040"}}}
    - {name: Green post, at: [-3, 1, 6], Renderer: {mesh: {box: 1}, material: {color: "#40c040"}}}
    - {name: Blue post, at: [3, 1, 6], Renderer: {mesh: {box: 1}, material: {color: "#4040c0"}}}
    - {name: Gold post, at: [6, 1, 6], Renderer: {mesh: {box: 1}, material: {color: "#c0a040"}}})");
  // Small things' shadows are drawn together, so what a picture pays shows in its triangles.
  const auto trianglesFrom = [](Vec3 place) {
    At("Eye").SetPosition(place);
    Picture();
    return Graphics::Statistics().triangles;
  };
  Vec3 place{0, 8, -12};
  const int first = trianglesFrom(place);
  int most = 0;
  // A walk away, and a run back whose pictures come far apart, as where each takes long to draw.
  for (const auto& [stride, steps] : {std::pair(-0.5f, 40), std::pair(2.0f, 10)}) {
    for (int step = 1; step <= steps; ++step) {
      place.z += stride;
      most = std::max(most, trianglesFrom(place));
      ASSERT_TRUE(HasShadow()) << stride << " " << step;
    }
  }
  // A cut leaves nothing kept that serves, and the whole map is drawn anew.
  trianglesFrom({0, 8, 200});
  EXPECT_LT(most, first);
  EXPECT_EQ(trianglesFrom(place), first);
  EXPECT_TRUE(HasShadow());
}

// Small things' shadows are drawn with few calls between them, and each still falls where its thing
// stands: many copies of one mesh, each at its own place, and mirrored sheets with their tops still
// to the sun.
TEST_F(Lighting, SmallThingsCastTheirShadowsTogetherEachWhereItStands) {
  At("Block").SetActive(false);
  constexpr int COPIES = 8;  // too many to be merged into the scenery
  std::string things;
  for (int i = 0; i < COPIES; ++i) {
    const float z = -3 + 1.5f * i;
    things += fmt::format(R"(
      - {{name: Post {0}, at: [0, 2, {1}], Renderer: {{mesh: {{box: 1}}}}}}
      - {{name: Sheet {0}, at: [-6, 2, {1}], scale: [-1, 1, 1], Renderer: {{mesh: {{plane: 1}}}}}})",
                          i, z);
  }
  Load(things);
  const float sunlit = Brightness({5, 0, 0});
  for (int i = 0; i < COPIES; ++i) {
    const float z = -3 + 1.5f * i;
    EXPECT_LT(Brightness({2, 0, z}), 0.8f * sunlit) << i;
    EXPECT_LT(Brightness({-4, 0, z}), 0.8f * sunlit) << i;
  }
}

// Drawing the world where nobody sees, behind a loading card, passes over what needs nothing new,
// and the kept shadows that it drew do not serve the first picture after it.
TEST_F(Lighting, KeptShadowsOfAPreparedWorldAreWhole) {
  Graphics::SetQuality(Quality::Low);
  Frames(10);
  Picture();
  LookFrom({-24, 8, -6});
  Graphics::SetWorldCovered(true);
  Graphics::PrepareWorld();
  Graphics::DrawNow();
  Graphics::SetWorldCovered(false);
  EXPECT_TRUE(HasShadow());
}

// Drawn anew after a cut, a kept map holds at first only the still things whose shadows can fall
// in sight, and the next picture adds the rest: a post out of sight whose shadow falls across the
// view is there from the first, and one whose shadow falls away from it follows.
TEST_F(Lighting, KeptShadowsDrawnAnewShadeWhatIsInSightFirstAndTheRestNext) {
  Graphics::SetQuality(Quality::Low);
  Load(R"(
    - {name: Tall post, at: [-30, 15, 0], Renderer: {mesh: {box: [1, 30, 1]}}}
    - {name: Short post, at: [14, 1, 0], Renderer: {mesh: {box: 1}, material: {color: "#c04040"}}})");
  Frames(10);
  ASSERT_LT(Brightness({-5, 0, 0}), 0.8f * Brightness({-5, 0, -3}));
  const auto draw = [] {
    Bitmap picture = Picture();
    return std::pair(Graphics::Statistics().drawCalls, std::move(picture.rgba));
  };
  const auto [kept, whole] = draw();

  At("Eye").SetPosition({0, 8, 200});
  draw();
  draw();
  At("Eye").SetPosition({0, 8, -12});
  const auto [first, firstPicture] = draw();
  const auto [second, secondPicture] = draw();
  EXPECT_EQ(firstPicture, whole);
  EXPECT_EQ(secondPicture, whole);
  EXPECT_GT(first, kept);
  EXPECT_EQ(second, kept + 1);  // the short post
  EXPECT_EQ(draw().first, kept);
  // The pictures take it up as the eye comes to see its shadow.
  At("Eye").SetPosition({5, 8, -12});
  EXPECT_LT(Brightness({15, 0, 0}), 0.8f * Brightness({15, 0, 3}));
}

TEST_F(Lighting, SceneryCastsShadowsFromAfarAboveTheLowestQuality) {
  Frames(10);
  LookFrom({0, 70, -70});
  Eye().fieldOfView = 10;
  Environment::Current().hasFog = false;
  EXPECT_TRUE(HasShadow());
  Graphics::SetQuality(Quality::Low);
  EXPECT_FALSE(HasShadow());
}

TEST_F(Lighting, WithoutSunAndAmbientOnlyALampLights) {
  At("Sun").SetActive(false);
  Environment::Current().ambientMode = AmbientMode::Flat;
  Environment::Current().ambientFlat = COLOR_BLACK;
  Load(R"(- {at: [4, 1, 0], Light: {kind: point, color: "#f00", range: 4}})");
  EXPECT_TRUE(Shows({-4, 0, 0}, COLOR_BLACK));
  EXPECT_GT(Seen({4, 0, 0}).r, 0.5f);
  EXPECT_EQ(Seen({4, 0, 0}).g, 0);
}

TEST_F(Lighting, FogTakesTheColourOfTheSkysHorizon) {
  Load(R"(- Environment: {fogStart: 1, fogEnd: 8,
                          sky: {shader: sky, color: "#00f", secondColor: "#f00", clouds: 0}})");
  EXPECT_TRUE(Shows(IN_THE_SUN, RED));
  Environment::Current().hasFog = false;
  EXPECT_GT(Brightness(IN_THE_SUN), 0.5f);

  Eye().clear = ClearMode::Sky;
  At("Block").SetActive(false);
  LookFrom({0, -1, -0.1f});
  EXPECT_TRUE(Shows({2, 8, 0}, BLUE));
}

TEST_F(Lighting, WaterFoamsAtTheShoreDarkensWithDepthAndMoves) {
  At("Block").SetActive(false);
  At("Floor").SetRotation(Euler(0, 0, 30));
  Load("- Renderer: {mesh: {plane: 60}, material: water}");
  Frames(10);  // until the floor counts as scenery, which is all that makes a shore
  EXPECT_GT(Seen({-0.15f, 0, 0}).r, 0.85f);
  EXPECT_GT(Brightness({-3, 0, 0}), Brightness({-9, 0, 0}));
  const Bytes before = Picture().rgba;
  Wait(1);
  EXPECT_NE(Picture().rgba, before);
}

TEST_F(Lighting, WaterFoamsAboutSceneryButNotAboutWhatMoves) {
  At("Floor").SetRotation(Euler(0, 0, 30));
  Load("- Renderer: {mesh: {plane: 60}, material: water}");
  Object& block = At("Block");
  const Vec3 beforeTheBlock{-6, 0, -1.15f};
  for (const bool moves : {false, true}) {
    block.SetPosition({-6, 0, 0});
    Frames(10);
    if (moves) block.Move({0, 0.01f, 0});
    Frames(2);
    EXPECT_EQ(Seen(beforeTheBlock).r > 0.85f, !moves) << moves;
  }
}

}  // namespace
}  // namespace Qel
