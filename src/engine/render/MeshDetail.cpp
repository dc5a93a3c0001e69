#include "engine/render/MeshDetail.h"

#include <atomic>
#include <map>
#include <numeric>
#include <thread>
#include <unordered_map>

#include "engine/base/Lists.h"

namespace Qel {
namespace {

/// Every form costs a draw call of its own, so it has to save at least this much.
constexpr float WORTHWHILE_SHARE = 0.7f;
constexpr int WORTHWHILE_TRIANGLES = 24;

/// Forms are made side by side on up to this many threads.
constexpr unsigned MOST_FORMING_THREADS = 8;
/// Vertices that are worth starting a thread for.
constexpr size_t VERTICES_PER_THREAD = 4000;

using GridPoint = std::array<int, 3>;

/// Meshes of merged scenery run to tens of thousands of vertices, which an ordered map of grid
/// points takes several times as long over.
uint64_t Mix(uint64_t hash, uint64_t part) {
  constexpr uint64_t ODD = 0x9e3779b97f4a7c15;
  return (hash ^ (part + ODD + (hash << 6) + (hash >> 2))) * ODD;
}

uint64_t Mix(uint64_t hash, const GridPoint& point) {
  for (const int coordinate : point) hash = Mix(hash, static_cast<uint32_t>(coordinate));
  return hash;
}

struct GridHash {
  size_t operator()(const GridPoint& point) const { return Mix(0, point); }
  size_t operator()(const std::pair<int, GridPoint>& cell) const {
    return Mix(static_cast<uint32_t>(cell.first), cell.second);
  }
  size_t operator()(const std::tuple<const Vec4*, GridPoint, GridPoint>& corner) const {
    const auto& [cell, normal, color] = corner;
    return Mix(Mix(reinterpret_cast<uintptr_t>(cell), normal), color);
  }
};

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
  std::unordered_map<GridPoint, int, GridHash> firstAt;
  firstAt.reserve(mesh.vertices.size());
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
  // Of positions, with their count in w. They stay where they are as more are added.
  std::unordered_map<std::pair<int, GridPoint>, Vec4, GridHash> sums;
  sums.reserve(mesh.vertices.size());
  std::vector<const Vec4*> cellOf;
  cellOf.reserve(mesh.vertices.size());
  for (const Vertex& vertex : mesh.vertices) {
    Vec4& sum = sums[{surfaces[cellOf.size()], Snapped(vertex.position, cellSize)}];
    sum += Vec4(vertex.position, 1);
    cellOf.push_back(&sum);
  }

  // Vertices keep their own normals and colours, so that creases and borders stay sharp.
  Mesh coarse{.bounds = mesh.bounds};
  std::unordered_map<std::tuple<const Vec4*, GridPoint, GridPoint>, uint32_t, GridHash> merged;
  merged.reserve(sums.size());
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

size_t MeshDetail::LevelWithin(float tolerance) {
  return std::ranges::upper_bound(CELL_SIZES, tolerance) - CELL_SIZES.begin();
}

void MeshDetail::Add(Mesh coarse) {
  const std::shared_ptr<const Mesh> finer = _forms.empty() ? nullptr : _forms.back();
  const int before = (finer ? *finer : _mesh).TriangleCount();
  const int after = coarse.TriangleCount();
  const bool isWorthwhile =
      after > 0 && after <= before * WORTHWHILE_SHARE && before - after >= WORTHWHILE_TRIANGLES;
  _forms.push_back(isWorthwhile ? std::make_shared<const Mesh>(std::move(coarse)) : finer);
}

std::shared_ptr<const Mesh> MeshDetail::Within(float tolerance) {
  const size_t level = LevelWithin(tolerance);
  while (_forms.size() < level) Add(Simplified(_mesh, CELL_SIZES[_forms.size()]));
  return level == 0 ? nullptr : _forms[level - 1];
}

std::shared_ptr<const Mesh> MeshDetail::Made(float tolerance) const {
  const size_t level = std::min(LevelWithin(tolerance), _forms.size());
  return level == 0 ? nullptr : _forms[level - 1];
}

void MeshDetail::MakeAhead(const std::vector<std::pair<MeshDetail*, float>>& wanted) {
  std::map<MeshDetail*, size_t> levels;
  for (const auto& [detail, tolerance] : wanted) {
    const size_t level = LevelWithin(tolerance);
    if (level > detail->_forms.size()) levels[detail] = std::max(levels[detail], level);
  }
  if (levels.empty()) return;
  struct Job {
    MeshDetail* detail;
    size_t level;
    Mesh made;
  };
  std::vector<Job> jobs;
  size_t vertices = 0;
  for (const auto& [detail, level] : levels) {
    for (size_t finer = detail->_forms.size(); finer < level; ++finer) {
      jobs.push_back({detail, finer, {}});
      vertices += detail->_mesh.vertices.size();
    }
  }

  std::atomic<size_t> next = 0;
  const auto work = [&] {
    for (size_t i; (i = next++) < jobs.size();) {
      jobs[i].made = Simplified(jobs[i].detail->_mesh, CELL_SIZES[jobs[i].level]);
    }
  };
  const size_t threads =
      std::min<size_t>({std::max(1u, std::thread::hardware_concurrency()), MOST_FORMING_THREADS,
                        jobs.size(), vertices / VERTICES_PER_THREAD + 1});
  {
    std::vector<std::jthread> helpers;
    for (size_t i = 1; i < threads; ++i) helpers.emplace_back(work);
    work();
  }
  // In order of level, for each form is judged against the one finer than it.
  for (Job& job : jobs) job.detail->Add(std::move(job.made));
}

}  // namespace Qel
