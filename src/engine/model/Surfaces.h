// Ways to add triangles to a mesh, and to give them normals.
#pragma once

#include <functional>
#include <initializer_list>

#include "engine/model/Mesh.h"

namespace Qel {

// These turn each triangle to face the way its vertices' normals do, and drop those without area.

/// A convex polygon.
void AddFace(Mesh& mesh, std::initializer_list<Vertex> corners);
/// A sheet of cells; `vertexAt` is asked for 0..columns and 0..rows, both ends included.
void AddGrid(Mesh& mesh, int columns, int rows,
             const std::function<Vertex(int column, int row)>& vertexAt);
/// A triangle of vertices that the mesh already has. Without normals it keeps its order.
void AddTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c);

void Append(Mesh& mesh, const Mesh& more);
/// Moves positions and normals, and keeps the outside out when the matrix mirrors.
void Transform(Mesh& mesh, const Mat4& matrix);

/// The same a vertex at a time, for copies of meshes merged into one.
class Transformer {
 public:
  explicit Transformer(const Mat4& matrix);
  Vertex operator()(Vertex vertex) const;
  /// Then the corners of each triangle are to be taken in the other order.
  bool IsMirrored() const { return _handedness < 0; }

 private:
  Mat4 _matrix;
  Vec3 _x, _y, _z;
  Vec3 _normalX, _normalY, _normalZ;  // the cofactors, which turn each part of a normal
  float _handedness;
};
/// Replaces the normals: smooth across edges that bend by less than the angle, sharp elsewhere.
void ComputeNormals(Mesh& mesh, float creaseAngle);
/// Joins the vertices that lie at one point, for a mesh of which only the form matters.
void Weld(Mesh& mesh);
Bounds BoundsOf(const Mesh& mesh);

}  // namespace Qel
