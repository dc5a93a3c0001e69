// What a scene's objects do to themselves as it starts.
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/SpriteRenderer.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

testing::AssertionResult NearColor(Color actual, Color expected) {
  // A frame's worth of travel either way.
  if (glm::distance(actual.ToVec4(), expected.ToVec4()) < 0.04f) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << fmt::format("({}, {}, {}) is not ({}, {}, {})", actual.r, actual.g, actual.b,
                        expected.r, expected.g, expected.b);
}

struct StartUpEffects : GameTest {
  static Color ColorOf(std::string_view path) {
    return At<Renderer>(path).SharedMaterial()->GetColor("_Color");
  }
};

TEST_F(StartUpEffects, AColourGlidesFromItsStartAfterItsDelayAndCanTakeItsObjectAway) {
  Load(R"(
- name: Lamp
  Renderer: {mesh: {sphere: 1}}
  DoColor: {meshRenderer: ., useColorFrom: true, colorFrom: "#ff0000", colorTo: "#0000ff",
            duration: 1, delay: 0.5, ease: Linear, destroyOnEnd: true}
- name: Sign
  SpriteRenderer: {color: "#00ff00"}
  DoColor: {spriteRenderer: ., colorTo: "#000000", duration: 2, ease: Linear}
)");
  Frames();
  // The start is applied at once, and holds through the delay.
  EXPECT_TRUE(NearColor(ColorOf("Lamp"), Color(1, 0, 0)));
  // Still inside the Lamp's delay of 0.5 s.
  Wait(0.4f);
  EXPECT_TRUE(NearColor(ColorOf("Lamp"), Color(1, 0, 0)));
  // One second in, the Lamp is 0.5 s into its tween of 1 s, so halfway from red to blue. The Sign
  // had no delay and is halfway through its 2 s, from green 1 to 0.5.
  Wait(0.6f);
  EXPECT_TRUE(NearColor(ColorOf("Lamp"), Color(0.5f, 0, 0.5f)));
  // Without a mesh renderer the sprite's colour is tweened, from the colour that it had.
  EXPECT_TRUE(NearColor(At<SpriteRenderer>("Sign").color, Color(0, 0.5f, 0)));

  // At 1.6 s the Lamp's tween, which ended at 1.5 s, has removed its object. The Sign sets no
  // destroyOnEnd and stays.
  Wait(0.6f);
  EXPECT_FALSE(FindObject("Lamp"));
  EXPECT_TRUE(FindObject("Sign"));
}

TEST_F(StartUpEffects, ASizeGlidesFromTheTargetsOwnUnlessAStartIsGiven) {
  Load(R"(
- name: Grower
  scale: 2
  DoScale: {target: ., scaleTo: [4, 4, 4], duration: 1, startDelay: 1, ease: Linear}
- name: Shrinker
  DoScale: {target: Ball, useScaleFrom: true, scaleFrom: [3, 3, 3], scaleTo: [0, 0, 0],
            duration: 1, ease: Linear, destroyOnEnd: true}
  children: [{name: Ball}]
)");
  Frames();
  // The Grower waits out its startDelay at its own scale of 2, while the Ball jumps to the given 3
  // at once. The Ball then shrinks by 3 per second, so 0.15 allows 0.05 s of travel.
  EXPECT_TRUE(Near(At("Grower").LocalScale(), Vec3(2)));
  EXPECT_TRUE(Near(At("Shrinker/Ball").LocalScale(), Vec3(3), 0.15f));
  // The Grower is halfway from 2 to 4 after its delay of 1 s. The Ball finished at 1 s, and it is
  // the target that goes, not the Shrinker that carries the DoScale.
  Wait(1.5f);
  EXPECT_TRUE(Near(At("Grower").LocalScale(), Vec3(3), 0.15f));
  EXPECT_FALSE(FindObject("Ball"));
  EXPECT_TRUE(FindObject("Shrinker"));
}

TEST_F(StartUpEffects, HelpersGoAndTheSunTakesTheScenesShadows) {
  Load(R"(
- {name: Sun, Light: {shadows: Hard, shadowResolution: 1024, shadowDistance: 60}}
- {name: Marker}
- {name: Note}
- {name: Settings, DestroyOnStart: {objectsToDestroy: [Marker, Note]},
   EditorOverrideLightSettings: {resolution: VeryHigh, shadowDistance: 12}}
)");
  Frames(2);
  EXPECT_FALSE(FindObject("Marker"));
  EXPECT_FALSE(FindObject("Note"));
  const Light& sun = At<Light>("Sun");
  // The settings sit on another object, yet they reach the Sun: Hard becomes Soft without being
  // named there, VeryHigh gives 4096, and the distance drops from 60 to 12.
  EXPECT_EQ(sun.shadows, Shadows::Soft);
  EXPECT_EQ(sun.shadowResolution, 4096);
  EXPECT_EQ(sun.shadowDistance, 12);
}

}  // namespace
}  // namespace Qel
