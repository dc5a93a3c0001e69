#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/gl/Pipeline.h"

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

// What is copied back of a kept map: areas that meet become one, as often as growing makes them
// meet others, and too many become one that holds them all.
TEST(JoinAreas, ThoseThatMeetAreCopiedAsOne) {
  using Area = Surface::Area;
  const auto row = [](int count) {
    std::vector<Area> areas;
    for (int i = 0; i < count; ++i) areas.push_back({{i * 10, 0}, {i * 10 + 5, 5}});
    return areas;
  };
  const struct {
    std::vector<Area> areas;
    std::vector<Area> expected;
  } cases[] = {
      {{{{0, 0}, {4, 4}}, {{10, 10}, {14, 14}}}, {{{0, 0}, {4, 4}}, {{10, 10}, {14, 14}}}},
      {{{{0, 0}, {4, 4}}, {{3, 3}, {8, 8}}}, {{{0, 0}, {8, 8}}}},
      {{{{0, 0}, {4, 4}}, {{10, 0}, {14, 4}}, {{3, 0}, {11, 2}}}, {{{0, 0}, {14, 4}}}},
      {{{{0, 0}, {0, 4}}, {{6, 6}, {9, 9}}}, {{{6, 6}, {9, 9}}}},  // empty
      {row(16), row(16)},
      {row(17), {{{0, 0}, {165, 5}}}},
  };
  for (const auto& [areas, expected] : cases) {
    const std::vector<Area> joined = JoinAreas(areas);
    ASSERT_EQ(joined.size(), expected.size()) << areas.size();
    for (size_t i = 0; i < joined.size(); ++i) {
      EXPECT_EQ(joined[i].min, expected[i].min);
      EXPECT_EQ(joined[i].max, expected[i].max);
    }
  }
}

}  // namespace
}  // namespace Qel
