// Coarser forms of a mesh, for when it is too far away for anyone to tell.
#pragma once

#include <array>
#include <memory>

#include "engine/model/Mesh.h"

namespace Qel {

/// Draws together the vertices within each cell of a grid, and drops the triangles that vanish.
Mesh Simplified(const Mesh& mesh, float cellSize);

class MeshDetail {
 public:
  explicit MeshDetail(const Mesh& mesh) : _mesh(mesh) {}

  /// The coarsest form that blurs no more than this length; null when that is the mesh itself.
  std::shared_ptr<const Mesh> Within(float tolerance);

 private:
  static constexpr std::array CELL_SIZES{0.12f, 0.36f, 1.0f};

  const Mesh& _mesh;
  std::vector<std::shared_ptr<const Mesh>> _forms;  // by cell size, as far as any was asked for
};

}  // namespace Qel
