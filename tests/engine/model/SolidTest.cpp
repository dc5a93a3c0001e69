/*
 * Loads objects with a Solid from scene text and compares the collider that results with what the
 * renderer draws. The first test goes through a table of solids and checks the collider's type and
 * world bounds, and the second loads a template with an override and checks which parts of the
 * template remain.
 */
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/world/TypeInfo.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

using Solids = WorldTest;

TEST_F(Solids, GetTheSimplestColliderThatFitsWhatIsDrawn) {
  const std::pair<std::string, std::string> COLLIDERS[] = {
      {"{box: [1, 2, 3], on: [4, 0, 0], round: 0.2}", "BoxCollider"},
      {"[{box: 2}, {sphere: 0.5, solid: false}]", "BoxCollider"},
      {"{sphere: 2, at: [0, 1, 0]}", "SphereCollider"},
      {"{shape: {capsule: [0.5, 3]}}", "CapsuleCollider"},
      {"{box: 2, turn: 30}", "MeshCollider"},
      {"{sphere: [1, 2, 1]}", "MeshCollider"},
      {"{island: 5}", "MeshCollider"}};
  for (const auto& [solid, type] : COLLIDERS) {
    SCOPED_TRACE(solid);
    Load("[{name: It, Solid: " + solid + "}]");
    const Bounds drawn = At<Renderer>("It").WorldBounds(), felt = At<Collider>("It").WorldBounds();
    EXPECT_EQ(At<Collider>("It").GetType().name, type);
    EXPECT_TRUE(Near(felt.Min(), drawn.Min(), 0.1f));
    EXPECT_TRUE(Near(felt.Max(), drawn.Max(), 0.1f));
    // Each round loads another object named It, so the last one must be gone before At looks up
    // that name again.
    DestroyImmediately(At("It"));
  }
}

TEST_F(Solids, AnOverrideReplacesOnlyTheShape) {
  Provide("templates/pad.yaml",
          "{Solid: {box: 1, material: ground}, BoxCollider: {isTrigger: true}}");
  Load("[{name: Pad, use: pad, Solid: {sphere: 1}}]");
  // The template's own BoxCollider entry stays beside the collider of the Solid, so the pad has a
  // trigger box and a solid sphere.
  EXPECT_EQ(At("Pad").GetAll<Collider>().size(), 2);
  EXPECT_TRUE(At<BoxCollider>("Pad").IsTrigger());
  EXPECT_FALSE(At<SphereCollider>("Pad").IsTrigger());
  EXPECT_EQ(At<Renderer>("Pad").SharedMaterial(), Material::Load("ground"));
}

}  // namespace
}  // namespace Qel
