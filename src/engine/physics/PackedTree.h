// A tree of boxes around things that stand still, such as colliders or a mesh's triangles, built
// once and laid out in one array in the order that a search walks it, so that a search neither
// recurses nor chases pointers. Each node knows where the search goes on when it misses, and leaves
// hold a few items each.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/Math.h"

namespace Qel {

/// The space that a box passes through on a straight way, as a search takes it: the box around the
/// whole way first, then, along each axis that it moves on, the share of the way in which it
/// overlaps.
struct SweptBox {
  SweptBox(Vec3 low, Vec3 high, Vec3 offset = VEC_ZERO)
      : from(low),
        to(high),
        least(glm::min(low, low + offset)),
        most(glm::max(high, high + offset)),
        offset(offset),
        inverse(1.0f / offset),
        isLong(SqrLength(offset) > Square(LONG_WAY)),
        isStill(offset == VEC_ZERO) {}

  bool Meets(Vec3 low, Vec3 high) const {
    return AroundMeets(low, high) && (isStill || Crosses(low, high));
  }
  bool AroundMeets(Vec3 low, Vec3 high) const {
    return low.x <= most.x && low.y <= most.y && low.z <= most.z && high.x >= least.x &&
           high.y >= least.y && high.z >= least.z;
  }
  /// Whether the way meets a box that the box around it meets. A box that holds one that it meets
  /// meets it too.
  bool Crosses(Vec3 low, Vec3 high) const {
    float entry = 0, exit = 1;
    for (int axis = 0; axis < 3; ++axis) {
      if (offset[axis] == 0) continue;
      const float reached = (low[axis] - to[axis]) * inverse[axis];
      const float left = (high[axis] - from[axis]) * inverse[axis];
      entry = std::max(entry, std::min(reached, left));
      exit = std::min(exit, std::max(reached, left));
    }
    return entry <= exit;
  }

  /// A way at least this long is worth following through a tree's inner boxes, in metres.
  static constexpr float LONG_WAY = 2;

  Vec3 from, to;  // the box at the start
  Vec3 least, most;
  Vec3 offset, inverse;
  bool isLong;
  bool isStill;
};

class PackedTree {
 public:
  struct Item {
    Vec3 low, high;
    int id;  // the holder's, or -1 once it has been taken out
  };

  /// The slots of the items about a box, kept for the searches inside it until the tree is built
  /// anew. Something that moves searches about where it searched the step before.
  struct Nearby {
    Vec3 low{INFINITE}, high{-INFINITE};
    int build = -1;
    std::vector<int> slots;
  };

  /// Replaces whatever it held. The items are put in an order of its own, where each has a slot.
  void Build(std::vector<Item> items);
  /// Leaves a gap in that slot, until the next build.
  void Take(int slot);

  const std::vector<Item>& Items() const { return _items; }
  int Gaps() const { return _gaps; }
  int Held() const { return static_cast<int>(_items.size()) - _gaps; }

  /// Visits the id of each item whose box the way meets, in the order of their slots.
  template <class Visitor>
  void Search(const SweptBox& way, const Visitor& visit) const {
    SearchSlots(way, [&](int slot) { visit(_items[slot].id); });
  }

  /// A way longer than this on any side is searched for alone, in metres. A ray down to the ground
  /// beneath a bear or from its head back to the camera is shorter.
  static constexpr float LONGEST_NEARBY = 10;

  static bool IsShort(const SweptBox& way) {
    return glm::all(glm::lessThanEqual(way.most - way.least, Vec3(LONGEST_NEARBY)));
  }

  /// Whether what `nearby` keeps holds all that the way can meet.
  bool Holds(const SweptBox& way, const Nearby& nearby) const {
    return nearby.build == _builds && glm::all(glm::greaterThanEqual(way.least, nearby.low)) &&
           glm::all(glm::lessThanEqual(way.most, nearby.high));
  }

  /// Unless `nearby` holds the short way, fills it with the items about the way, this much
  /// further on each side. Says whether it did.
  bool Surround(const SweptBox& way, Nearby& nearby, float margin) const {
    if (Holds(way, nearby)) return false;
    nearby = {way.least - margin, way.most + margin, _builds, std::move(nearby.slots)};
    nearby.slots.clear();
    SearchSlots(SweptBox(nearby.low, nearby.high), [&](int slot) { nearby.slots.push_back(slot); });
    return true;
  }

  /// Finds what Search finds, in the same order, among the items kept in `nearby` about the way.
  /// Long ways are searched as by Search, leaving it as it was.
  template <class Visitor>
  void Search(const SweptBox& way, Nearby& nearby, float margin, const Visitor& visit) const {
    if (!IsShort(way)) return Search(way, visit);
    Surround(way, nearby, margin);
    for (const int slot : nearby.slots) {
      const Item& item = _items[slot];
      if (item.id >= 0 && way.Meets(item.low, item.high)) visit(item.id);
    }
  }

 private:
  struct Node {
    Vec3 low;
    int skip;  // the node after its subtree
    Vec3 high;
    int first;  // a leaf's items; an inner node has none
    int count;
  };

  /// The nodes lie in the order that a search walks them, and so do their items.
  template <class Visitor>
  void SearchSlots(const SweptBox& way, const Visitor& visit) const {
    const Node* nodes = _nodes.data();
    const Item* items = _items.data();
    for (int at = 0, end = static_cast<int>(_nodes.size()); at < end;) {
      const Node& node = nodes[at];
      if (!way.AroundMeets(node.low, node.high) ||
          (way.isLong && !way.Crosses(node.low, node.high))) {
        at = node.skip;
        continue;
      }
      for (int i = node.first; i < node.first + node.count; ++i) {
        const Item& item = items[i];
        if (item.id >= 0 && way.Meets(item.low, item.high)) visit(i);
      }
      ++at;
    }
  }

  void Split(int first, int count);

  std::vector<Node> _nodes;
  std::vector<Item> _items;
  int _gaps = 0;
  int _builds = 0;
};

}  // namespace Qel
