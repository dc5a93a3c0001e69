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
    if (const btDbvtNode* root = _trees[kind].m_root) Descend(*root, space, visit);
  }

 private:
  template <class Visitor>
  static void Descend(const btDbvtNode& node, const SweptBounds& space, const Visitor& visit) {
    if (!space.Intersects({FromBullet(node.volume.Center()), FromBullet(node.volume.Extents())})) {
      return;
    }
    if (node.isleaf()) return visit(*static_cast<ColliderProxy*>(node.data));
    for (const btDbvtNode* child : node.childs) Descend(*child, space, visit);
  }

  btDbvt& TreeOf(const ColliderProxy& proxy) { return _trees[proxy.isTrigger ? TRIGGERS : SOLIDS]; }

  std::array<btDbvt, 2> _trees;
  int _arrivals = 0;
};

void Rebalance(btDbvt& tree);

}  // namespace Qel
