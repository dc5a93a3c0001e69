/*
 * Gathers one view's geometry as a flat list of items, each a run of indices with the material,
 * space, distance and stillness it is drawn with. BeginThing and SetSpace set the current state
 * and the Add methods stamp it on what they add, so the state must come first. Loose triangles go
 * into the list's own arrays, while mesh items refer to the mesh's. KeepShare thins out the
 * finished list.
 */
#include "engine/render/DrawList.h"

#include <map>

#include "engine/base/Lists.h"
#include "engine/render/Texture.h"
#include "engine/world/Type.h"

namespace Qel {

void CoarseForm::Describe(Type<CoarseForm>& type) {
  type.Field("blur", &CoarseForm::blur, Required).Field("mesh", &CoarseForm::mesh);
}

// All parts get the distance of the one center. The spaces are not cleared here, because earlier
// items refer to theirs by index.
void DrawList::BeginThing(Vec3 center, bool isStill) {
  _distance = Distance(center, _view.position);
  _isStill = isStill;
  _space = WORLD_SPACE;
}

void DrawList::SetSpace(const Space& space) {
  if (space.toWorld == _spaces[_space].toWorld && space.clip == _spaces[_space].clip) return;
  _space = Count(_spaces);
  _spaces.push_back(space);
}

void DrawList::AddTriangles(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                            const Material& material, const std::shared_ptr<Texture>& texture) {
  const size_t firstIndex = _indices.size();
  // Callers count from their own first vertex. The shift is the number of vertices held before
  // these are appended, so the indices must go in first.
  for (const uint32_t index : indices) _indices.push_back(Count(_vertices) + index);
  _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
  CloseRun(firstIndex, material, texture);
}

void DrawList::AddQuads(std::span<const Vertex> corners, const Material& material,
                        const std::shared_ptr<Texture>& texture) {
  const size_t firstIndex = _indices.size();
  // Corners beyond the last full four get no triangles. With 10 vertices held, the second quad has
  // first = 4 and gives 14, 15, 16 and 14, 16, 17.
  for (int first = 0; first + 4 <= Count(corners); first += 4) {
    for (const int corner : {0, 1, 2, 0, 2, 3}) {
      _indices.push_back(Count(_vertices) + first + corner);
    }
  }
  _vertices.insert(_vertices.end(), corners.begin(), corners.end());
  CloseRun(firstIndex, material, texture);
}

DrawList& DrawList::AddPicture(const std::shared_ptr<Texture>& into, IVec2 min, IVec2 size) {
  auto picture = std::ranges::find(_pictures, into, &Picture::into);
  if (picture == _pictures.end()) {
    const Vec2 whole = into->Size();
    Mat4 projection = glm::ortho(0.0f, whole.x, 0.0f, whole.y, -1.0f, 1.0f);
    // Depths as this view has them, so that what is drawn there meets as it would here.
    projection[2][2] = _view.projection[2][2];
    projection[3][2] = _view.projection[3][2];
    const View view = View::Through(projection, _view.position, _view.rotation, _view.layers);
    picture = _pictures.insert(_pictures.end(), Picture{into, {}, DrawList(view)});
    picture->list.BeginThing(_view.position);
  }
  picture->areas.push_back({min, size});
  return picture->list;
}

void DrawList::AddCover(const Rect& rect) {
  constexpr float SMALLEST = 24;  // across, in world units: below that, a clear costs more
  const Space& space = _spaces[_space];
  const Mat4& toWorld = space.toWorld;
  if (toWorld[0][1] != 0 || toWorld[1][0] != 0) return;
  Vec2 low = rect.min, high = rect.Max();
  if (space.clip) {
    low = glm::max(low, space.clip->min);
    high = glm::min(high, space.clip->Max());
  }
  const Vec2 first(toWorld * Vec4(low, 0, 1)), second(toWorld * Vec4(high, 0, 1));
  low = glm::min(first, second);
  high = glm::max(first, second);
  if (high.x - low.x < SMALLEST || high.y - low.y < SMALLEST) return;
  // A tile on a panel hides nothing more than the panel does, and the quarters of a rounded panel
  // hide it together.
  Rect cover{low, high - low};
  const auto holds = [&](const Rect& other) {
    return other.min.x <= low.x && other.min.y <= low.y && other.Max().x >= high.x &&
           other.Max().y >= high.y;
  };
  if (std::ranges::any_of(_covers, holds)) return;
  // A whole shared edge is needed, compared exactly, so that the union is itself a rectangle and
  // claims nothing uncovered.
  const auto joins = [&](const Rect& other) {
    const bool sideBySide = other.min.y == cover.min.y && other.size.y == cover.size.y &&
                            (other.Max().x == cover.min.x || cover.Max().x == other.min.x);
    const bool stacked = other.min.x == cover.min.x && other.size.x == cover.size.x &&
                         (other.Max().y == cover.min.y || cover.Max().y == other.min.y);
    return sideBySide || stacked;
  };
  // Searches again after each merge, because the grown cover may now fit another. Of four 30 by 30
  // quarters, the lower two make 60 by 30, the upper left fits nothing yet, and the upper right
  // joins it into a second 60 by 30, which then joins the first.
  for (auto other = std::ranges::find_if(_covers, joins); other != _covers.end();
       other = std::ranges::find_if(_covers, joins)) {
    const Vec2 joinedLow = glm::min(cover.min, other->min);
    cover = {joinedLow, glm::max(cover.Max(), other->Max()) - joinedLow};
    _covers.erase(other);
  }
  _covers.push_back(cover);
}

void DrawList::CloseRun(size_t firstIndex, const Material& material,
                        const std::shared_ptr<Texture>& texture) {
  const Mesh::Submesh run{static_cast<uint32_t>(firstIndex),
                          static_cast<uint32_t>(_indices.size() - firstIndex)};
  if (run.indexCount == 0) return;
  const std::shared_ptr<Texture>& shown = texture ? texture : material.texture;
  Item* last = _items.empty() ? nullptr : &_items.back();
  // Growing the last item works only because its indices end where the new ones begin. Earlier
  // items are not considered, which keeps the order given.
  if (last && !last->mesh && last->material == &material && last->texture == shown &&
      last->space == _space && last->distance == _distance && last->isStill == _isStill) {
    last->run.indexCount += run.indexCount;
  } else {
    _items.push_back({nullptr,
                      0,
                      run,
                      &material,
                      shown,
                      {_spaces[_space].toWorld},
                      _space,
                      _distance,
                      _isStill});
  }
}

// Ties go to the lowest share, as min_element returns the first. Costs 5, 3, 4, 2 over two shares
// give 0, 1, 1, 0, with sums of 7 each. With shares below 1, everything falls to share 0.
std::vector<int> ShareOut(std::span<const uint64_t> costs, int shares) {
  std::vector<uint64_t> sums(static_cast<size_t>(std::max(shares, 1)));
  std::vector<int> shared;
  for (const uint64_t cost : costs) {
    const auto cheapest = std::ranges::min_element(sums);
    *cheapest += cost;
    shared.push_back(static_cast<int>(cheapest - sums.begin()));
  }
  return shared;
}

// Belongs after the last Add call: once items are dropped, the last one's indices need no longer
// end where CloseRun would append.
void DrawList::KeepShare(int share, int shares) {
  // A call costs a software driver about as much as this many triangles.
  constexpr uint64_t CALL_COST = 500;
  std::map<const void*, size_t> groups;  // by mesh; triangles handed in are each a group
  std::vector<uint64_t> costs;
  std::vector<size_t> groupOf;
  for (const Item& item : _items) {
    const void* key = item.mesh ? static_cast<const void*>(item.mesh.get()) : &item;
    // Groups are numbered by first appearance, not by address, so lists with the same items in the
    // same order split alike even if the addresses differ.
    const auto [group, isNew] = groups.try_emplace(key, costs.size());
    if (isNew) costs.push_back(CALL_COST);
    // Copies add triangles but no further call: three copies of a run of 300 indices cost 500 + 3
    // * 100 = 800.
    costs[group->second] += item.run.indexCount / 3;
    groupOf.push_back(group->second);
  }
  const std::vector<int> shared = ShareOut(costs, shares);
  size_t kept = 0;
  for (size_t i = 0; i < _items.size(); ++i) {
    if (shared[groupOf[i]] != share) continue;
    if (kept != i) _items[kept] = std::move(_items[i]);
    ++kept;
  }
  _items.resize(kept);
}

void DrawList::AddMesh(const std::shared_ptr<const Mesh>& mesh, int submesh,
                       const Material& material, const MeshCopy& copy) {
  const Mesh::Submesh run = mesh->submeshes.at(submesh);
  if (run.indexCount == 0) return;
  // Copies that are lit alike can still be drawn together.
  auto light = std::ranges::find(_lights, copy.light);
  // A new light goes at the end, so the indices that items already hold stay valid.
  if (light == _lights.end()) light = _lights.insert(light, copy.light);
  _items.push_back({mesh, submesh, run, &material, material.texture, copy, _space, _distance,
                    _isStill, static_cast<int>(light - _lights.begin())});
  if (_space != WORLD_SPACE) _items.back().copy.matrix = _spaces[_space].toWorld * copy.matrix;
}

}  // namespace Qel
