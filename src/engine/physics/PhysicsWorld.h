// Keeps the colliders, bodies and contacts, and takes them through a step. Game code goes through
// Physics.h and the components; this is the side that the rest of the engine sees.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Service.h"
#include "engine/physics/PackedTree.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlacedShape.h"

namespace Qel {

class ColliderIndex;
class ContactTracker;
class Dynamics;
class TypeRegistry;
struct ColliderProxy;

void RegisterPhysicsTypes(TypeRegistry& types);

/// The pieces of the still solids about where one who searches often last looked, as they lie in
/// the world, for the searches that follow from near there.
struct NearbyPieces {
  struct Kept {
    Vec3 low, high;
    int slot;    // its collider's, among the still ones
    int number;  // in its collider's shape
    Piece piece;
  };
  PackedTree::Nearby colliders;
  std::vector<Kept> pieces;
  /// The colliders about there that move, as they were found in the index's state of that count.
  std::vector<ColliderProxy*> movers;
  int moversFound = -1;
};

class PhysicsWorld : public Service<PhysicsWorld> {
 public:
  PhysicsWorld();
  ~PhysicsWorld();

  /// Before the step hooks: puts objects that were gliding back at their true poses.
  void BeginStep();
  /// Moves the bodies, then reports contacts.
  void Step();
  /// After a frame's steps: shows the bodies between the last two.
  void Interpolate();

  /// Visits at least every collider in that space. The visitor must not change the world.
  void ForEachShape(const SweptBounds& space, LayerMask layers, Triggers triggers,
                    const std::function<void(Collider&, const PlacedShape&)>& visit);
  /// Visits at least every piece of the solids in that space, with its number in its shape (see
  /// PlacedShape::ForEachPiece), keeping those about there in `nearby`. The visitor must not change
  /// the world.
  void ForEachPiece(const SweptBounds& space, LayerMask layers, NearbyPieces& nearby,
                    const std::function<void(Collider&, const Piece&, int)>& visit);
  bool Overlap(const PlacedShape& a, const PlacedShape& b);

  bool LayersCollide(int a, int b) const { return _layerMatrix.at(a).Has(b); }
  void SetLayersCollide(int a, int b, bool collide);
  /// By their layers, and by whether they ignore each other.
  bool MayMeet(const ColliderProxy& a, const ColliderProxy& b) const;

  // Colliders report here. What has changed is looked at only when someone needs to know.

  /// Also takes up again the contacts that it kept when it was last switched off.
  void Add(ColliderProxy& proxy);
  void Remove(ColliderProxy& proxy);
  /// Keeps its contacts until it is added again; see Collider::SwitchOffKeepingContacts.
  void KeepContacts(const ColliderProxy& proxy);
  void NoteStale(ColliderProxy& proxy);
  void CatchUp();

  Dynamics& GetDynamics() { return *_dynamics; }

 private:
  void Refresh(ColliderProxy& proxy);
  void Reshape(ColliderProxy& proxy, Vec3 scale);
  void FindTriggerOverlaps(const ColliderProxy& proxy);

  std::array<LayerMask, LAYER_COUNT> _layerMatrix;
  std::unique_ptr<ColliderIndex> _index;
  std::unique_ptr<Dynamics> _dynamics;
  std::unique_ptr<ContactTracker> _contacts;
  std::vector<Ref<Collider>> _stale;
  std::vector<Ref<Collider>> _changed;
  std::vector<ColliderProxy*> _mobile;
  int _lastSerial = 0;
};

}  // namespace Qel
