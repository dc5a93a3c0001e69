/*
 * Checks small components that animate or set up objects in a scene: depth textures, clip offsets,
 * random animations and scrolling textures. Each test loads its objects from YAML, lets game time
 * pass and reads the component, material or animator that was acted on. Materials may be shared
 * between objects and tests, so what a component changes on one must be undone when it goes
 * inactive.
 */
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/camera/props/AnimationHelpers.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

using Props = GameTest;

TEST_F(Props, ADepthModeReachesTheCameraOnItsObjectAtCreation) {
  Load(R"(
- {name: Keeps, Camera: {}, CameraDepthTextureMode: {depthTextureMode: depth}}
- {name: Plain, Camera: {}})");
  // No frame has run since the load, so the mode must already have been passed on when the object
  // was made.
  EXPECT_EQ(At<Camera>("Keeps").depthTextureMode, DepthTextureMode::Depth);
  EXPECT_NE(At<Camera>("Keeps").DepthTexture(), nullptr);
  EXPECT_EQ(At<Camera>("Plain").DepthTexture(), nullptr);
}

TEST_F(Props, AnOffsetWrapsAroundTheClip) {
  Load("- {name: Mill, AnimationPlayer: {clip: {loop: 2}}, AnimationOffset: {}}");
  // The clip is 2 seconds long: 7.5 leaves 1.5 after three rounds, and -0.5 counts back from the
  // end to 1.5 as well.
  for (const float offset : {7.5f, -0.5f}) {
    At<AnimationOffset>("Mill").Play(offset, 1);
    EXPECT_FLOAT_EQ(At<AnimationPlayer>("Mill").ClipTime(), 1.5f);
  }
}

TEST_F(Props, ARandomAnimationStartsAfreshWhenEnabledAgain) {
  Load(R"(
- name: Owl
  Animator: {controller: {still: {}}}
  RandomAnimationPlayer: {animationParameter: hoot, minRandomWaitTime: 2, maxRandomPlayTime: 2})");
  Wait(1);
  At<RandomAnimationPlayer>("Owl").SetEnabled(false);
  At<RandomAnimationPlayer>("Owl").SetEnabled(true);
  // The waits add up to 1.2, 2.2 and 2.7 seconds after the restart. At 1.2 the first start is
  // already 2.2 seconds ago, so a timer that had kept running through the switch would have hooted
  // by then.
  for (const auto& [seconds, hoot] : {std::pair(1.2f, 0), {1, 1}, {0.5f, 0}}) {
    Wait(seconds);
    EXPECT_EQ(At<Animator>("Owl").GetInteger("hoot"), hoot);
  }
}

TEST_F(Props, TexturesScrollOnlyInViewAndLeaveSharedMaterialsAsTheyFoundThem) {
  Load(R"(
- {tag: MainCamera, at: [0, 0, -5], Camera: {}}
- {name: Seen, Renderer: {mesh: {box: 1}, material: unlit}, UvAnimation: {speed: 2, vertical: true}}
- {name: Unseen, at: [0, 0, -20], Renderer: {mesh: {box: 1}}, UvAnimation: {}}
- name: Shared
  Renderer: {mesh: {box: 1}, material: shiny}
  UvAnimation2D: {updateSharedMaterial: true}
  ShaderOffset: {factor: [1, 0, 0, 0]}
- {name: Television, Renderer: {mesh: {box: 1}}, TvAnimation: {}})");
  const auto offset = [](const char* name) {
    return At<Renderer>(name).SharedMaterial()->textureOffset;
  };
  Wait(1);
  EXPECT_NEAR(offset("Seen").y, 2, 0.05f);
  EXPECT_EQ(offset("Unseen"), Vec2(0));
  // Scrolling moved a copy that belongs to the one renderer, so the material others load by the
  // same name is unmoved.
  EXPECT_EQ(Material::Load("unlit")->textureOffset, Vec2(0));

  const auto shared = Material::Load("shiny");
  EXPECT_NEAR(shared->textureOffset.x, 1, 0.05f);
  EXPECT_NEAR(shared->offsetVector.x, 0.1f, 0.01f);
  // Here the shared material itself was moved, so going inactive has to put both offsets back to
  // zero.
  At("Shared").SetActive(false);
  EXPECT_EQ(shared->textureOffset, Vec2(0));
  EXPECT_EQ(shared->offsetVector, Vec4(0));

  const Vec2 picture = offset("Television");
  EXPECT_NE(picture, Vec2(0));
  // At a twentieth of the speed, a hundred frames advance game time by as much as five would, too
  // little for the next picture.
  Time::SetScale(0.05f);
  Frames(100);
  EXPECT_EQ(offset("Television"), picture);
}

}  // namespace
}  // namespace Qel
