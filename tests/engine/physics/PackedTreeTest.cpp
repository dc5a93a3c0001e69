#include <gtest/gtest.h>

#include "engine/base/Lists.h"
#include "engine/base/Random.h"
#include "engine/physics/PackedTree.h"

namespace Qel {
namespace {

struct Box {
  Vec3 low, high;
  Vec3 offset = VEC_ZERO;
};

std::vector<int> Found(const PackedTree& tree, const Box& query) {
  std::vector<int> found;
  tree.Search({query.low, query.high, query.offset}, [&](int id) { found.push_back(id); });
  std::ranges::sort(found);
  return found;
}

std::vector<int> FoundByLookingAtEach(const std::vector<PackedTree::Item>& items,
                                      const Box& query) {
  const SweptBox way(query.low, query.high, query.offset);
  std::vector<int> found;
  for (const PackedTree::Item& item : items) {
    if (item.id >= 0 && way.Meets(item.low, item.high)) found.push_back(item.id);
  }
  std::ranges::sort(found);
  return found;
}

// Rows of unit cubes whose faces touch, boxes nested in one another, boxes that share a middle,
// one large slab under all, and a scatter of small ones.
std::vector<PackedTree::Item> Field() {
  std::vector<PackedTree::Item> items;
  const auto add = [&](Vec3 low, Vec3 high) {
    items.push_back({low, high, static_cast<int>(items.size())});
  };
  for (int x = 0; x < 10; ++x) {
    for (int z = 0; z < 3; ++z) add({x, 0, z}, {x + 1, 1, z + 1});
  }
  for (int i = 1; i <= 6; ++i) add(Vec3(20 - i), Vec3(20 + i));
  for (int i = 0; i < 9; ++i) add({-5, 3, -5}, {-4, 4 + i, -4});
  add({-50, -2, -50}, {50, -1, 50});
  RandomStream random(11);
  for (int i = 0; i < 200; ++i) {
    const Vec3 low{random.Range(-40.0f, 40.0f), random.Range(0.0f, 10.0f),
                   random.Range(-40.0f, 40.0f)};
    add(low, low + Vec3(random.Range(0.1f, 3.0f)));
  }
  return items;
}

TEST(PackedTree, FindsWhatLookingAtEveryItemFinds) {
  const std::vector<PackedTree::Item> items = Field();
  PackedTree tree;
  tree.Build(items);
  ASSERT_EQ(tree.Held(), Count(items));

  const Box queries[] = {
      {{3, 1, 0}, {5, 2, 1}},              // rests on the top faces of a row
      {{10, 0, 0}, {11, 1, 3}},            // touches the row's end face
      {{10.001f, 0, 0}, {11, 1, 3}},       // just clear of it
      {{4, 0.5f, 1}, {4, 0.5f, 1}},        // a point on the edge of four cubes
      {Vec3(19.5f), Vec3(20.5f)},          // inside every nested box
      {Vec3(26), Vec3(27)},                // on the corner of the largest of them
      {{-5, 12, -5}, {-4, 13, -4}},        // on top of the tallest of the shared middle
      {{-60, -1, -60}, {60, -1, 60}},      // on the slab's top
      {{-60, -3, -60}, {-50.5f, 30, 60}},  // beside the slab
      {Vec3(-100), Vec3(100)},             // everything
      {{0, 50, 0}, {1, 51, 1}},            // nothing
      {{-1, 0.5f, 0.5f}, {-1, 0.5f, 0.5f}, {12, 0, 0}},          // a ray along a row's middle
      {{-1, 1, 0}, {-1, 1, 0}, {12, 0, 0}},                      // along its top edge
      {{-1, 1.001f, 0}, {-1, 1.001f, 0}, {12, 0, 0}},            // just above it
      {{-1, 2, -1}, {-0.5f, 2.5f, -0.5f}, {12, -2, 12}},         // down across the rows' corner
      {{-40, 5, -40}, {-39, 6, -39}, {80, 0, 80}},               // across the scatter
      {{30, -3, -30}, {30.5f, -2.5f, -29.5f}, {0, 0.001f, 60}},  // under the slab, a hair short
  };
  RandomStream random(5);
  std::vector<Box> all(std::begin(queries), std::end(queries));
  for (int i = 0; i < 200; ++i) {
    const Vec3 low{random.Range(-45.0f, 45.0f), random.Range(-3.0f, 12.0f),
                   random.Range(-45.0f, 45.0f)};
    const Vec3 offset = i % 2 ? random.InsideUnitSphere() * 30.0f : VEC_ZERO;
    all.push_back({low, low + Vec3(random.Range(0.0f, 8.0f)), offset});
  }
  for (const Box& query : all) {
    SCOPED_TRACE(testing::Message() << query.low.x << " " << query.low.y << " " << query.low.z);
    EXPECT_EQ(Found(tree, query), FoundByLookingAtEach(items, query));
  }
  EXPECT_EQ(Found(tree, queries[1]).size(), 3u);
  EXPECT_EQ(Found(tree, queries[3]).size(), 4u);
  EXPECT_EQ(Found(tree, queries[11]).size(), 10u);
  EXPECT_EQ(Found(tree, queries[12]).size(), 10u) << "the row whose top edge it runs along";
  EXPECT_TRUE(Found(tree, queries[13]).empty());
  EXPECT_TRUE(Found(tree, queries[16]).empty());

  // What is taken out is found no more, and the rest as before.
  std::vector<PackedTree::Item> left = items;
  for (int slot = 0; slot < Count(tree.Items()); slot += 3) {
    left[tree.Items()[slot].id].id = -1;
    tree.Take(slot);
  }
  tree.Take(0);  // twice
  EXPECT_EQ(tree.Gaps(), (Count(items) + 2) / 3);
  EXPECT_EQ(tree.Held(), Count(items) - tree.Gaps());
  for (const Box& query : all) EXPECT_EQ(Found(tree, query), FoundByLookingAtEach(left, query));

  tree.Build({});
  EXPECT_TRUE(Found(tree, queries[9]).empty());
}

std::vector<int> InOrder(const PackedTree& tree, const Box& query,
                         PackedTree::Nearby* nearby = nullptr) {
  std::vector<int> found;
  const SweptBox way(query.low, query.high, query.offset);
  const auto take = [&](int id) { found.push_back(id); };
  nearby ? tree.Search(way, *nearby, 1, take) : tree.Search(way, take);
  return found;
}

// A box that wanders through the field in small steps, with a jump now and then and a long cast
// among them, while items are taken out and the tree is built anew with others.
TEST(PackedTree, ASearchFromNearbyFindsWhatAFreshOneFindsInItsOrder) {
  std::vector<PackedTree::Item> items = Field();
  PackedTree tree;
  tree.Build(items);
  PackedTree::Nearby nearby;
  RandomStream random(3);
  Vec3 at{20, 20, 20};
  size_t found = 0;
  for (int step = 0; step < 600; ++step) {
    at += step % 97 == 0 ? random.InsideUnitSphere() * 30.0f : random.InsideUnitSphere() * 0.4f;
    at = glm::clamp(at, Vec3(12), Vec3(28));
    const Vec3 offset =
        step % 41 == 0 ? random.InsideUnitSphere() * 20.0f : random.InsideUnitSphere() * 0.3f;
    const Box query{at, at + Vec3(1, 2, 1), offset};
    if (step == 200) {
      for (int slot = 0; slot < Count(tree.Items()); slot += 4) tree.Take(slot);
    }
    if (step == 400) {
      std::erase_if(items, [](const PackedTree::Item& item) { return item.id % 3 == 0; });
      tree.Build(items);
    }
    SCOPED_TRACE(step);
    const std::vector<int> fresh = InOrder(tree, query);
    ASSERT_EQ(InOrder(tree, query, &nearby), fresh);
    found += fresh.size();
  }
  EXPECT_GT(found, 100u);
}

}  // namespace
}  // namespace Qel
