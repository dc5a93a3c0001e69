// The painter's see-through pass: water first, then the rest from far to near, with the quads
// and triangles handed in that draw alike joined into one call where nothing drawn between them
// meets them on the screen.
#include <limits>

#include "engine/base/Lists.h"
#include "engine/model/Surfaces.h"
#include "engine/render/gl/Painter.h"

namespace Qel {

bool Painter::HasWater() const { return std::ranges::any_of(_transparent, IsWater); }

namespace {

/// Where a box lies on the screen, and how deep, in the clip space's own terms.
struct ScreenBox {
  Vec3 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};

  bool Meets(const ScreenBox& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
           other.min.y <= max.y;
  }
};

ScreenBox OnScreen(const Bounds& bounds, const Mat4& worldToClip) {
  ScreenBox box;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
    const Vec4 clip = worldToClip * Vec4(bounds.center + sign * bounds.extents, 1);
    // A corner at or behind the eye's plane may stand anywhere on the screen, at any depth.
    if (clip.w <= 1e-4f)
      return {Vec3(std::numeric_limits<float>::lowest()), Vec3(std::numeric_limits<float>::max())};
    const Vec3 point = Vec3(clip) / clip.w;
    box.min = glm::min(box.min, point);
    box.max = glm::max(box.max, point);
  }
  return box;
}

/// Whether some of `far` may lie behind `near` as the view sees them. Along a line of sight that
/// has passed a side of a box that faces the eye, nothing behind the box lies on the eye's side of
/// that side.
bool IsBeyond(const Bounds& far, const Bounds& near, const View& view) {
  if (!view.HasPerspective()) return true;
  for (int axis = 0; axis < 3; ++axis) {
    if (view.position[axis] > near.Max()[axis] && far.Min()[axis] > near.Max()[axis]) return false;
    if (view.position[axis] < near.Min()[axis] && far.Max()[axis] < near.Min()[axis]) return false;
  }
  return true;
}

}  // namespace

Bounds Painter::WorldBounds(const Item& item) const {
  if (item.mesh) return item.mesh->bounds.Transformed(item.copy.matrix);
  std::optional<Bounds> bounds;
  const std::vector<Vertex>& vertices = _list->Vertices();
  const std::vector<uint32_t>& indices = _list->Indices();
  for (uint32_t i = item.run.firstIndex; i < item.run.firstIndex + item.run.indexCount; ++i) {
    const Bounds point{vertices[indices[i]].position, VEC_ZERO};
    if (bounds) {
      bounds->Encapsulate(point);
    } else {
      bounds = point;
    }
  }
  return bounds.value_or(Bounds{}).Transformed(item.copy.matrix);
}

bool Painter::ShowsMovingThroughWater() const {
  const View& view = _list->GetView();
  struct Water {
    Bounds bounds;
    ScreenBox onScreen;
  };
  std::vector<Water> waters;
  for (const Item* item : _transparent) {
    if (!IsWater(item)) continue;
    const Bounds bounds = WorldBounds(*item);
    waters.push_back({bounds, OnScreen(bounds, view.worldToClip)});
  }
  for (const Item* item : _opaque) {
    if (item->isStill) continue;
    // A pose, a sway or a push along the normals may reach a little beyond the mesh's bounds.
    Bounds bounds = WorldBounds(*item);
    bounds.extents = bounds.extents * MOVING_REACH + Vec3(MOVING_MARGIN);
    const ScreenBox onScreen = OnScreen(bounds, view.worldToClip);
    for (const Water& water : waters) {
      if (onScreen.Meets(water.onScreen) && onScreen.max.z >= water.onScreen.min.z &&
          IsBeyond(bounds, water.bounds, view)) {
        return true;
      }
    }
  }
  return false;
}

void Painter::PaintTransparent() {
  // A sea's middle says nothing about what lies before it, so water comes first.
  std::ranges::stable_sort(_transparent, {}, [](const Item* item) {
    return std::tuple(item->material->order, !IsWater(item), -item->distance);
  });
  for (const Call& call : JoinedSeeThrough(Gather(_transparent, Pass::World), _transparent)) {
    Paint(call, Pass::World);
    HandOver();
  }
}

std::vector<Painter::Call> Painter::JoinedSeeThrough(std::vector<Call> calls,
                                                     const std::vector<const Item*>& items) {
  // In the clip space's terms, where the screen is 2 across: what lies closer than this is taken
  // to meet, for rounding.
  constexpr float MARGIN = 0.004f;
  const Mat4& worldToClip = _list->GetView().worldToClip;
  const auto onScreen = [&](const Call& call) {
    ScreenBox box;
    for (int copy = 0; copy < call.instanceCount; ++copy) {
      const Item& item = *items[call.firstInstance + copy];
      Bounds bounds = WorldBounds(item);
      if (!item.isStill || item.copy.blendWeight != 0 || item.material->wind != 0 ||
          item.material->offset != 0) {
        // A pose, a sway or a push along the normals may reach a little beyond the bounds.
        bounds.extents = bounds.extents * MOVING_REACH + Vec3(MOVING_MARGIN);
      }
      const ScreenBox seen = OnScreen(bounds, worldToClip);
      box.min = glm::min(box.min, seen.min - MARGIN);
      box.max = glm::max(box.max, seen.max + MARGIN);
    }
    return box;
  };
  // The one instance that a joined call is drawn with has the plain tint, and a sway follows the
  // vertices' own places.
  const auto isJoinable = [](const Call& call) {
    const Item& item = *call.item;
    return !item.mesh && call.instanceCount == 1 && !IsWater(&item) && item.copy.tint == Color() &&
           item.copy.blendWeight == 0 && item.material->wind == 0 && item.material->offset == 0;
  };
  // A clip is made in its space's own terms, so what is clipped joins only within one space.
  const auto drawsAlike = [&](const Item& first, const Item& second) {
    const DrawList::Space& firstSpace = _list->SpaceOf(first);
    const DrawList::Space& secondSpace = _list->SpaceOf(second);
    return first.material == second.material && first.texture == second.texture &&
           first.light == second.light && firstSpace.clip == secondSpace.clip &&
           (!firstSpace.clip || firstSpace.toWorld == secondSpace.toWorld);
  };

  // Each call in the order drawn, with those drawn with it. A call moves back to one that draws
  // as it does only past calls that it does not meet on the screen.
  struct Drawn {
    std::vector<size_t> members;
    std::vector<ScreenBox> onScreen;  // of each member: far apart, their sum would meet more

    bool Meets(const ScreenBox& box) const {
      return std::ranges::any_of(onScreen, [&](const ScreenBox& each) { return each.Meets(box); });
    }
  };
  std::vector<Drawn> drawn;
  bool joinsAny = false;
  for (size_t i = 0; i < calls.size(); ++i) {
    const ScreenBox box = onScreen(calls[i]);
    Drawn* into = nullptr;
    if (isJoinable(calls[i])) {
      for (size_t j = drawn.size(); j-- > 0;) {
        const Call& other = calls[drawn[j].members.front()];
        if (isJoinable(other) && drawsAlike(*other.item, *calls[i].item)) {
          into = &drawn[j];
          break;
        }
        if (drawn[j].Meets(box)) break;
      }
    }
    if (into) {
      into->members.push_back(i);
      into->onScreen.push_back(box);
      joinsAny = true;
    } else {
      drawn.push_back({{i}, {box}});
    }
  }
  if (!joinsAny) return calls;

  const std::vector<Vertex>& handedVertices = _list->Vertices();
  const std::vector<uint32_t>& handedIndices = _list->Indices();
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  _joinedSeeThroughItems.clear();
  _joinedSeeThroughItems.reserve(drawn.size());
  std::vector<Call> kept;
  for (const Drawn& each : drawn) {
    if (each.members.size() == 1) {
      kept.push_back(calls[each.members.front()]);
      continue;
    }
    const uint32_t firstIndex = Count(indices);
    for (const size_t member : each.members) {
      const Item& item = *calls[member].item;
      const auto run = std::span(handedIndices).subspan(item.run.firstIndex, item.run.indexCount);
      const auto [lowest, highest] = std::ranges::minmax(run);
      const Transformer place(item.copy.matrix);
      // The interface's normals hold the shapes of its corners and glyphs, which do not turn.
      const bool hasNormals = item.material->shader != Shader::Interface;
      const uint32_t offset = Count(vertices) - lowest;
      for (uint32_t i = lowest; i <= highest; ++i) {
        const Vertex& vertex = handedVertices[i];
        vertices.push_back(place(vertex));
        if (!hasNormals) vertices.back().normal = vertex.normal;
      }
      // A mirror turns each triangle over; the triangles keep their order, for they may overlap.
      for (size_t corner = 0; corner < run.size(); ++corner) {
        const size_t turn = corner % 3;
        const size_t taken = !place.IsMirrored() || turn == 0 ? corner
                             : turn == 1                      ? corner + 1
                                                              : corner - 1;
        indices.push_back(offset + run[taken]);
      }
    }
    Item joined = *calls[each.members.front()].item;
    joined.run = {firstIndex, Count(indices) - firstIndex};
    joined.copy = {};
    _joinedSeeThroughItems.push_back(std::move(joined));
    kept.push_back({&_joinedSeeThroughItems.back(), 0, 1, &_joinedSeeThrough});
  }
  _joinedSeeThrough.Fill(vertices, indices, GL_STREAM_DRAW);
  return kept;
}

}  // namespace Qel
