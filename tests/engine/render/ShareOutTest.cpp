#include <gtest/gtest.h>

#include "engine/render/DrawList.h"

namespace Qel {
namespace {

// A picture spread over several is shared out by what each part costs, not by how many parts
// there are: one large part does not come on top of a full share of the small ones.
TEST(ShareOut, EachCostGoesToTheShareThatHasCostLeast) {
  const struct {
    std::vector<uint64_t> costs;
    int shares;
    std::vector<int> expected;
  } cases[] = {
      {{800, 100, 100, 100, 100, 100, 100}, 2, {0, 1, 1, 1, 1, 1, 1}},
      {{100, 100, 100, 100}, 3, {0, 1, 2, 0}},  // alike: in turn, the first share first
      {{300, 200, 100, 100}, 2, {0, 1, 1, 0}},
      {{5, 5}, 1, {0, 0}},
      {{}, 4, {}},
  };
  for (const auto& [costs, shares, expected] : cases) {
    EXPECT_EQ(ShareOut(costs, shares), expected) << costs.size() << " " << shares;
  }
}

std::shared_ptr<const Mesh> MeshOf(int triangles) {
  auto mesh = std::make_shared<Mesh>();
  mesh->indices.resize(static_cast<size_t>(triangles) * 3);
  mesh->submeshes = {{0, static_cast<uint32_t>(mesh->indices.size())}};
  return mesh;
}

// Every item falls to one share, the copies of a mesh to the same one, and a large mesh leaves the
// small ones to the other shares.
TEST(ShareOut, AListKeepsOneShareOfItsItemsWithTheCopiesOfAMeshTogether) {
  const Material material;
  const std::shared_ptr<const Mesh> large = MeshOf(3000), small = MeshOf(10), middle = MeshOf(400);
  const auto listOf = [&] {
    DrawList list(View{});
    for (const auto& mesh : {large, small, middle, small, middle, small, small, middle}) {
      list.AddMesh(mesh, 0, material, {});
    }
    return list;
  };
  constexpr int SHARES = 3;
  size_t items = 0;
  std::vector<std::set<const Mesh*>> meshes(SHARES);
  for (int share = 0; share < SHARES; ++share) {
    DrawList list = listOf();
    list.KeepShare(share, SHARES);
    items += list.Items().size();
    for (const DrawList::Item& item : list.Items()) meshes[share].insert(item.mesh.get());
  }
  EXPECT_EQ(items, listOf().Items().size());
  EXPECT_EQ(meshes[0], std::set<const Mesh*>{large.get()});
  EXPECT_EQ(meshes[1].size() + meshes[2].size(), 2u);
}

}  // namespace
}  // namespace Qel
