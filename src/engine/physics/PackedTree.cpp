#include "engine/physics/PackedTree.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Qel {
namespace {

constexpr int MOST_IN_LEAF = 4;
/// Where to split a node is chosen among this many slices of its items' middles.
constexpr int SLICES = 12;

Vec3 Middle(const PackedTree::Item& item) { return (item.low + item.high) * 0.5f; }

/// Half a box's surface, which tells how likely a search is to enter it.
float HalfArea(Vec3 low, Vec3 high) {
  const Vec3 size = glm::max(high - low, VEC_ZERO);
  return size.x * size.y + size.y * size.z + size.z * size.x;
}

struct Box {
  Vec3 low{INFINITE};
  Vec3 high{-INFINITE};

  void Add(Vec3 lowGiven, Vec3 highGiven) {
    low = glm::min(low, lowGiven);
    high = glm::max(high, highGiven);
  }
};

}  // namespace

void PackedTree::Build(std::vector<Item> items) {
  std::erase_if(items, [](const Item& item) { return item.id < 0; });
  _items = std::move(items);
  _nodes.clear();
  _gaps = 0;
  ++_builds;
  if (!_items.empty()) Split(0, static_cast<int>(_items.size()));
}

void PackedTree::Take(int slot) {
  if (std::exchange(_items.at(slot).id, -1) >= 0) ++_gaps;
}

// Slices the items along the widest spread of their middles and splits where the two sides' areas,
// each weighed by how many it holds, add up to least.
void PackedTree::Split(int first, int count) {
  const int at = static_cast<int>(_nodes.size());
  const auto begin = _items.begin() + first, end = begin + count;
  Box whole, middles;
  for (auto item = begin; item != end; ++item) {
    whole.Add(item->low, item->high);
    middles.Add(Middle(*item), Middle(*item));
  }
  _nodes.push_back({whole.low, at + 1, whole.high, first, 0});
  if (count <= MOST_IN_LEAF) {
    _nodes[at].count = count;
    return;
  }

  const Vec3 spread = middles.high - middles.low;
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
  const float start = middles.low[axis], width = spread[axis];
  const auto sliceOf = [&](const Item& item) {
    if (width <= 0) return 0;
    return std::min(static_cast<int>((Middle(item)[axis] - start) / width * SLICES), SLICES - 1);
  };
  std::array<Box, SLICES> slices;
  std::array<int, SLICES> held{};
  for (auto item = begin; item != end; ++item) {
    const int slice = sliceOf(*item);
    slices[slice].Add(item->low, item->high);
    ++held[slice];
  }
  // The cost of each split from below and from above.
  std::array<float, SLICES> costBelow{};
  Box below;
  int heldBelow = 0;
  for (int slice = 0; slice < SLICES - 1; ++slice) {
    below.Add(slices[slice].low, slices[slice].high);
    heldBelow += held[slice];
    costBelow[slice] = heldBelow ? HalfArea(below.low, below.high) * heldBelow : 0;
  }
  Box above;
  int heldAbove = 0, bestSlice = -1;
  float bestCost = INFINITE;
  for (int slice = SLICES - 1; slice > 0; --slice) {
    above.Add(slices[slice].low, slices[slice].high);
    heldAbove += held[slice];
    const float cost = costBelow[slice - 1] + HalfArea(above.low, above.high) * heldAbove;
    if (heldAbove < count && heldAbove > 0 && cost < bestCost) {
      bestCost = cost;
      bestSlice = slice;
    }
  }

  auto cut = begin + count / 2;
  if (bestSlice < 0) {  // all in one slice: halve them as they lie
    std::nth_element(begin, cut, end, [&](const Item& a, const Item& b) {
      return Middle(a)[axis] < Middle(b)[axis];
    });
  } else {
    cut = std::partition(begin, end, [&](const Item& item) { return sliceOf(item) < bestSlice; });
  }
  const int lower = static_cast<int>(cut - begin);
  Split(first, lower);
  Split(first + lower, count - lower);
  _nodes[at].skip = static_cast<int>(_nodes.size());
}

}  // namespace Qel
