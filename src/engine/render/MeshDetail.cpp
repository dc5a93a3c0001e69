#include "engine/render/MeshDetail.h"

#include <map>
#include <numeric>

#include "engine/base/Lists.h"

namespace Qel {
namespace {

/// Every form costs a draw call of its own, so it has to save at least this much.
constexpr float WORTHWHILE_SHARE = 0.7f;
constexpr int WORTHWHILE_TRIANGLES = 24;

using GridPoint = std::array<int, 3>;

GridPoint Snapped(Vec3 point, float step) {
  return {FloorToInt(point.x / step), FloorToInt(point.y / step), FloorToInt(point.z / step)};
}

/// For each vertex, a number that it shares with all those of its connected surface.
std::vector<int> SurfaceNumbers(const Mesh& mesh) {
  std::vector<int> links(mesh.vertices.size());
  std::iota(links.begin(), links.end(), 0);
  const auto rootOf = [&](int vertex) {
    while (links[vertex] != vertex) vertex = links[vertex] = links[links[vertex]];
    return vertex;
  };
  const auto join = [&](int a, int b) {
    const int root = rootOf(a);
    links[root] = rootOf(b);
  };

  constexpr float SAME_PLACE = 1e-3f;
  std::map<GridPoint, int> firstAt;
  for (int i = 0; i < Count(links); ++i) {
    const GridPoint place = Snapped(mesh.vertices[i].position + SAME_PLACE / 2, SAME_PLACE);
    join(i, firstAt.try_emplace(place, i).first->second);
  }
  for (int i = 0; i < Count(mesh.indices); ++i) join(mesh.indices[i], mesh.indices[i - i % 3]);
  for (int i = 0; i < Count(links); ++i) links[i] = rootOf(i);
  return links;
}

}  // namespace

Mesh Simplified(const Mesh& mesh, float cellSize) {
  // Each surface on its own, or a door would sink into its wall.
  const std::vector<int> surfaces = SurfaceNumbers(mesh);
  std::map<std::pair<int, GridPoint>, Vec4> sums;  // of positions, with their count in w
  std::vector<const Vec4*> cellOf;
  for (const Vertex& vertex : mesh.vertices) {
    Vec4& sum = sums[{surfaces[cellOf.size()], Snapped(vertex.position, cellSize)}];
    sum += Vec4(vertex.position, 1);
    cellOf.push_back(&sum);
  }

  // Vertices keep their own normals and colours, so that creases and borders stay sharp.
  Mesh coarse{.bounds = mesh.bounds};
  std::map<std::tuple<const Vec4*, GridPoint, GridPoint>, uint32_t> merged;
  const auto addCorner = [&](uint32_t index) {
    constexpr float NORMAL_STEP = 0.9f, COLOR_STEP = 0.06f;
    Vertex vertex = mesh.vertices[index];
    vertex.position = Vec3(*cellOf[index]) / cellOf[index]->w;
    const auto [found, isNew] =
        merged.try_emplace({cellOf[index], Snapped(vertex.normal + NORMAL_STEP / 2, NORMAL_STEP),
                            Snapped(vertex.color.ToVec4(), COLOR_STEP)},
                           Count(coarse.vertices));
    if (isNew) coarse.vertices.push_back(vertex);
    coarse.indices.push_back(found->second);
  };

  for (const Mesh::Submesh& run : mesh.submeshes) {
    const uint32_t firstIndex = Count(coarse.indices);
    for (uint32_t i = run.firstIndex; i < run.firstIndex + run.indexCount; i += 3) {
      const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
      if (cellOf[a] == cellOf[b] || cellOf[b] == cellOf[c] || cellOf[c] == cellOf[a]) continue;
      for (const uint32_t corner : {a, b, c}) addCorner(corner);
    }
    coarse.submeshes.push_back({firstIndex, Count(coarse.indices) - firstIndex});
  }
  return coarse;
}

std::shared_ptr<const Mesh> MeshDetail::Within(float tolerance) {
  const size_t level = std::ranges::upper_bound(CELL_SIZES, tolerance) - CELL_SIZES.begin();
  while (_forms.size() < level) {
    const std::shared_ptr<const Mesh> finer = _forms.empty() ? nullptr : _forms.back();
    const int before = (finer ? *finer : _mesh).TriangleCount();
    const auto coarse = std::make_shared<Mesh>(Simplified(_mesh, CELL_SIZES[_forms.size()]));
    const int after = coarse->TriangleCount();
    const bool isWorthwhile =
        after > 0 && after <= before * WORTHWHILE_SHARE && before - after >= WORTHWHILE_TRIANGLES;
    _forms.push_back(isWorthwhile ? coarse : finer);
  }
  return level == 0 ? nullptr : _forms[level - 1];
}

}  // namespace Qel
