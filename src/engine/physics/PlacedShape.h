// A collider's shape as it stands in the world.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/physics/Piece.h"

class btCollisionShape;
class btManifoldPoint;
struct btCollisionObjectWrapper;

namespace Qel {

struct Mesh;
struct MeshTree;

struct ShapeSize {
  enum class Kind { Box, Capsule, Mesh };

  Kind kind = Kind::Box;
  Vec3 halfSize = VEC_ZERO;  // a capsule has only y: half of its straight part
  float radius = 0;
  Quat turn = NO_ROTATION;  // from the object's axes to the shape's
  std::shared_ptr<const Mesh> mesh;
  Vec3 meshScale = VEC_ONE;

  bool IsEmpty() const;
  Bounds BoundsAt(const RigidPose& pose) const;
};

/// The space that a box passes through on a straight way.
struct SweptBounds {
  Bounds start;
  Vec3 offset = VEC_ZERO;

  bool Intersects(const Bounds& bounds) const;
  /// The share of the way at which it first meets the bounds; above 1 when it never does.
  float Entry(const Bounds& bounds) const;
};

class PlacedShape {
 public:
  /// `asHull` makes a mesh convex.
  void Resize(const ShapeSize& size, bool asHull);
  void MoveTo(const RigidPose& pose);

  const ShapeSize& Size() const { return _size; }
  const RigidPose& GetPose() const { return _pose; }
  const Bounds& GetBounds() const { return _bounds; }
  bool IsHull() const { return _isHull; }
  /// Null when it has no size.
  const std::shared_ptr<btCollisionShape>& BulletShape() const { return _bulletShape; }
  CapsulePiece AsCapsule() const;

  /// Visits at least every piece in that space. A hull gives its mesh's own triangles.
  void ForEachPiece(const SweptBounds& space, const std::function<void(const Piece&)>& visit) const;
  /// The same, with the number of each piece in the shape: a triangle's in its mesh.
  void ForEachPiece(const SweptBounds& space,
                    const std::function<void(const Piece&, int)>& visit) const;

 private:
  std::shared_ptr<btCollisionShape> MakeBulletShape() const;
  /// Calls `visit(piece, triangle)`.
  template <class Visitor>
  void ForEachTriangle(const SweptBounds& space, const Visitor& visit) const;
  /// A triangle of the mesh as it lies in the world, unturned by a mirroring scale; null for one
  /// too small to have a side.
  const TrianglePiece* TriangleAt(int index) const;

  /// The triangles last worked out, by their number: casts and overlaps ask for the same ground
  /// again and again while the shape stands where it stands.
  struct Placed {
    int index = -1;
    unsigned placing = 0;  // of the shape, for which it was worked out
    bool isFlat = false;
    TrianglePiece triangle;
  };
  static constexpr size_t PLACED_KEPT = 64;

  ShapeSize _size;
  RigidPose _pose;
  Bounds _bounds;
  bool _isHull = false;
  std::shared_ptr<MeshTree> _tree;
  std::shared_ptr<btCollisionShape> _bulletShape;
  unsigned _placings = 1;  // counts each new pose or size, which the kept triangles must match
  mutable std::unique_ptr<std::array<Placed, PLACED_KEPT>> _placed;
};

/// Builds what Bullet needs for it to collide the shape with another, which most meshes never are.
void PrepareForBullet(const btCollisionShape& shape);

/// Corrects a body's contact with a triangle of the scenery, so that it does not trip over an edge
/// that lies flush with the next triangle.
void SmoothInnerEdge(btManifoldPoint& contact, const btCollisionObjectWrapper& body,
                     const btCollisionObjectWrapper& triangle);

}  // namespace Qel
