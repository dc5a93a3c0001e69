/*
 * Checks that meshes built ahead by workers while a scene loads equal those built directly, and
 * that faulty shapes fail with the same message either way. Each case runs with three workers and
 * then with none. Expected builds the reference mesh straight from the YAML, and Same compares it
 * with what the Renderer or the collider of the loaded object holds.
 */
#include "engine/content/Ahead.h"
#include "engine/content/Yaml.h"
#include "engine/model/CollisionMesh.h"
#include "engine/model/Model.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/world/TypeInfo.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

class MeshesAhead : public WorldTest {
 protected:
  ~MeshesAhead() override { Ahead::SetWorkerCount(0); }

  // Compares without a tolerance and in order, because the same recipe must give the same numbers
  // on each thread. It looks at indices, the listed vertex parts and the submesh ranges.
  static testing::AssertionResult Same(const Mesh& made, const Mesh& expected) {
    if (made.indices != expected.indices) return testing::AssertionFailure() << "other indices";
    // The sizes must agree before the loop below indexes both lists with one counter.
    if (made.vertices.size() != expected.vertices.size())
      return testing::AssertionFailure() << "other vertices";
    for (size_t i = 0; i < made.vertices.size(); ++i) {
      const Vertex &a = made.vertices[i], &b = expected.vertices[i];
      if (a.position != b.position || a.normal != b.normal || a.uv != b.uv || a.color != b.color)
        return testing::AssertionFailure() << "vertex " << i << " differs";
    }
    const bool sameSubmeshes =
        std::ranges::equal(made.submeshes, expected.submeshes, [](const auto& a, const auto& b) {
          return a.firstIndex == b.firstIndex && a.indexCount == b.indexCount;
        });
    return sameSubmeshes ? testing::AssertionSuccess()
                         : testing::AssertionFailure() << "other submeshes";
  }

  /// A collider keeps its mesh to itself; content reads it through its type, and so does this.
  static const CollisionMesh& Felt(const char* name) {
    MeshCollider& collider = At<MeshCollider>(name);
    const TypeInfo& type = collider.GetType();
    const auto field = std::ranges::find(type.fields, "mesh", &FieldInfo::name);
    // The cast to void gives the start of the whole object, which the field's offset is counted
    // from. The address of a base part could differ from it.
    const char* at = static_cast<const char*>(dynamic_cast<const void*>(&collider));
    // Reads raw memory, so the type named here must match the collider's member exactly. A change
    // of that member's type would not be caught by the compiler.
    return **reinterpret_cast<const std::shared_ptr<const CollisionMesh>*>(at + field->offset);
  }

  // Parses and builds on the calling thread, without a scene. The purpose picks the drawn or the
  // solid form of the shape.
  static Mesh Expected(const std::string& shape, Purpose purpose) {
    return Model(ParseYaml(shape, "expected"), purpose).Merge();
  }
};

TEST_F(MeshesAhead, AreTheOnesThatTheirFieldsWouldMake) {
  Provide("models/post.yaml", "- {cylinder: [0.2, 2], on: 0}\n- {sphere: 0.3, at: [0, 2, 0]}");
  // A and B use this text word for word, which is what lets them share a mesh.
  const std::string KNOLL = "{island: [[-8, -6], [7, -7], [9, 5], [-5, 8]], depth: 3, curve: 3}";
  const std::string STACK = "[{box: 1, turn: 20}, {rock: 2, seed: 4, at: [0, 1, 0]}]";
  for (const int workers : {3, 0}) {
    SCOPED_TRACE(workers);
    Ahead::SetWorkerCount(workers);
    // Solid gives an object both a Renderer and a MeshCollider, so A and C are compared in both
    // forms. D has a Renderer alone.
    Load("[{name: A, Solid: " + KNOLL + "}, {name: B, Solid: " + KNOLL +
         "}, {name: C, Solid: post}, {name: D, Renderer: {mesh: " + STACK + "}}]");
    EXPECT_TRUE(Same(*At<Renderer>("A").GetMesh(), Expected(KNOLL, Purpose::Drawing)));
    EXPECT_TRUE(Same(Felt("A"), Expected(KNOLL, Purpose::Collision)));
    EXPECT_TRUE(Same(*At<Renderer>("C").GetMesh(), Expected("post", Purpose::Drawing)));
    EXPECT_TRUE(Same(Felt("C"), Expected("post", Purpose::Collision)));
    EXPECT_TRUE(Same(*At<Renderer>("D").GetMesh(), Expected(STACK, Purpose::Drawing)));
    // Spelled alike, made once.
    EXPECT_EQ(At<Renderer>("A").GetMesh(), At<Renderer>("B").GetMesh());
    // Compares addresses: the two colliders hold the same mesh, not equal copies.
    EXPECT_EQ(&Felt("A"), &Felt("B"));
    // Clears the names for the second round, so that At cannot find an object from the first.
    for (const char* name : {"A", "B", "C", "D"}) DestroyImmediately(At(name));
  }
}

TEST_F(MeshesAhead, FailAsTheirFieldsWould) {
  // The fault is on the second line, and the message must give that line of the model file and not
  // the scene's.
  Provide("models/bent.yaml", "- {box: 1}\n- {box: 1, twist: 2}");
  // The first object of each scene is in order, so the error must come from the second.
  const std::pair<std::string, std::string> SCENES[] = {
      {"[{name: A, Solid: {box: 1}}, {name: B, Renderer: {mesh: {box: 1, bogus: 2}}}]",
       "inline:1: unknown key \"bogus\" for box"},
      {"[{name: A, Solid: {box: 1}}, {name: B, Solid: bent}]",
       "models/bent.yaml:2: unknown key \"twist\" for box"}};
  for (const auto& [scene, fault] : SCENES) {
    SCOPED_TRACE(scene);
    std::string messages[2];
    for (const int workers : {3, 0}) {
      Ahead::SetWorkerCount(workers);
      try {
        Load(scene);
        ADD_FAILURE() << "it loaded";
      } catch (const ContentError& error) {
        // Index 0 holds the message with workers and index 1 the one without.
        messages[workers == 0] = error.what();
      }
    }
    EXPECT_EQ(messages[0], messages[1]);
    // Equal messages alone would also pass if neither load had thrown, as both would be empty.
    EXPECT_NE(messages[0].find(fault), std::string::npos) << messages[0];
  }
}

}  // namespace
}  // namespace Qel
