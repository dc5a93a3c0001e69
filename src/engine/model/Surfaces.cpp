/*
 * Adds triangles to meshes, moves and merges meshes, and works out normals and bounds. AddFace and
 * AddGrid append vertices and leave the triangles to AddTriangle, which turns them by the
 * vertices' normals; with normals of zero the given order stands. ComputeNormals finds the corners
 * that share a place by rounding positions to cells, then replaces the normals, splitting a vertex
 * where the surface creases. Weld uses the same cells but keeps nothing of a vertex except its
 * position.
 */
#include "engine/model/Surfaces.h"

#include <array>
#include <map>
#include <utility>

namespace Qel {
namespace {

constexpr float WELD_DISTANCE = 1e-4f;
constexpr float LEAST_AREA = 1e-9f;

using Cell = std::array<int, 3>;

struct CellHash {
  size_t operator()(const Cell& cell) const {
    size_t hash = 0;
    for (const int part : cell) hash = hash * 0x9E3779B97F4A7C15ULL + static_cast<uint32_t>(part);
    // The table keeps just the low bits, so the high ones are folded into them.
    return hash ^ (hash >> 29);
  }
};

constexpr uint32_t NONE = UINT32_MAX;

/// Numbers cells as they are first asked for, in one array of slots.
class CellTable {
 public:
  explicit CellTable(size_t most) {
    // A power of two, so that a mask can stand in for the remainder, and at least twice the cells
    // expected: 100 ask for 256. Being at least half empty, the table has a free slot to end a
    // search.
    size_t size = 16;
    while (size < most * 2) size *= 2;
    _slots.resize(size);
  }

  /// The cell's number, or `next` when it is new, which it then keeps.
  uint32_t Find(const Cell& cell, size_t next) {
    const size_t mask = _slots.size() - 1;
    for (size_t at = CellHash()(cell) & mask;; at = (at + 1) & mask) {
      Slot& slot = _slots[at];
      if (slot.number == NONE) {
        slot = {cell, static_cast<uint32_t>(next)};
        return slot.number;
      }
      if (slot.cell == cell) return slot.number;
    }
  }

 private:
  struct Slot {
    Cell cell{};
    uint32_t number = NONE;
  };
  std::vector<Slot> _slots;
};

Cell CellOf(Vec3 point) {
  point /= WELD_DISTANCE;
  // Points that round to the same cell count as one: 0.00012 and 0.00014 both give 1. Coordinates
  // must stay below about 214,000 to fit an int.
  return {RoundToInt(point.x), RoundToInt(point.y), RoundToInt(point.z)};
}

/// How the triangle at one corner of the index list bears on the normal there.
struct Corner {
  Vec3 faceNormal;
  float weight;
};

Corner CornerAt(const Mesh& mesh, size_t index) {
  const auto point = [&](size_t step) {
    // Goes round the triangle from this corner: index 7 reads 7, 8, 6. The winding is kept, so the
    // three corners agree on the face normal.
    return mesh.vertices[mesh.indices[index - index % 3 + (index + step) % 3]].position;
  };
  const Vec3 first = point(1) - point(0), second = point(2) - point(0);
  const Vec3 across = Cross(first, second);
  const float area = std::max(Length(across), LEAST_AREA);
  // By area, so that a wide face stays flat beside its bevel.
  return {across / area, area * Angle(first, second)};
}

}  // namespace

void AddTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) {
  const Vertex &first = mesh.vertices[a], &second = mesh.vertices[b], &third = mesh.vertices[c];
  const Vec3 facing = Cross(second.position - first.position, third.position - first.position);
  if (Length(facing) < LEAST_AREA) return;
  if (Dot(facing, first.normal + second.normal + third.normal) < 0) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

void AddFace(Mesh& mesh, std::initializer_list<Vertex> corners) {
  const uint32_t first = mesh.vertices.size();
  mesh.vertices.insert(mesh.vertices.end(), corners);
  for (uint32_t i = 2; i < corners.size(); ++i) AddTriangle(mesh, first, first + i - 1, first + i);
}

void AddGrid(Mesh& mesh, int columns, int rows, const std::function<Vertex(int, int)>& vertexAt) {
  for (int row = 0; row <= rows; ++row) {
    for (int column = 0; column <= columns; ++column) {
      // With 3 columns a row has 4 vertices, so vertex 5 has 1 below it and closes its cell with
      // triangles 0 4 5 and 0 5 1. In row 0 the value wraps around and goes unused.
      const uint32_t here = mesh.vertices.size(), below = here - columns - 1;
      mesh.vertices.push_back(vertexAt(column, row));
      if (row == 0 || column == 0) continue;
      AddTriangle(mesh, below - 1, here - 1, here);
      AddTriangle(mesh, below - 1, here, below);
    }
  }
}

void Append(Mesh& mesh, const Mesh& more) {
  // Taken before the vertices go in, since the new indices count from here. The other mesh must
  // not be this one, as it is read while this one grows.
  const uint32_t first = mesh.vertices.size();
  mesh.vertices.insert(mesh.vertices.end(), more.vertices.begin(), more.vertices.end());
  for (const uint32_t index : more.indices) mesh.indices.push_back(first + index);
}

void Transform(Mesh& mesh, const Mat4& matrix) {
  const Transformer transform(matrix);
  for (Vertex& vertex : mesh.vertices) vertex = transform(vertex);
  // Mirroring reverses the winding; swapping two corners turns it back.
  if (!transform.IsMirrored()) return;
  for (size_t i = 0; i < mesh.indices.size(); i += 3)
    std::swap(mesh.indices[i], mesh.indices[i + 1]);
}

// Members are set up in the order the class declares them, and the cofactors read _x, _y and _z,
// which must therefore stay declared before them.
Transformer::Transformer(const Mat4& matrix)
    : _matrix(matrix),
      _x(matrix[0]),
      _y(matrix[1]),
      _z(matrix[2]),
      _normalX(Cross(_y, _z)),
      _normalY(Cross(_z, _x)),
      _normalZ(Cross(_x, _y)),
      _handedness(Sign(Dot(Cross(_x, _y), _z))) {}

Vertex Transformer::operator()(Vertex vertex) const {
  vertex.position = _matrix * Vec4(vertex.position, 1);
  // The cofactors turn normals as the inverse transpose does, and exist for any scale.
  const Vec3 turned =
      _normalX * vertex.normal.x + _normalY * vertex.normal.y + _normalZ * vertex.normal.z;
  const float length = Length(turned);
  // The cofactors flip along with a mirroring matrix, and the sign undoes that. A normal of zero
  // stays zero.
  if (length > 0) vertex.normal = turned * (_handedness / length);
  return vertex;
}

void ComputeNormals(Mesh& mesh, float creaseAngle) {
  // Each corner's neighbours are the corners at its point, in the order of the index list.
  // The groups lie one after another in `members`, from `groupStart[group]`. A vertex finds its
  // group through its cell once, and every corner of it through the vertex.
  const size_t count = mesh.indices.size();
  std::vector<Corner> corners;
  std::vector<uint32_t> groupOf;
  corners.reserve(count);
  groupOf.reserve(count);
  CellTable groupAt(mesh.vertices.size());
  std::vector<uint32_t> groupOfVertex(mesh.vertices.size(), NONE);
  std::vector<uint32_t> groupStart;
  for (size_t i = 0; i < count; ++i) {
    corners.push_back(CornerAt(mesh, i));
    uint32_t& group = groupOfVertex[mesh.indices[i]];
    if (group == NONE) {
      group = groupAt.Find(CellOf(mesh.vertices[mesh.indices[i]].position), groupStart.size());
      if (group == groupStart.size()) groupStart.push_back(0);
    }
    ++groupStart[group];
    groupOf.push_back(group);
  }
  uint32_t start = 0;
  // Turns sizes into starts: 3, 1, 2 becomes 0, 3, 4, and the 6 added after them ends the last
  // group.
  for (uint32_t& first : groupStart) start += std::exchange(first, start);
  groupStart.push_back(start);
  std::vector<uint32_t> members(count);
  std::vector<uint32_t> filled(groupStart.begin(), groupStart.end() - 1);
  for (size_t i = 0; i < count; ++i) members[filled[groupOf[i]]++] = static_cast<uint32_t>(i);

  // Two faces blend when the dot product of their normals is at least this: 60 degrees gives 0.5,
  // so the sides of a cube, at 0, stay apart.
  const float leastAgreement = std::cos(creaseAngle * DEG_TO_RAD);
  Mesh result;
  result.vertices.reserve(mesh.vertices.size());
  result.indices.reserve(mesh.indices.size());
  // The new vertices made from each old one, one for each cell of normals, in a chain.
  std::vector<uint32_t> firstMade(mesh.vertices.size(), NONE);
  std::vector<uint32_t> nextMade;
  std::vector<Cell> madeNormal;
  nextMade.reserve(mesh.vertices.size());
  madeNormal.reserve(mesh.vertices.size());
  for (size_t i = 0; i < count; ++i) {
    Vertex vertex = mesh.vertices[mesh.indices[i]];
    const Vec3 own = corners[i].faceNormal;
    // A trace of the corner's own normal gives the sum a direction even where the weights are next
    // to nothing.
    Vec3 sum = own * LEAST_AREA;
    const uint32_t group = groupOf[i];
    for (uint32_t at = groupStart[group]; at < groupStart[group + 1]; ++at) {
      const Corner& corner = corners[members[at]];
      if (Dot(corner.faceNormal, own) >= leastAgreement) sum += corner.faceNormal * corner.weight;
    }
    vertex.normal = sum / Length(sum);
    const Cell normal = CellOf(vertex.normal);
    uint32_t* link = &firstMade[mesh.indices[i]];
    while (*link != NONE && madeNormal[*link] != normal) link = &nextMade[*link];
    uint32_t made = *link;
    if (made == NONE) {
      // Set through the link before nextMade grows, as growing can move the entry that the link
      // points to.
      made = *link = static_cast<uint32_t>(result.vertices.size());
      result.vertices.push_back(vertex);
      nextMade.push_back(NONE);
      madeNormal.push_back(normal);
    }
    result.indices.push_back(made);
  }
  mesh = std::move(result);
}

void Weld(Mesh& mesh) {
  Mesh result;
  std::map<Cell, uint32_t> made;
  std::vector<uint32_t> renumbered;
  for (const Vertex& vertex : mesh.vertices) {
    const auto [entry, isNew] = made.try_emplace(CellOf(vertex.position), result.vertices.size());
    if (isNew) result.vertices.push_back({.position = vertex.position});
    renumbered.push_back(entry->second);
  }
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    // Triangles whose corners fell together have no area and are dropped here.
    AddTriangle(result, renumbered[mesh.indices[i]], renumbered[mesh.indices[i + 1]],
                renumbered[mesh.indices[i + 2]]);
  }
  mesh = std::move(result);
}

Bounds BoundsOf(const Mesh& mesh) {
  if (mesh.vertices.empty()) return {};
  // Starts the wrong way round, so that the first vertex sets both ends; an empty mesh has to
  // return before this.
  Vec3 min(INFINITE), max(-INFINITE);
  for (const Vertex& vertex : mesh.vertices) {
    min = glm::min(min, vertex.position);
    max = glm::max(max, vertex.position);
  }
  return Bounds::FromCorners(min, max);
}

}  // namespace Qel
