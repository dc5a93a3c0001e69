#include "engine/render/Environment.h"
#include "engine/render/LightProbe.h"
#include "engine/render/PictureTest.h"
#include "engine/render/Renderer.h"

namespace Qel {
namespace {

constexpr Color GREY{0.5f, 0.5f, 0.5f};

testing::AssertionResult Near(Color actual, Color expected) {
  return Qel::Near(actual.ToVec4(), expected.ToVec4(), 1e-4f);
}

class LightProbes : public PictureTest {};

TEST_F(LightProbes, APointBetweenProbesTakesTheirBlendAndOpenAirMakesUpTheRest) {
  // A dark cave at the origin, a blue pool 4 further on; each reaches as far as the other.
  Load(R"(
    - {name: Cave, LightProbe: {ambient: "#000", sunlight: "#000", reach: 4}}
    - {name: Pool, at: [4, 0, 0], LightProbe: {ambient: "#00f", sunlight: "#f00", reach: 4}})");
  const struct {
    float x;
    Color ambient, sunlight;
  } CASES[] = {
      {0, COLOR_BLACK, COLOR_BLACK},
      {1, {0, 0, 0.25f}, {0.25f, 0, 0}},
      {2, {0, 0, 0.5f}, {0.5f, 0, 0}},
      {3, {0, 0, 0.75f}, {0.75f, 0, 0}},
      {-2, GREY, GREY},                       // half the cave, half the open air
      {6, {0.5f, 0.5f, 1}, {1, 0.5f, 0.5f}},  // half the pool
      {-4, COLOR_WHITE, COLOR_WHITE},         // just out of reach
  };
  for (const auto& [x, ambient, sunlight] : CASES) {
    const ProbeLight light = LightProbe::Sample({x, 0, 0});
    EXPECT_TRUE(Near(light.ambient, ambient)) << x;
    EXPECT_TRUE(Near(light.sunlight, sunlight)) << x;
  }
  EXPECT_TRUE(LightProbe::Sample({0, 0, 4}).IsOpen());

  // Weights above 1 are shared out, not added up.
  Load(R"(- {at: [0, 0, 0.5], LightProbe: {ambient: "#000", sunlight: "#000", reach: 4}})");
  EXPECT_TRUE(Near(LightProbe::Sample({0, 0, 0.25f}).ambient, COLOR_BLACK));
}

TEST_F(LightProbes, ABoxWeighsAllWithinAndFadesOverItsReachOutside) {
  Load(
      R"(- {name: Water, at: [0, -3, 0], LightProbe: {ambient: "#000", size: [200, 2, 200], reach: 2}})");
  EXPECT_TRUE(Near(LightProbe::Sample({90, -2, -90}).ambient, COLOR_BLACK));
  EXPECT_TRUE(Near(LightProbe::Sample({0, -1, 0}).ambient, GREY));
  EXPECT_TRUE(Near(LightProbe::Sample({0, -7, 0}).ambient, COLOR_WHITE));
  At("Water").SetActive(false);
  EXPECT_TRUE(LightProbe::Sample({0, -3, 0}).IsOpen());
}

TEST_F(LightProbes, ARendererIsLitAsItsAnchorIsAndDrawnWithThoseLitAlike) {
  Load(R"(
    - {name: Sun, turn: [30, 0, 0], Light: {shadows: none}}
    - {name: Dark, at: [0, 0, -20], LightProbe: {ambient: "#000", sunlight: "#000", reach: 1}}
    - {name: Deep, at: [0, 0, -30], LightProbe: {ambient: "#000", sunlight: "#00f", reach: 1}}
    - {name: Anchor}
    - {name: A, at: [-2, 0, 0], Renderer: {mesh: {box: 1.5}, probeAnchor: /Anchor}}
    - {name: B, at: [2, 0, 0], Renderer: {mesh: {box: 1.5}, probeAnchor: /Anchor}})");
  Eye().hasShadows = false;
  Frames(10);  // long enough to be merged into the scenery, which is lit alike in open air
  const Color lit = Seen({-2, 0, -0.75f});
  EXPECT_GT(lit.g, 0.5f);
  EXPECT_EQ(Seen({2, 0, -0.75f}), lit);
  EXPECT_EQ(Graphics::Statistics().drawCalls, 1);

  // Where the box stands does not matter: the anchor is in the dark, and the box leaves the
  // scenery to be lit so.
  At("Anchor").SetPosition({0, 0, -20});
  EXPECT_TRUE(Shows({-2, 0, -0.75f}, COLOR_BLACK));
  At<Renderer>("B").SetProbeAnchor(&At("Deep"));
  const Color underWater = Seen({2, 0, -0.75f});
  EXPECT_GT(underWater.b, 0.5f);
  EXPECT_LT(underWater.g, 0.05f);
  EXPECT_EQ(Graphics::Statistics().drawCalls, 2);

  // One that does not take probes keeps the light outside, anchor or not.
  At<Renderer>("A").SetUsesLightProbes(false);
  EXPECT_EQ(Seen({-2, 0, -0.75f}), lit);
}

}  // namespace
}  // namespace Qel
