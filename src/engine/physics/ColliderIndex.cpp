#include "engine/physics/ColliderIndex.h"

namespace Qel {
namespace {

/// Keeps a surface from lying exactly on its bounds, where rounding would lose it.
constexpr float PADDING = 0.01f;
/// How far a collider that has moved once may go on before its tree is touched again.
constexpr float ROOM_TO_MOVE = 0.5f;
constexpr int ARRIVALS_BEFORE_REBALANCE = 64;

}  // namespace

void ColliderIndex::Place(ColliderProxy& proxy) {
  const Bounds& bounds = proxy.shape.GetBounds();
  btDbvtVolume volume =
      btDbvtVolume::FromCE(ToBullet(bounds.center), ToBullet(bounds.extents + PADDING));
  if (proxy.leaf) {
    TreeOf(proxy).update(proxy.leaf, volume, ROOM_TO_MOVE);
  } else {
    proxy.leaf = TreeOf(proxy).insert(volume, &proxy);
    ++_arrivals;
  }
}

void ColliderIndex::Remove(ColliderProxy& proxy) {
  if (!proxy.leaf) return;
  TreeOf(proxy).remove(std::exchange(proxy.leaf, nullptr));
  _arrivals = std::max(_arrivals - 1, 0);
}

bool ColliderIndex::RebalanceIfDue() {
  if (_arrivals < ARRIVALS_BEFORE_REBALANCE + _trees[SOLIDS].m_leaves / 4) return false;
  _arrivals = 0;
  for (btDbvt& tree : _trees) Rebalance(tree);
  return true;
}

void Rebalance(btDbvt& tree) {
  constexpr int SMALLEST_SPLIT = 8;  // fewer leaves are paired off in cubic time
  tree.optimizeTopDown(SMALLEST_SPLIT);
}

}  // namespace Qel
