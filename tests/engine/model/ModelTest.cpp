/*
 * Builds models from short YAML and checks the geometry that comes out. Build parses the text and
 * merges the parts into one mesh, and Triangle, Across and Volume measure it without knowing how
 * it was made. The tests cover closed surfaces and their volume, the simpler collision form,
 * placement, color, texture regions, blend shapes, sharing, normals and refused input. Numbers are
 * worked by hand from the sizes in the YAML, with a tolerance where curves are made of flat faces.
 */
#include "engine/content/Content.h"
#include "engine/content/Yaml.h"
#include "engine/model/Model.h"
#include "engine/model/Surfaces.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

class Models : public WorldTest {
 protected:
  // A bare word also works as YAML here and names a model, which is how the whole content is built
  // further down.
  static Mesh Build(const std::string& yaml, Purpose purpose = Purpose::Drawing) {
    return Model(ParseYaml(yaml, "model"), purpose).Merge();
  }

  static std::array<Vertex, 3> Triangle(const Mesh& mesh, int index) {
    const uint32_t* corners = &mesh.indices[3 * index];
    return {mesh.vertices[corners[0]], mesh.vertices[corners[1]], mesh.vertices[corners[2]]};
  }

  // The result points to the side from which the face is meant to be seen, and its length is twice
  // the triangle's area.
  static Vec3 Across(const std::array<Vertex, 3>& corners) {
    return Cross(corners[1].position - corners[0].position,
                 corners[2].position - corners[0].position);
  }

  /// Comes out wrong when the mesh has a hole or a face that is inside out.
  static float Volume(const Mesh& mesh) {
    float volume = 0;
    for (int i = 0; i < mesh.TriangleCount(); ++i) {
      const auto corners = Triangle(mesh, i);
      // Adds up the signed tetrahedra between each triangle and one point. For a closed mesh the
      // shift cancels out. Without it, a hole in a plane through the origin would go unseen: a
      // missing unit square facing down at y = 0 now changes the sum by 5 * 2 / 6 = 1.67.
      volume += Dot(corners[0].position + Vec3(3, 5, 7), Across(corners)) / 6;
    }
    return volume;
  }
};

TEST_F(Models, ShapesAreClosedAndFaceOutward) {
  // The volumes follow from plain geometry. A box of 2 rounded by 1 is a unit ball of about 4.19,
  // and a box of 1 mirrored in x and z is four boxes. The path is 4 wide, 10 long and on average 3
  // high, which makes 120.
  const std::pair<const char*, float> VOLUMES[] = {
      {"{box: [1, 2, 3]}", 6},
      {"{box: 2, round: 0.1}", 7.9f},
      {"{box: 2, round: 1}", 4.1f},
      {"{box: 2, taper: 0.5}", 4.67f},
      {"{box: 1, at: [2, 0, 0], turn: 30, mirror: xz}", 4},
      {"{sphere: [1, 2, 1]}", 8.3f},
      {"{sphere: 1, half: true}", 2.05f},
      {"{capsule: [1, 4]}", 10.4f},
      {"{cylinder: [1, 2], round: 0.1}", 6.2f},
      {"{cylinder: [1, 2], arc: 90}", 1.55f},
      {"{cone: [1, 3]}", 3.1f},
      {"{torus: [2, 0.5], arc: 180}", 4.5f},
      {"{wedge: [1, 2, 3]}", 3},
      {"{roof: [1, 2, 3]}", 3},
      {"{rock: 2}", 4.6f},
      {"{lathe: [[0, 0], [1, 0], [1, 1], [0, 2]]}", 4.1f},
      {"{extrude: [[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]], depth: 1, round: 0.05}", 3},
      {"{tube: [[0, 0, 0], [0, 5, 0], [5, 10, 0]], radius: 0.5, curve: 3}", 9.6f},
      {"{island: [[0, 0], [20, 0], [20, 20], [0, 20]], curve: 1, depth: 5}", 1950},
      {"{path: [[0, 2, 0], [0, 4, 10]], width: 4, floor: 0}", 120}};
  for (const auto& [yaml, volume] : VOLUMES) {
    SCOPED_TRACE(yaml);
    const Mesh mesh = Build(yaml);
    // Flat faces cut inside the curves they stand for, so 7 percent is allowed.
    EXPECT_NEAR(Volume(mesh), volume, volume * 0.07f);
    for (int i = 0; i < mesh.TriangleCount(); ++i) {
      const auto corners = Triangle(mesh, i);
      for (const Vertex& corner : corners) {
        ASSERT_NEAR(Length(corner.normal), 1, 1e-3f);
        // The normal used for lighting must lie on the same side as the face itself.
        ASSERT_GT(Dot(corner.normal, Across(corners)), 0);
      }
    }
  }
}

TEST_F(Models, LedgesAreLevelAndSheerToTheTouch) {
  for (const char* yaml :
       {"{island: [[-8, -6], [0, -1], [7, -7], [9, 5], [-5, 8]], cap: '#0f0', rough: 0.8}",
        "{island: [6, 9], cap: '#0f0'}", "{path: [[0, 3, 0], [4, 3, 9], [0, 3, 20]], depth: 3}",
        "[{box: 3, round: 0.4}, {cylinder: [2, 5], round: 0.3}]"}) {
    SCOPED_TRACE(yaml);
    const Mesh solid = Build(yaml, Purpose::Collision);
    for (int i = 0; i < solid.TriangleCount(); ++i) {
      // The upward part of the unit normal, without its sign: 1 for a level face and 0 for an
      // upright one.
      const float rise = std::abs(Normalized(Across(Triangle(solid, i))).y);
      ASSERT_TRUE(rise < 1e-5f || rise > 1 - 1e-5f) << rise;
    }
    // The solid form drops the rounding but must reach as high and as far as the drawn one, or
    // things would float above it or sink in.
    EXPECT_TRUE(Near(solid.bounds.Max(), Build(yaml).bounds.Max(), 0.05f));
  }
}

TEST_F(Models, AFieldIsWrittenLikeAMap) {
  const Mesh mesh = Build("{field: [[0, 0, 4], [0, 0, 0]], size: [20, 10]}");
  const auto peak =
      std::ranges::max(mesh.vertices, {}, [](const Vertex& v) { return v.position.y; });
  // The 4 ends the first row. Rows run from far to near and columns from left to right, so it lies
  // at half of 20 in x and half of 10 in z.
  EXPECT_TRUE(Near(peak.position, {10, 4, 5}));
  EXPECT_EQ(mesh.bounds.Min().y, 0);
}

TEST_F(Models, GroupsPlaceAndPaintTheirShapes) {
  Provide("models/post.yaml",
          "[{box: [1, 4, 1]}, {box: 1, at: [0, 2, 0], color: '#00f', material: 2}]");
  const Mesh mesh =
      Build("{model: post, on: [0, 1, 0], color: '#f00', repeat: {count: 3, step: [2, 0, 0]}}");
  EXPECT_TRUE(Near(mesh.bounds.Min(), {-0.5f, 1, -0.5f}));
  // The post reaches from -2 to 2.5 around its own origin, 4.5 in all. Standing on 1 it ends at
  // 5.5, and the third copy adds 4 to x.
  EXPECT_TRUE(Near(mesh.bounds.Max(), {4.5f, 5.5f, 0.5f}));
  ASSERT_EQ(mesh.submeshes.size(), 3);
  // Material 1 is used by no shape but keeps an empty submesh, so that the index of a submesh is
  // still its material.
  EXPECT_EQ(mesh.submeshes[1].indexCount, 0);
  // Three copies of a box with 12 triangles of three corners each.
  EXPECT_EQ(mesh.submeshes[2].indexCount, 3 * 36);
  EXPECT_EQ(mesh.vertices[mesh.indices[0]].color.ToHex(), "#ff0000");
  // A color on the shape itself wins over the color of the group, which paints the rest.
  EXPECT_EQ(mesh.vertices[mesh.indices[mesh.submeshes[2].firstIndex]].color.ToHex(), "#0000ff");
}

TEST_F(Models, ARegionIsSeenUnmirroredFromTheFront) {
  for (const Vertex& vertex : Build("{box: 2, uv: [0.5, 0, 0.5, 0.25], project: front}").vertices) {
    // The region covers 0.5 to 1 across. Seen from the front, positive x is on the left, so that
    // side gets the smaller number.
    EXPECT_FLOAT_EQ(vertex.uv.x, vertex.position.x > 0 ? 0.5f : 1);
    // The region is measured from the top of the picture, so its height of 0.25 runs from 1 down
    // to 0.75.
    EXPECT_FLOAT_EQ(vertex.uv.y, vertex.position.y > 0 ? 1 : 0.75f);
  }
}

TEST_F(Models, OnlyTheBlendingShapeMoves) {
  const Mesh mesh = Build("[{box: 1}, {box: 1, at: [0, 2, 0], blend: {at: [0, 5, 0]}}]");
  EXPECT_TRUE(Near(mesh.blendShape.front().position, VEC_ZERO));
  // A blend shape holds the way from the rest position, here from 2 to 5, and not the target
  // itself.
  EXPECT_TRUE(Near(mesh.blendShape.back().position, {0, 3, 0}));
  // The bounds take in the blended position, 5 plus half a box. At rest the top would be 2.5.
  EXPECT_FLOAT_EQ(mesh.bounds.Max().y, 5.5f);
}

TEST_F(Models, ShapesSpelledAlikeShareAMesh) {
  const auto meshes = ParseYaml("[{box: 1}, {box: 1}, {box: 2}]", "scene")
                          .As<std::vector<std::shared_ptr<const Mesh>>>();
  EXPECT_EQ(meshes[0], meshes[1]);
  EXPECT_NE(meshes[0], meshes[2]);
}

TEST(Normals, AreSplitAtCreasesAndSharedAcrossSmoothBends) {
  // A cube of eight shared corners, its faces' corners taken the same way round.
  Mesh cube;
  for (int i = 0; i < 8; ++i) {
    // The bits of the index are the coordinates, so corner 5 is at (1, 0, 1).
    cube.vertices.push_back({.position = Vec3(i & 1, i >> 1 & 1, i >> 2 & 1)});
  }
  const uint32_t FACES[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& face : FACES)
    cube.indices.insert(cube.indices.end(), {face[0], face[1], face[2], face[0], face[2], face[3]});

  Mesh sharp = cube;
  ComputeNormals(sharp, 30);
  // The faces meet at 90 degrees, more than the limit of 30, so each of the eight corners is split
  // among its three faces.
  ASSERT_EQ(sharp.vertices.size(), 24u);
  for (int i = 0; i < sharp.TriangleCount(); ++i) {
    const uint32_t* corners = &sharp.indices[3 * i];
    const Vec3 normal = sharp.vertices[corners[0]].normal;
    EXPECT_NEAR(Length(normal), 1, 1e-5f);
    // For a unit vector this sum is 1 only when it points along an axis, as the normal of a cube's
    // face does.
    EXPECT_NEAR(std::abs(normal.x) + std::abs(normal.y) + std::abs(normal.z), 1, 1e-5f);
    EXPECT_EQ(sharp.vertices[corners[1]].normal, normal);
    EXPECT_EQ(sharp.vertices[corners[2]].normal, normal);
  }

  Mesh smooth = cube;
  ComputeNormals(smooth, 100);
  // A limit of 100 degrees is above the bend of 90, so no corner is split.
  ASSERT_EQ(smooth.vertices.size(), 8u);
  for (const Vertex& vertex : smooth.vertices) {
    const Vec3 outward = Normalized(vertex.position - Vec3(0.5f));
    // Counting each triangle once would fail here. Corner 1 has two triangles of one face and one
    // of each of the others, which would give about 0.94.
    EXPECT_GT(Dot(vertex.normal, outward), 0.99f) << vertex.position.x << vertex.position.y;
  }
}

TEST_F(Models, EveryModelInContentBuilds) {
  for (const std::string& key : Content::Keys("models")) EXPECT_NO_THROW(Build(key));
}

TEST_F(Models, MistakesAreRefused) {
  // This model names itself, so it could never be finished.
  Provide("models/loop.yaml", "[loop]");
  // Among these are a side of zero, two ways of placing at once, an outline that crosses itself
  // and a field whose rows differ in length.
  for (const char* yaml :
       {"{cube: 1}", "{box: 1, sides: 4}", "{box: [1, 0, 1]}", "{box: 1, at: 0, on: 0}",
        "{sphere: 1, sides: 2}", "{box: 1, mirror: w}", "{model: absent}", "{model: loop}",
        "{island: [[0, 0], [4, 4], [4, 0], [0, 9]], curve: 1}",
        "{field: [[0, 0], [0]], size: 1}"}) {
    EXPECT_THROW(Build(yaml), ContentError) << yaml;
  }
}

}  // namespace
}  // namespace Qel
