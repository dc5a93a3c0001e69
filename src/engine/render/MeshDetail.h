// Coarser forms of a mesh, for when it is too far away for anyone to tell.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/model/Mesh.h"

namespace Qel {

/// Draws together the vertices within each cell of a grid, and drops the triangles that vanish.
Mesh Simplified(const Mesh& mesh, float cellSize);

class MeshDetail {
 public:
  explicit MeshDetail(const Mesh& mesh) : _mesh(mesh) {}

  /// The coarsest form that blurs no more than this length; null when that is the mesh itself.
  std::shared_ptr<const Mesh> Within(float tolerance);
  /// The same among the forms made so far, without making any.
  std::shared_ptr<const Mesh> Made(float tolerance) const;
  /// Makes the forms that Within will need for each of these tolerances, side by side, as many at
  /// once as there are threads to spare: a new scene's merged scenery would otherwise hold up its
  /// first picture.
  static void MakeAhead(const std::vector<std::pair<MeshDetail*, float>>& wanted);

 private:
  static size_t LevelWithin(float tolerance);
  /// The next form, or the finer one again when it saves too little.
  void Add(Mesh coarse);

  static constexpr std::array CELL_SIZES{0.12f, 0.36f, 1.0f};

  const Mesh& _mesh;
  std::vector<std::shared_ptr<const Mesh>> _forms;  // by cell size, as far as any was asked for
};

}  // namespace Qel
