// Exact distances and sweeps between a capsule and the convex pieces that colliders are made of,
// and overlaps of a box with them.
// Bullet's iterative ones are a millimetre off, which is enough to trip a character on a seam.
#pragma once

#include <optional>
#include <variant>

#include "engine/base/Bounds.h"
#include "engine/physics/SteppedPose.h"

namespace Qel {

/// With both ends in one place it is a sphere, and without a radius too, a point.
struct CapsulePiece {
  Vec3 from;
  Vec3 to;
  float radius = 0;

  CapsulePiece Moved(Vec3 offset) const { return {from + offset, to + offset, radius}; }
  Bounds GetBounds() const { return {(from + to) / 2.0f, glm::abs(to - from) / 2.0f + radius}; }
};

struct BoxPiece {
  RigidPose pose;
  Vec3 halfSize;
};

struct TrianglePiece {
  Vec3 a, b, c;
  Vec3 normal;

  TrianglePiece Flipped() const { return {a, c, b, -normal}; }
};

using Piece = std::variant<CapsulePiece, BoxPiece, TrianglePiece>;

/// Where a piece comes nearest to a capsule.
struct Separation {
  Vec3 point;             // on the piece
  Vec3 normal;            // the way out for the capsule
  float gap = 0;          // negative when they overlap
  bool isOnEdge = false;  // then `normal` belongs to no face
};

struct PieceHit : Separation {
  float distance = 0;
};

Separation Separate(const CapsulePiece& capsule, const Piece& piece);

/// The first touch on the way along a unit direction. Triangles are met only from the front. A
/// capsule that overlaps from the start hits at distance 0 if it is heading further in.
std::optional<PieceHit> Sweep(const CapsulePiece& capsule, Vec3 direction, float distance,
                              const Piece& piece);
/// Misses a piece that it starts inside.
std::optional<PieceHit> CastRay(const Ray& ray, float distance, const Piece& piece);
/// Whether the two share more than their surfaces: touching is not enough.
bool Overlap(const BoxPiece& box, const Piece& piece);

}  // namespace Qel
