/*
 * Sorts the still renderers into groups that can share one draw, and bakes each group into a
 * single mesh in world space. Update is the driver: it fingerprints the still renderers and, only
 * when that has changed, regroups them and merges the groups whose members differ. The draw calls
 * then read the finished batches, so Update has to run before them.
 */
#include "engine/render/Scenery.h"

#include "engine/base/Lists.h"
#include "engine/model/Surfaces.h"
#include "engine/render/Renderer.h"
#include "engine/render/Roster.h"

namespace Qel {
namespace {

constexpr float CELL_SIZE = 40;
constexpr int MOST_COPIES_TO_BATCH = 7;
/// Anything bigger is worth a call of its own.
constexpr int MOST_TRIANGLES_TO_BATCH = 3000;

}  // namespace

// Depends on the order of the calls as well as on the members, which holds steady because the
// roster keeps its order of joining.
uint64_t Scenery::Mixed(uint64_t fingerprint, const Renderer& renderer) {
  constexpr uint64_t ODD = 0x9e3779b97f4a7c15;
  // The frame tells apart renderers that have lain at one address.
  return ((fingerprint ^ reinterpret_cast<uintptr_t>(&renderer)) * ODD + renderer._enabledFrame) *
         ODD;
}

void Scenery::Update() {
  uint64_t fingerprint = 0, casters = 0;
  for (const Renderer* renderer : Roster<Renderer>::All()) {
    if (!renderer->IsStill()) continue;
    fingerprint = Mixed(fingerprint, *renderer);
    if (renderer->CastsShadows()) casters = Mixed(casters, *renderer);
  }
  // Stored ahead of the early return, so that it is current even when the batches stay as they
  // are.
  _castersFingerprint = casters;
  if (std::exchange(_fingerprint, fingerprint) == fingerprint) return;

  std::map<Key, Batch> batches;
  for (const auto& [key, pieces] : Group()) {
    uint64_t members = 0;
    for (const Piece& piece : pieces) members = Mixed(members, *piece.renderer);
    const auto old = _batches.find(key);
    const bool isUnchanged = old != _batches.end() && old->second.fingerprint == members;
    // An unchanged group keeps its merged mesh, so one renderer coming to rest costs a merge only
    // where it belongs. Batches whose key has no group any more are dropped with the old map.
    batches[key] = isUnchanged ? old->second : Batch{members, Merge(pieces)};
  }
  _batches = std::move(batches);
}

bool Scenery::CanBatch(const Renderer& renderer) {
  if (!renderer.IsStill() || renderer.tint.a < 1 || !renderer.mesh->blendShape.empty() ||
      renderer.mesh->TriangleCount() > MOST_TRIANGLES_TO_BATCH) {
    return false;
  }
  for (int slot = 0; slot < renderer.MaterialCount(); ++slot) {
    const Material& material = *renderer.SharedMaterial(slot);
    if (material.IsTransparent() || material.wind != 0) return false;
  }
  return true;
}

std::map<Scenery::Key, std::vector<Scenery::Piece>> Scenery::Group() {
  std::unordered_map<const Mesh*, int> copies;
  // Counts the moving copies too: an eighth copy on the roster keeps all eight out of the batches.
  for (const Renderer* renderer : Roster<Renderer>::All()) ++copies[renderer->mesh.get()];

  std::map<Key, std::vector<Piece>> groups;
  for (Renderer* renderer : Roster<Renderer>::All()) {
    // Written for every renderer, not just those that join, so that one that leaves its batch
    // loses the mark.
    renderer->_isBatched =
        copies[renderer->mesh.get()] <= MOST_COPIES_TO_BATCH && CanBatch(*renderer);
    if (!renderer->_isBatched) continue;
    // Cells are centred on multiples of their size and ignore height: a centre at x = 95 gives
    // 2.375, so cell 2.
    const Vec3 cell = renderer->WorldBounds().center / CELL_SIZE;
    for (int slot = 0; slot < Count(renderer->mesh->submeshes); ++slot) {
      const Key key{RoundToInt(cell.x), RoundToInt(cell.z), renderer->GetObject().Layer(),
                    renderer->castsShadows, renderer->SharedMaterial(slot)};
      groups[key].push_back({renderer, slot});
    }
  }
  return groups;
}

std::shared_ptr<const Mesh> Scenery::Merge(const std::vector<Piece>& pieces) {
  const auto merged = std::make_shared<Mesh>();
  for (const auto& [renderer, submesh] : pieces) {
    const Mesh& mesh = *renderer->mesh;
    const Transformer transform(renderer->GetObject().Matrix());
    const bool isMirrored = transform.IsMirrored();
    const uint32_t firstVertex = Count(merged->vertices);
    for (const Vertex& vertex : mesh.vertices) {
      Vertex placed = transform(vertex);
      // The tint goes into the vertices, so renderers of different tints can share a batch.
      placed.color = placed.color * renderer->tint;
      merged->vertices.push_back(placed);
    }
    const Mesh::Submesh run = mesh.submeshes[submesh];
    for (uint32_t i = 0; i < run.indexCount; ++i) {
      // Mirroring turns triangles inside out, so their run is read backwards: 0, 1, 2 becomes 2,
      // 1, 0. All of the mesh's vertices were copied, so its indices only need shifting by the
      // first one.
      const uint32_t index = run.firstIndex + (isMirrored ? run.indexCount - 1 - i : i);
      merged->indices.push_back(firstVertex + mesh.indices[index]);
    }
  }
  merged->Finish();
  return merged;
}

void Scenery::Draw(DrawList& list) const {
  for (const auto& [key, batch] : _batches) DrawIfSeen(list, key, batch);
}

void Scenery::DrawShadowCasters(DrawList& list,
                                const std::function<bool(const Bounds&)>& isWanted) const {
  for (const auto& [key, batch] : _batches) {
    if (key.castsShadows && (!isWanted || isWanted(batch.mesh->bounds))) {
      DrawIfSeen(list, key, batch);
    }
  }
}

void Scenery::DrawIfSeen(DrawList& list, const Key& key, const Batch& batch) {
  if (batch.mesh->indices.empty() || !list.GetView().Sees(key.layer, batch.mesh->bounds)) return;
  list.BeginThing(batch.mesh->bounds.center, /*isStill=*/true);
  list.AddMesh(batch.mesh, 0, *key.material, {});
}

}  // namespace Qel
