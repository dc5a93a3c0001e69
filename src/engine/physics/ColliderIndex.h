// Finds the colliders in a part of space. Solids and triggers have trees of their own, because
// most searches want only one kind. Of each kind, those that have stood still since they arrived
// are packed into a tree that is built once, and the others are kept in one that follows them.
#pragma once

#include <array>

#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PackedTree.h"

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
  /// Once a step: packs what has arrived once a step has brought no more, or once much has.
  void PackIfDue();

  /// Visits each collider whose box meets the space, in no particular order. A short way is
  /// looked for among the still colliders kept about one of the last few places searched.
  template <class Visitor>
  void Search(Kind kind, const SweptBounds& space, const Visitor& visit) const {
    const SweptBox way(space.start.Min(), space.start.Max(), space.offset);
    const std::vector<ColliderProxy*>& packed = _packedProxies[kind];
    const auto visitPacked = [&](int id) { visit(*packed[id]); };
    if (PackedTree::IsShort(way)) {
      _packed[kind].Search(way, PlaceFor(kind, way), NEARBY_MARGIN, visitPacked);
    } else {
      _packed[kind].Search(way, visitPacked);
    }
    if (const btDbvtNode* root = _trees[kind].m_root) Descend(*root, way, visit);
  }
  /// The same, in the same order, keeping the still colliders about the space in `nearby` for the
  /// next search from near there.
  template <class Visitor>
  void Search(Kind kind, const SweptBounds& space, PackedTree::Nearby& nearby,
              const Visitor& visit) const {
    const SweptBox way(space.start.Min(), space.start.Max(), space.offset);
    const std::vector<ColliderProxy*>& packed = _packedProxies[kind];
    _packed[kind].Search(way, nearby, NEARBY_MARGIN, [&](int id) { visit(*packed[id]); });
    if (const btDbvtNode* root = _trees[kind].m_root) Descend(*root, way, visit);
  }

  /// Fills `nearby` with the still colliders about the space, unless it holds them already. Says
  /// whether it did.
  bool Surround(Kind kind, const SweptBox& way, PackedTree::Nearby& nearby) const {
    return _packed[kind].Surround(way, nearby, NEARBY_MARGIN);
  }
  /// The still collider in that slot of the last packing, unless it has left since.
  ColliderProxy* PackedAt(Kind kind, int slot) const {
    const int id = _packed[kind].Items()[slot].id;
    return id >= 0 ? _packedProxies[kind][id] : nullptr;
  }
  /// Visits each of the colliders that are not packed whose box meets the way.
  template <class Visitor>
  void SearchUnpacked(Kind kind, const SweptBox& way, const Visitor& visit) const {
    if (const btDbvtNode* root = _trees[kind].m_root) Descend(*root, way, visit);
  }
  /// Counts the changes to the boxes by which the colliders that are not packed are found, and to
  /// the order in which they are: while it stays, SearchUnpacked finds what it found before.
  int Reshapes(Kind kind) const { return _reshapes[kind]; }
  /// Whether the way meets the box by which the collider is found, while it is not packed.
  static bool Meets(const SweptBox& way, const ColliderProxy& unpacked) {
    const btDbvtVolume& volume = unpacked.leaf->volume;
    return way.Meets(FromBullet(volume.Mins()), FromBullet(volume.Maxs()));
  }

  /// How far a search's surroundings reach around it, in metres.
  static constexpr float NEARBY_MARGIN = 1;

 private:
  // As in the packed trees, a short way is followed only at the leaves.
  template <class Visitor>
  static void Descend(const btDbvtNode& node, const SweptBox& way, const Visitor& visit) {
    const Vec3 low = FromBullet(node.volume.Mins()), high = FromBullet(node.volume.Maxs());
    if (node.isleaf()) {
      if (way.Meets(low, high)) visit(*static_cast<ColliderProxy*>(node.data));
      return;
    }
    if (!way.AroundMeets(low, high) || (way.isLong && !way.Crosses(low, high))) return;
    for (const btDbvtNode* child : node.childs) Descend(*child, way, visit);
  }

  /// The places searched last, of which the oldest gives way to a new one.
  struct RecentPlaces {
    std::array<PackedTree::Nearby, 4> places;
    size_t oldest = 0;
  };

  /// The place kept about the way, or else the one that is to be filled with it.
  PackedTree::Nearby& PlaceFor(Kind kind, const SweptBox& way) const {
    RecentPlaces& recent = _recent[kind];
    for (PackedTree::Nearby& place : recent.places) {
      if (_packed[kind].Holds(way, place)) return place;
    }
    PackedTree::Nearby& place = recent.places[recent.oldest];
    recent.oldest = (recent.oldest + 1) % recent.places.size();
    return place;
  }

  static Kind KindOf(const ColliderProxy& proxy) { return proxy.isTrigger ? TRIGGERS : SOLIDS; }
  btDbvt& TreeOf(const ColliderProxy& proxy) { return _trees[KindOf(proxy)]; }
  /// Moves those that have stood still since they arrived into the packed tree, with those that
  /// are there already.
  void Pack(Kind kind);
  void Unpack(ColliderProxy& proxy);

  std::array<btDbvt, 2> _trees;  // what has moved, and what has arrived since the last packing
  std::array<PackedTree, 2> _packed;
  mutable std::array<RecentPlaces, 2> _recent;
  std::array<std::vector<ColliderProxy*>, 2> _packedProxies;  // by the id that each was packed as
  int _arrivals = 0;
  std::array<int, 2> _unpacked{};  // arrivals that may still be packed
  std::array<int, 2> _reshapes{};
  bool _hasArrived = false;  // since the last step
};

void Rebalance(btDbvt& tree);

}  // namespace Qel
