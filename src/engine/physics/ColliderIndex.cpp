/*
 * Keeps a collider either in its kind's packed tree or as a leaf of its moving tree. Place puts a
 * newcomer in the moving tree, and PackIfDue may later pack it. Placing it again counts as a move,
 * which takes it out of the packed tree and bars it from packing until it is removed and added
 * anew. _unpacked counts the leaves that may still be packed, and _reshapes tells callers when an
 * earlier search of a moving tree is out of date.
 */
#include "engine/physics/ColliderIndex.h"

namespace Qel {
namespace {

/// Keeps a surface from lying exactly on its bounds, where rounding would lose it.
constexpr float PADDING = 0.01f;
/// How far a collider that has moved once may go on before its tree is touched again.
constexpr float ROOM_TO_MOVE = 0.5f;
constexpr int ARRIVALS_BEFORE_REBALANCE = 64;
/// Fewer arrivals and gaps than this are left as they are: a packing goes through all.
constexpr int LEAST_TO_PACK = 16;

bool IsPackable(const ColliderProxy& proxy) { return !proxy.isMobile && !proxy.hasMoved; }

struct LeafList final : btDbvt::ICollide {
  void Process(const btDbvtNode* leaf) override { leaves.push_back(leaf); }
  std::vector<const btDbvtNode*> leaves;
};

}  // namespace

void ColliderIndex::Place(ColliderProxy& proxy) {
  const Bounds& bounds = proxy.shape.GetBounds();
  btDbvtVolume volume =
      btDbvtVolume::FromCE(ToBullet(bounds.center), ToBullet(bounds.extents + PADDING));
  const Kind kind = KindOf(proxy);
  if (proxy.packedSlot >= 0) {
    Unpack(proxy);
    proxy.leaf = TreeOf(proxy).insert(volume, &proxy);
    ++_reshapes[kind];
  } else if (proxy.leaf) {
    // Has to be asked before hasMoved is set below: the first move is what ends its being
    // packable.
    if (IsPackable(proxy)) --_unpacked[kind];
    // Bullet returns false and leaves the tree alone while the leaf's enlarged box still contains
    // the new one.
    if (TreeOf(proxy).update(proxy.leaf, volume, ROOM_TO_MOVE)) ++_reshapes[kind];
  } else {
    proxy.leaf = TreeOf(proxy).insert(volume, &proxy);
    ++_reshapes[kind];
    proxy.hasMoved = false;
    if (IsPackable(proxy)) ++_unpacked[kind];
    _hasArrived = true;
    ++_arrivals;
    // Arriving is no move, so this skips the line that sets hasMoved.
    return;
  }
  proxy.hasMoved = true;
}

void ColliderIndex::Remove(ColliderProxy& proxy) {
  if (proxy.packedSlot >= 0) {
    Unpack(proxy);
  } else if (proxy.leaf) {
    if (IsPackable(proxy)) --_unpacked[KindOf(proxy)];
    TreeOf(proxy).remove(std::exchange(proxy.leaf, nullptr));
    ++_reshapes[KindOf(proxy)];
  } else {
    return;
  }
  _arrivals = std::max(_arrivals - 1, 0);
}

bool ColliderIndex::RebalanceIfDue() {
  // With 400 solid leaves it takes 64 + 100 = 164 arrivals, so a larger tree is rebuilt less
  // readily.
  if (_arrivals < ARRIVALS_BEFORE_REBALANCE + _trees[SOLIDS].m_leaves / 4) return false;
  _arrivals = 0;
  for (btDbvt& tree : _trees) Rebalance(tree);
  for (int& reshapes : _reshapes) ++reshapes;
  return true;
}

void ColliderIndex::PackIfDue() {
  for (const Kind kind : {SOLIDS, TRIGGERS}) {
    const int due = _unpacked[kind] + _packed[kind].Gaps();
    const bool isMuch = due >= ARRIVALS_BEFORE_REBALANCE + _packed[kind].Held() / 4;
    // With 400 held, 164 due are packed at once; otherwise 16 are enough, but only after a step
    // without arrivals.
    if (due >= LEAST_TO_PACK && (!_hasArrived || isMuch)) Pack(kind);
  }
  _hasArrived = false;
}

void ColliderIndex::Pack(Kind kind) {
  std::vector<ColliderProxy*> proxies;
  std::vector<PackedTree::Item> items;
  for (const PackedTree::Item& item : _packed[kind].Items()) {
    if (item.id < 0) continue;
    items.push_back({item.low, item.high, static_cast<int>(proxies.size())});
    proxies.push_back(_packedProxies[kind][item.id]);
  }
  // Gathered first, because the loop removes leaves from the tree that is being listed.
  LeafList leaves;
  if (_trees[kind].m_root) btDbvt::enumLeaves(_trees[kind].m_root, leaves);
  for (const btDbvtNode* leaf : leaves.leaves) {
    auto& proxy = *static_cast<ColliderProxy*>(leaf->data);
    if (!IsPackable(proxy)) continue;
    const int id = static_cast<int>(proxies.size());
    items.push_back({FromBullet(leaf->volume.Mins()), FromBullet(leaf->volume.Maxs()), id});
    proxies.push_back(&proxy);
    _trees[kind].remove(std::exchange(proxy.leaf, nullptr));
  }
  ++_reshapes[kind];
  _packed[kind].Build(std::move(items));
  const std::vector<PackedTree::Item>& packed = _packed[kind].Items();
  // An item's slot need not be its id, so each proxy learns its slot from the built order.
  for (int slot = 0; slot < static_cast<int>(packed.size()); ++slot) {
    proxies[packed[slot].id]->packedSlot = slot;
  }
  _packedProxies[kind] = std::move(proxies);
  _unpacked[kind] = 0;
}

void ColliderIndex::Unpack(ColliderProxy& proxy) {
  _packed[KindOf(proxy)].Take(std::exchange(proxy.packedSlot, -1));
}

void Rebalance(btDbvt& tree) {
  constexpr int SMALLEST_SPLIT = 8;  // fewer leaves are paired off in cubic time
  tree.optimizeTopDown(SMALLEST_SPLIT);
}

}  // namespace Qel
