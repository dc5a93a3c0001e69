/*
 * Sets up OpenGL's drawing state by hand, has it read into a Rehearsal, and checks that other
 * threads arrive at the same state when they draw from it. The first fixture supplies the context,
 * the reading and the waiting. Its outcomes are shared with the threads that fill them, so a test
 * waits for isDone before it compares madeIn with the state it read. The second fixture goes
 * through a loaded scene instead, and counts the states that were new to a picture.
 */
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/platform/WallClock.h"
#include "engine/platform/Window.h"
#include "engine/render/PictureTest.h"
#include "engine/render/gl/Rehearsals.h"
#include "engine/render/gl/Target.h"

namespace Qel {
namespace {

class Rehearsing : public testing::Test {
 protected:
  // The tests call OpenGL directly, so a context must be there before their bodies run. Members
  // are built before this body, so the app exists by the time the window is asked for one.
  Rehearsing() { Window::Get().EnsureContext(); }

  // Reads what is bound and switched on at the moment of the call, so a test sets its whole state
  // first. A missing rehearsal is reported and replaced by an empty one, because googletest's
  // fatal assertions cannot be used in a function that returns a value.
  static Rehearsal Read(Features features, bool hasBlendShape = false) {
    std::optional<Rehearsal> rehearsal =
        Rehearsal::Read("surface", Program::SourcesOf("surface", features), hasBlendShape);
    EXPECT_TRUE(rehearsal);
    return rehearsal.value_or(Rehearsal{});
  }

  // Looks every 10 ms until each outcome is done, and gives up after 60 seconds, so that a thread
  // that hangs fails the test and does not stall the run.
  static void AwaitAll(std::span<const std::shared_ptr<const Rehearsals::Outcome>> outcomes) {
    for (const double end = WallClock::Monotonic() + 60; WallClock::Monotonic() < end;) {
      if (std::ranges::all_of(outcomes, [](const auto& outcome) { return outcome->isDone.load(); }))
        return;
      WallClock::Sleep(0.01);
    }
    FAIL() << "the rehearsals did not end";
  }

  App app{{.window = {.size = {16, 16}}}};
};

// The other thread's draw finds the state that the playing thread's draw would: the shapes of the
// textures on every unit, the target, blending, depth and faces, as the driver compiles for them.
TEST_F(Rehearsing, AnotherThreadDrawsInTheStateThatWasReadHere) {
  const Target world({7, 5});
  world.GetSurface().Bind();
  GlTexture picture, shadows;
  BindTexture(TextureUnit::Picture, picture);
  // 6 wide and 8 high: only the height is a power of two, which is the 0 and 1 expected below.
  // Null pixels reserve the storage alone, for only the shape matters here.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 6, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenerateMipmap(GL_TEXTURE_2D);
  SetSampling(GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT);
  BindTexture(TextureUnit::NearShadows, shadows);
  // One level and no mipmaps, hence the plain linear filter. The compare mode set below belongs to
  // the texture's state, and has to be read along with its format.
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, 64, 64);
  SetSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  // Blending, depth and faces are all moved away from OpenGL's defaults. A thread that left one of
  // them alone would end in another state than the one read here.
  SetSwitch(GL_BLEND, true);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  SetSwitch(GL_DEPTH_TEST, true);
  glDepthFunc(GL_GREATER);
  glDepthMask(false);
  SetSwitch(GL_CULL_FACE, true);
  glCullFace(GL_FRONT);
  const Rehearsal lit =
      Read(Features().Add(Feature::ShaderLit).Add(Feature::Textured).Add(Feature::Shadows), true);

  ASSERT_TRUE(lit.state.textures[0] && lit.state.textures[2]);
  const TextureShape& seen = *lit.state.textures[0];
  EXPECT_EQ(seen.format, GL_RGBA8);
  EXPECT_EQ(std::tuple(seen.isPowerOfTwoWide, seen.isPowerOfTwoHigh, seen.hasMipmaps),
            std::tuple(0, 1, 1));
  EXPECT_EQ(std::tuple(seen.shrinking, seen.wrapS), std::tuple(GL_LINEAR_MIPMAP_LINEAR, GL_REPEAT));
  EXPECT_EQ(lit.state.textures[2]->compareMode, GL_COMPARE_REF_TO_TEXTURE);
  EXPECT_EQ(lit.state.target, (TargetShape{GL_TEXTURE, 32, GL_TEXTURE, 24, 0}));

  // Shadows are drawn into depth alone, of another format, and opaque.
  const Target depthOnly({8, 8}, 0, Target::Parts::Depth);
  // The second reading needs its own target bound first, since the target is part of what is read.
  depthOnly.GetSurface().Bind();
  SetSwitch(GL_BLEND, false);
  glDepthMask(true);
  const Rehearsal depth = Read(Features().Add(Feature::DepthOnly).Add(Feature::Wind));
  EXPECT_EQ(depth.state.target.colorKind, GL_NONE);

  // This comes after the checks of what was read, so those still count where no second context can
  // be had.
  const std::unique_ptr<Rehearsals> rehearsals = Rehearsals::Start(2);
  if (!rehearsals) GTEST_SKIP() << "no context can be had on another thread";
  // Differs from a rehearsal that works in its fragment shader alone, so an empty madeIn can only
  // come from that.
  Rehearsal broken = depth;
  broken.sources.fragment = "not a shader";
  const std::shared_ptr<const Rehearsals::Outcome> outcomes[] = {
      rehearsals->Rehearse(lit), rehearsals->Rehearse(depth), rehearsals->Rehearse(broken)};
  AwaitAll(outcomes);
  EXPECT_EQ(outcomes[0]->madeIn, lit.state);
  EXPECT_EQ(outcomes[1]->madeIn, depth.state);
  EXPECT_FALSE(outcomes[2]->madeIn) << "left to the playing thread, which says what is wrong";
}

TEST_F(Rehearsing, NothingIsReadOfTheWindow) {
  // Framebuffer 0 is the window's own, and a reading made there gives nothing.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  EXPECT_FALSE(Rehearsal::Read("surface", {}, false));
}

// A software driver samples a texture another way along each side that is a power of two: a
// texture whose width alone is one and another whose height alone is one are drawn in two states,
// each rehearsed, while two of one shape share one.
class NewStates : public PictureTest {};

TEST_F(NewStates, EachSideOfATextureThatIsAPowerOfTwoIsAWayOfDrawing) {
  Provide("images/wide.svg",
          R"(<svg width="16" height="12"><rect width="16" height="12" fill="#f00"/></svg>)");
  Provide("images/other.svg",
          R"(<svg width="16" height="12"><rect width="16" height="12" fill="#0f0"/></svg>)");
  Provide("images/tall.svg",
          R"(<svg width="12" height="16"><rect width="12" height="16" fill="#00f"/></svg>)");
  Load(R"(
    - {name: Wide, at: [-3, 0, 0], Renderer: {mesh: {quad: 2}, material: {shader: unlit, texture: wide}}}
    - {name: Other, active: false, at: [0, 0, 0], Renderer: {mesh: {quad: 2}, material: {shader: unlit, texture: other}}}
    - {name: Tall, active: false, at: [3, 0, 0], Renderer: {mesh: {quad: 2}, material: {shader: unlit, texture: tall}}})");
  Picture();
  // Whatever was switched on stays on, so each count holds only what the newly shown quad adds.
  // Wide and Other are both 16 by 12 and share a state, which gives 0; Tall is 12 by 16 and needs
  // another.
  const auto newStatesWith = [](const char* name) {
    At(name).SetActive(true);
    Picture();
    return Graphics::Statistics().newStates;
  };
  EXPECT_EQ(newStatesWith("Other"), 0);
  EXPECT_GT(newStatesWith("Tall"), 0);
  EXPECT_TRUE(Shows({3, 0, 0}, BLUE));
}

}  // namespace
}  // namespace Qel
