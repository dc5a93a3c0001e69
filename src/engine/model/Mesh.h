// Triangles in main memory, for drawing and for collision. As an asset it is a model: a list of
// shapes under models/, or written in place (docs/models.md).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Bounds.h"
#include "engine/base/Color.h"

namespace Qel {

class Node;

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;  // (0, 0) is a picture's bottom left corner
  Color color;
};

/// Fields hold a `std::shared_ptr<const Mesh>`: a mesh is shared, and never changes once it is.
struct Mesh {
  static constexpr const char* FOLDER = "models";

  /// A run of indices that one material draws.
  struct Submesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
  };

  /// What the blend shape adds to a vertex at full weight.
  struct BlendOffset {
    Vec3 position;
    Vec3 normal;
  };

  /// Works out the bounds. Without submeshes, everything goes to the first material.
  void Finish();
  int TriangleCount() const { return static_cast<int>(indices.size() / 3); }

  std::vector<Vertex> vertices;
  /// Three to a triangle, clockwise seen from outside: Cross(b - a, c - a) points outward.
  std::vector<uint32_t> indices;
  std::vector<Submesh> submeshes;       // by material slot; one that no shape uses is empty
  std::vector<BlendOffset> blendShape;  // one for each vertex, or none
  Bounds bounds;                        // holds the blend shape too
};

void Read(const Node& node, Mesh& mesh);
/// A model's key, or its shapes. Shapes that are spelled alike share one mesh.
void Read(const Node& node, std::shared_ptr<const Mesh>& mesh);
/// Begins making that mesh on a worker, for the Read that comes later.
void ReadAhead(const Node& node, std::shared_ptr<const Mesh>*);

}  // namespace Qel
