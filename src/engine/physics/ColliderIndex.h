// Finds the colliders in a part of space. Solids and triggers have a tree each, because most
// searches want only one kind.
#pragma once

#include <array>

#include "engine/physics/ColliderProxy.h"

namespace Qel {

class ColliderIndex {
 public:
  enum Kind { SOLIDS, TRIGGERS };

  /// Adds it, or follows it to its new bounds.
  void Place(ColliderProxy& proxy);
  /// Must come before the proxy changes its kind.
  void Remove(ColliderProxy& proxy);
  /// Scenery arrives in rows, which make lopsided trees. Says whether there was enough to tidy.
  bool RebalanceIfDue();

  template <class Visitor>
  void Search(Kind kind, const SweptBounds& space, const Visitor& visit) const {
    if (const btDbvtNode* root = _trees[kind].m_root) Descend(*root, Reach(space), visit);
  }

 private:
  /// A search's space, with the box around the whole of its way for a quick first test.
  struct Reach {
    explicit Reach(const SweptBounds& given)
        : from(given.start.Min()),
          to(given.start.Max()),
          least(ToBullet(glm::min(from, from + given.offset))),
          most(ToBullet(glm::max(to, to + given.offset))),
          offset(given.offset),
          inverse(1.0f / given.offset) {}

    /// The box around the whole way first; then, along each axis that it moves on, the share of
    /// the way in which it overlaps.
    bool Meets(const btDbvtVolume& volume) const {
      const btVector3 &low = volume.Mins(), &high = volume.Maxs();
      if (low.x() > most.x() || low.y() > most.y() || low.z() > most.z() || high.x() < least.x() ||
          high.y() < least.y() || high.z() < least.z()) {
        return false;
      }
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

    Vec3 from, to;  // the box at the start
    btVector3 least, most;
    Vec3 offset, inverse;
  };

  template <class Visitor>
  static void Descend(const btDbvtNode& node, const Reach& reach, const Visitor& visit) {
    if (!reach.Meets(node.volume)) return;
    if (node.isleaf()) return visit(*static_cast<ColliderProxy*>(node.data));
    for (const btDbvtNode* child : node.childs) Descend(*child, reach, visit);
  }

  btDbvt& TreeOf(const ColliderProxy& proxy) { return _trees[proxy.isTrigger ? TRIGGERS : SOLIDS]; }

  std::array<btDbvt, 2> _trees;
  int _arrivals = 0;
};

void Rebalance(btDbvt& tree);

}  // namespace Qel
