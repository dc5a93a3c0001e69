// A mine cart. A bear carries it like any loose body; brought near a rail, a ghost of it shows
// where it will land, and let go there it hops onto the rail and rolls, downhill faster, until a
// bear picks it up again. A cart can carry one of the symbols of a door puzzle.
#pragma once

#include <vector>

#include "game/core/QelBehaviour.h"
#include "game/world/puzzles/DoorPuzzle.h"

namespace Qel {

class BoxCollider;
class GrabbableObject;
class MeshCollider;
class ParticleSystem;
class QelRigidbody;
class RailSpline;
class Renderer;
class Rigidbody;
class RigidbodySplineFollower;
class SplineProjector;

class GrabbableMinekart : public QelBehaviour {
 public:
  static void Describe(Type<GrabbableMinekart>& type);
  void OnStart() override;
  void OnDestroy() override;
  void OnFrame() override;
  void OnStep() override;

  bool IsSnapped() const { return _isSnapped; }
  bool IsGhostShown() const { return _playingSnapCTA; }
  bool IsHeld() const;
  /// Told by a rail's trigger that this is the rail it is near.
  void SetRail(RailSpline& rail);
  RailSpline* Rail() const { return railSpline.Get(); }
  QelRigidbody* Body() const { return qelRigidbody.Get(); }
  ParticleSystem* Sparks() const { return sparks.Get(); }

 private:
  struct Spot {
    Vec3 position;
    Quat rotation;
  };

  /// Whether a cart other than this one stands within reach of the point.
  bool IsSpotTaken(Vec3 point) const;
  void ShowGhost(bool show);
  void SnapOnto(Spot spot);
  void FinishSnap();
  void Unsnap();
  void Hop();
  void SpinWheels();

  float distMinToSnap = 3;
  Ref<Rigidbody> rb;
  Ref<ParticleSystem> sparks;
  float unsnapForce = 1;
  float otherMinecartDetectionRange = 1;
  std::vector<Ref<Object>> wheels;
  float wheelRadius = 0.5f;
  Ref<Object> minecartGhost;
  Ref<MeshCollider> meshCollider;
  Ref<GrabbableObject> grabbableObject;
  Ref<QelRigidbody> qelRigidbody;
  Ref<BoxCollider> boxCollider;
  Ref<SplineProjector> pathProjector;
  Ref<RigidbodySplineFollower> splineFollower;
  Ref<RailSpline> railSpline;
  bool _canBeSnapped = true;
  bool _isSnapped = false;
  bool _playingSnapCTA = false;
};

/// A cart that carries one of a door puzzle's symbols, painted in that symbol's colour.
class MinecartPuzzle : public GrabbableMinekart {
 public:
  static void Describe(Type<MinecartPuzzle>& type);
  void OnCreate() override;

  DoorPuzzle::Symbols Symbol() const { return symbol; }

 private:
  Ref<DoorPuzzle> doorPuzzle;
  DoorPuzzle::Symbols symbol = DoorPuzzle::Symbols::PuzzlePiece;
  std::vector<Ref<Renderer>> puzzleSymbolRenderer;
};

}  // namespace Qel
