/*
 * Turns a collider's size and pose into what the physics needs: a Bullet shape, bounds in the
 * world, and exact pieces to query. Resize picks the mesh's shared tree and makes the Bullet
 * shape, and MoveTo sets the pose and works out the bounds, so a Resize needs a MoveTo after it
 * before the bounds fit. Mesh queries are carried into the mesh's own space and searched there,
 * and the triangles found are placed back in the world. These placed triangles are kept for reuse
 * and go stale when `_placings` rises. The free functions get from a Bullet shape back to its mesh
 * tree through the user pointer.
 */
#include "engine/physics/PlacedShape.h"

#include <unordered_map>
#include <utility>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include "engine/model/Mesh.h"
#include "engine/physics/Bullet.h"
#include "engine/physics/PackedTree.h"

namespace Qel {

/// A mesh's triangles sorted for searching, shared by all of its colliders: in Bullet's tree for
/// the bodies that Bullet moves, and in one of our own for the queries.
struct MeshTree {
  // Needs at least one vertex, since it takes the address of the first.
  explicit MeshTree(std::shared_ptr<const Mesh> source)
      : mesh(std::move(source)),
        // Bullet only reads these arrays, but does not say so.
        triangles(mesh->TriangleCount(),
                  reinterpret_cast<int*>(const_cast<uint32_t*>(mesh->indices.data())),
                  3 * sizeof(uint32_t), static_cast<int>(mesh->vertices.size()),
                  const_cast<float*>(&mesh->vertices[0].position.x), sizeof(Vertex)),
        // Its own tree waits for the first body that Bullet brings near.
        shape(&triangles, true, false) {
    // PrepareForBullet and SmoothInnerEdge find their way back through this pointer, so a tree
    // must stay where it was made.
    shape.setUserPointer(this);
  }

  // Hands out one tree per mesh for as long as somebody holds it. The map has only weak pointers,
  // so the last shape to let go frees the tree.
  static std::shared_ptr<MeshTree> Of(const std::shared_ptr<const Mesh>& mesh) {
    static std::unordered_map<const Mesh*, std::weak_ptr<MeshTree>> trees;
    std::shared_ptr<MeshTree> tree = trees[mesh.get()].lock();
    if (!tree) {
      // This also drops the empty entry that the lookup above has just inserted, so the next line
      // has to look the mesh up afresh.
      std::erase_if(trees, [](const auto& entry) { return entry.second.expired(); });
      trees[mesh.get()] = tree = std::make_shared<MeshTree>(mesh);
    }
    return tree;
  }

  // Unscaled, in the mesh's own space: corner 1 of triangle 2 is index 7.
  Vec3 Corner(int triangle, int corner) const {
    return mesh->vertices[mesh->indices[3 * triangle + corner]].position;
  }

  /// Packed when it is first searched, since most meshes never are.
  const PackedTree& Packed() {
    if (!isPacked) {
      std::vector<PackedTree::Item> items;
      items.reserve(mesh->TriangleCount());
      for (int triangle = 0; triangle < mesh->TriangleCount(); ++triangle) {
        const Vec3 a = Corner(triangle, 0), b = Corner(triangle, 1), c = Corner(triangle, 2);
        // Flat triangles go in as well, and TriangleAt turns them away later.
        items.push_back({glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)), triangle});
      }
      packed.Build(std::move(items));
      isPacked = true;
    }
    return packed;
  }

  // The vertices left once Bullet has dropped those inside the hull. They are unscaled, so that
  // colliders with different scales can share them.
  const std::vector<Vec3>& HullCorners() {
    if (hullCorners.empty()) {
      btConvexHullShape hull(&mesh->vertices[0].position.x, static_cast<int>(mesh->vertices.size()),
                             sizeof(Vertex));
      hull.optimizeConvexHull();
      for (int i = 0; i < hull.getNumPoints(); ++i) {
        hullCorners.push_back(FromBullet(hull.getScaledPoint(i)));
      }
    }
    return hullCorners;
  }

  // The constructor told Bullet not to build its tree, so this must run before Bullet searches the
  // shape. Further calls do nothing.
  void PrepareForBullet() {
    if (!std::exchange(hasBulletTree, true)) shape.buildOptimizedBvh();
  }

  // Has to stay ahead of `triangles` and `shape`: members are made in this order, and each of
  // those reads the one before it.
  std::shared_ptr<const Mesh> mesh;
  btTriangleIndexVertexArray triangles;
  btBvhTriangleMeshShape shape;
  bool hasBulletTree = false;
  std::vector<Vec3> hullCorners;
  btTriangleInfoMap edgeAngles;  // measured when a body first touches the mesh
  PackedTree packed;
  bool isPacked = false;
};

namespace {

constexpr float SMALLEST_SIZE = 1e-5f;
constexpr float HULL_MARGIN = 0.01f;
/// A way that is shorter than this is searched as one box.
constexpr float SHORT_WAY = 1;

// Goes by magnitude, so a mirroring scale of (1, -2, 3) gives 1.
float Thinnest(Vec3 size) {
  return std::min({std::abs(size.x), std::abs(size.y), std::abs(size.z)});
}

}  // namespace

// Goes down through compounds to each mesh inside them; other shapes need nothing.
void PrepareForBullet(const btCollisionShape& shape) {
  if (shape.getShapeType() == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE) {
    const auto& scaled = static_cast<const btScaledBvhTriangleMeshShape&>(shape);
    static_cast<MeshTree*>(scaled.getChildShape()->getUserPointer())->PrepareForBullet();
  } else if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      PrepareForBullet(*compound.getChildShape(i));
    }
  }
}

void SmoothInnerEdge(btManifoldPoint& contact, const btCollisionObjectWrapper& body,
                     const btCollisionObjectWrapper& triangle) {
  // The wrapper's own shape may be just the one triangle, so the mesh is sought through the
  // collision object. A mesh inside a compound is left as it is.
  const btCollisionShape& whole = *triangle.getCollisionObject()->getCollisionShape();
  if (whole.getShapeType() != SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE) return;
  const auto& scaled = static_cast<const btScaledBvhTriangleMeshShape&>(whole);
  MeshTree& tree = *static_cast<MeshTree*>(scaled.getChildShape()->getUserPointer());
  // Measuring the edges searches Bullet's tree, which PrepareForBullet must have built by now.
  btGenerateInternalEdgeInfo(&tree.shape, &tree.edgeAngles);  // does nothing the second time
  // Kept from before the adjustment, which may move the contact's point.
  const btVector3 onMesh = contact.m_positionWorldOnB;
  btAdjustInternalEdgeContacts(contact, &triangle, &body, triangle.m_partId, triangle.m_index);

  // That turns the normal but leaves the point, where a rolling ball would kick itself upward.
  if (body.getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return;
  const float radius = static_cast<const btSphereShape*>(body.getCollisionShape())->getRadius();
  const btVector3 normal = contact.m_normalWorldOnB;
  // Puts the contact straight under the ball's centre along the turned normal, so that the push
  // has no lever to spin it. With radius 0.5, the centre at height 0.45 and a normal straight up,
  // the ball's point lies at height -0.05. Against a mesh point at height 0 the distance is -0.05,
  // and the mesh's point comes to height 0 below the centre.
  const btVector3 onBall = body.getWorldTransform().getOrigin() - normal * radius;
  contact.m_distance1 = (onBall - onMesh).dot(normal);
  contact.m_positionWorldOnA = onBall;
  contact.m_positionWorldOnB = onBall - normal * contact.m_distance1;
  // Bullet works the world points out again from these local ones, so they have to agree.
  contact.m_localPointA = body.getCollisionObject()->getWorldTransform().invXform(onBall);
  contact.m_localPointB =
      triangle.getCollisionObject()->getWorldTransform().invXform(contact.m_positionWorldOnB);
}

// A capsule may have no straight part, which makes it a sphere, but it needs a radius. A mesh
// needs triangles and some scale on each axis.
bool ShapeSize::IsEmpty() const {
  if (kind == Kind::Box) return !IsFinite(halfSize) || Thinnest(halfSize) < SMALLEST_SIZE;
  if (kind == Kind::Capsule) return !IsFinite(halfSize + radius) || radius < SMALLEST_SIZE;
  return !mesh || mesh->indices.empty() || Thinnest(meshScale) < SMALLEST_SIZE;
}

// As the pose's matrix would place it, without the matrix's fourth row and column.
Bounds ShapeSize::BoundsAt(const RigidPose& pose) const {
  const Bounds local = mesh ? mesh->bounds : Bounds{VEC_ZERO, halfSize};
  const glm::mat3 axes = glm::mat3_cast(pose.rotation);
  const Vec3 x = axes[0] * meshScale.x, y = axes[1] * meshScale.y, z = axes[2] * meshScale.z;
  // The extents add up how far each turned axis reaches: half sizes (2, 1, 1) after a quarter turn
  // about z give (1, 2, 1).
  return {(x * local.center.x + y * local.center.y) + (z * local.center.z + pose.position),
          glm::abs(x) * local.extents.x + glm::abs(y) * local.extents.y +
              glm::abs(z) * local.extents.z + radius};
}

bool SweptBounds::Intersects(const Bounds& bounds) const { return Entry(bounds) <= 1; }

// Grows the bounds by the moving box, so that only its centre has to be followed, and keeps the
// latest entry and the earliest exit over the axes. With a reach of 2, a centre 10 away and an
// offset of 16 along x, it enters at 8 / 16 = 0.5 and leaves at 12 / 16 = 0.75. Overlapping from
// the start gives 0, and touching counts.
float SweptBounds::Entry(const Bounds& bounds) const {
  constexpr float NEVER = 2;
  const Vec3 reach = bounds.extents + start.extents, between = bounds.center - start.center;
  float entry = 0, exit = 1;
  for (int axis = 0; axis < 3; ++axis) {
    // Without movement on this axis there is nothing to divide by: the two either overlap on it
    // all the way or never.
    if (offset[axis] == 0) {
      if (std::abs(between[axis]) > reach[axis]) return NEVER;
      continue;
    }
    const float farSide = Sign(offset[axis]) * reach[axis];
    entry = std::max(entry, (between[axis] - farSide) / offset[axis]);
    exit = std::min(exit, (between[axis] + farSide) / offset[axis]);
  }
  return entry <= exit ? entry : NEVER;
}

void PlacedShape::Resize(const ShapeSize& size, bool asHull) {
  // Raised even for an equal size, so that no kept triangle outlives a change of mesh or scale.
  ++_placings;
  _size = size;
  _isHull = asHull && size.mesh;
  _bulletShape = nullptr;
  // Must come before the tree is made, since that reads the mesh's first vertex.
  if (size.IsEmpty()) return;
  if (size.mesh) _tree = MeshTree::Of(size.mesh);
  _bulletShape = MakeBulletShape();
}

std::shared_ptr<btCollisionShape> PlacedShape::MakeBulletShape() const {
  if (_size.kind == ShapeSize::Kind::Box) {
    return std::make_shared<btBoxShape>(ToBullet(_size.halfSize));
  }
  if (_size.kind == ShapeSize::Kind::Capsule) {
    // SmoothInnerEdge straightens contacts for Bullet's sphere type only, so a capsule without a
    // straight part has to become one.
    if (_size.halfSize.y == 0) return std::make_shared<btSphereShape>(_size.radius);
    // Bullet's height is the distance between the centres of the two caps: a half size of 0.5 with
    // radius 0.5 passes 1 and stands 2 tall.
    return std::make_shared<btCapsuleShape>(_size.radius, 2 * _size.halfSize.y);
  }
  if (_isHull) {
    const auto hull = std::make_shared<btConvexHullShape>();
    for (const Vec3& corner : _tree->HullCorners()) {
      // `false` puts off the hull's bounds until all points are in. They include the margin, so
      // that is set before they are worked out.
      hull->addPoint(ToBullet(corner * _size.meshScale), false);
    }
    hull->setMargin(HULL_MARGIN);
    hull->recalcLocalAabb();
    return hull;
  }
  // A body may hold on to the shape for longer than its collider does, so it keeps its tree.
  return {new btScaledBvhTriangleMeshShape(&_tree->shape, ToBullet(_size.meshScale)),
          [tree = _tree](btCollisionShape* shape) { delete shape; }};
}

void PlacedShape::MoveTo(const RigidPose& pose) {
  // An unchanged pose keeps the placed triangles good. The bounds are worked out regardless, as
  // the size may have changed since.
  if (pose != _pose) ++_placings;
  _pose = pose;
  _bounds = _size.BoundsAt(pose);
}

CapsulePiece PlacedShape::AsCapsule() const {
  return {_pose.ToWorld(-_size.halfSize), _pose.ToWorld(_size.halfSize), _size.radius};
}

// In the mesh's own space, and in the order of the mesh's triangles, so that what is found does not
// hang on how the tree was built.
template <class Visitor>
void PlacedShape::ForEachTriangle(const SweptBounds& space, const Visitor& visit) const {
  const Vec3 scale = _size.meshScale;
  // Mirroring on one or three axes reverses the winding, and with it the normal; on two axes it
  // cancels out.
  const bool isMirrored = scale.x * scale.y * scale.z < 0;
  const Quat unturn = Inverse(_pose.rotation);
  // Needs a size that is not empty, since it divides by the scale and searches the tree. The
  // offset is a direction, so it is turned and scaled but not moved.
  const Vec3 from = _pose.ToLocal(space.start.center) / scale;
  const Vec3 to = from + unturn * space.offset / scale;
  const glm::mat3 axes = glm::mat3_cast(unturn);
  const Vec3 extents = space.start.extents;
  // A box around the turned box, so a search may find triangles that the space itself misses.
  const Vec3 reach = (glm::abs(axes[0]) * extents.x + glm::abs(axes[1]) * extents.y +
                      glm::abs(axes[2]) * extents.z) /
                     glm::abs(scale);
  const SweptBox way = SqrLength(space.offset) < Square(SHORT_WAY)
                           ? SweptBox(glm::min(from, to) - reach, glm::max(from, to) + reach)
                           : SweptBox(from - reach, from + reach, to - from);
  thread_local std::vector<int> spare;  // only so that a search allocates little
  // Taken out of `spare`, so that a visitor who starts another search gets a list of its own and
  // leaves this one alone.
  std::vector<int> found = std::move(spare);
  found.clear();
  _tree->Packed().Search(way, [&](int triangle) { found.push_back(triangle); });
  std::ranges::sort(found);

  for (const int index : found) {
    const TrianglePiece* triangle = TriangleAt(index);
    if (!triangle) continue;
    // Either way the visitor gets a copy, which stays good even if its own queries reuse the kept
    // slot.
    visit(isMirrored ? triangle->Flipped() : *triangle, index);
  }
  spare = std::move(found);
}

// Each triangle has one slot, its number modulo 64, so 5 and 69 push each other out. The pointer
// holds only until its slot is filled again.
const TrianglePiece* PlacedShape::TriangleAt(int index) const {
  if (!_placed) _placed = std::make_unique<std::array<Placed, PLACED_KEPT>>();
  Placed& placed = (*_placed)[static_cast<size_t>(index) % PLACED_KEPT];
  if (placed.index != index || placed.placing != _placings) {
    const Vec3 scale = _size.meshScale;
    const auto corner = [&](int i) { return _pose.ToWorld(_tree->Corner(index, i) * scale); };
    TrianglePiece triangle{corner(0), corner(1), corner(2)};
    const Vec3 across = Cross(triangle.b - triangle.a, triangle.c - triangle.a);
    const float length = Length(across);
    // The cross product's length is twice the area, so this drops triangles below about 1e-8. The
    // verdict is kept too, and a flat one's normal is never worked out.
    placed = {index, _placings, length < Square(SMALLEST_SIZE) * 100, triangle};
    if (!placed.isFlat) placed.triangle.normal = across / length;
  }
  return placed.isFlat ? nullptr : &placed.triangle;
}

// Boxes and capsules are handed over without a look at the space, so the visitor has to do the
// exact test.
void PlacedShape::ForEachPiece(const SweptBounds& space,
                               const std::function<void(const Piece&)>& visit) const {
  switch (_size.kind) {
    case ShapeSize::Kind::Box: return visit(BoxPiece{_pose, _size.halfSize});
    case ShapeSize::Kind::Capsule: return visit(AsCapsule());
    case ShapeSize::Kind::Mesh:
      return ForEachTriangle(space, [&](const Piece& piece, int) { visit(piece); });
  }
}

void PlacedShape::ForEachPiece(const SweptBounds& space,
                               const std::function<void(const Piece&, int)>& visit) const {
  switch (_size.kind) {
    case ShapeSize::Kind::Box: return visit(BoxPiece{_pose, _size.halfSize}, 0);
    case ShapeSize::Kind::Capsule: return visit(AsCapsule(), 0);
    case ShapeSize::Kind::Mesh: return ForEachTriangle(space, visit);
  }
}

}  // namespace Qel
