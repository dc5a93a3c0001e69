#include "engine/base/Lists.h"
#include "engine/base/Random.h"
#include "engine/model/Shapes.h"
#include "engine/model/Surfaces.h"

namespace Qel {
namespace {

constexpr float SHARP = 1;  // a crease angle that smooths nothing
/// Edges rounded by less than this share of a box's thickness get one facet; its normals hide that.
constexpr float SLIGHT_ROUNDING = 0.26f;
constexpr float WIDE_ROUNDING = 0.2f;  // from this radius on, an edge has four facets and not two

struct BoxFace {
  Vec3 normal, right, up;  // as seen from outside
};
constexpr BoxFace BOX_FACES[] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {-1, 0, 0}, {0, 0, 1}}};

Vec2 UvOn(const BoxFace& face, Vec3 point, Vec3 half) {
  return Vec2(Dot(point / half, face.right), Dot(point / half, face.up)) / 2.0f + 0.5f;
}

/// Six faces, and between them one facet for each edge and each corner.
Mesh ChamferedBox(Vec3 half, float radius) {
  const Vec3 inner = half - radius;
  Mesh mesh;
  for (const BoxFace& face : BOX_FACES) {
    const auto at = [&](Vec3 corner, Vec3 normal) {
      const Vec3 point = corner * inner + normal * radius;
      return Vertex{point, normal, UvOn(face, point, half)};
    };
    const Vec3 out = face.normal, around[] = {face.up, face.right, -face.up, -face.right};
    const auto corner = [&](int i) { return out + around[i % 4] + around[(i + 1) % 4]; };
    AddFace(mesh, {at(corner(0), out), at(corner(1), out), at(corner(2), out), at(corner(3), out)});
    if (radius == 0) continue;

    for (int i = 0; i < 4; ++i) {
      const Vec3 side = around[i], from = corner(i + 3), to = corner(i);
      // The top and the bottom bring their edges and corners, and each wall its right-hand edge.
      if (out.y == 0 && side != face.right) continue;
      AddFace(mesh, {at(from, out), at(to, out), at(to, side), at(from, side)});
      if (out.y != 0) AddFace(mesh, {at(to, out), at(to, side), at(to, around[(i + 1) % 4])});
    }
  }
  return mesh;
}

/// Each face is a grid whose border is pulled in onto the rounding.
Mesh RoundedBox(Vec3 half, float radius) {
  const Vec3 inner = half - radius;
  const Vec3 border = inner + radius * std::tan(PI / 8);
  const std::vector<Vec3> stops = radius < WIDE_ROUNDING
                                      ? std::vector{-half, -inner, inner, half}
                                      : std::vector{-half, -border, -inner, inner, border, half};
  Mesh mesh;
  for (const BoxFace& face : BOX_FACES) {
    AddGrid(mesh, Count(stops) - 1, Count(stops) - 1, [&](int column, int row) {
      const Vec3 flat = face.normal * half + face.right * stops[column] + face.up * stops[row];
      const Vec3 core = glm::clamp(flat, -inner, inner), normal = Normalized(flat - core);
      return Vertex{core + normal * radius, normal, UvOn(face, flat, half)};
    });
  }
  return mesh;
}

void Taper(Mesh& mesh, Vec2 topShare, float height) {
  const Vec3 change = Vec3(topShare.x - 1, 0, topShare.y - 1) / height;
  for (Vertex& vertex : mesh.vertices) {
    const Vec3 scale = VEC_ONE + change * (vertex.position.y + height / 2);
    const Vec3 squeezed = vertex.normal / glm::max(scale, 0.01f);
    vertex.normal = Normalized(squeezed + VEC_DOWN * Dot(squeezed, change * vertex.position));
    vertex.position *= scale;
  }
}

/// Gives every face the picture as the side of a box that it is most like would have it.
void MapLikeBox(Mesh& mesh) {
  const Bounds bounds = BoundsOf(mesh);
  for (Vertex& vertex : mesh.vertices) {
    const BoxFace& face = *std::ranges::max_element(
        BOX_FACES, {}, [&](const BoxFace& each) { return Dot(each.normal, vertex.normal); });
    vertex.uv = UvOn(face, vertex.position - bounds.center, bounds.extents);
  }
}

/// Walls from each outline down to the next, closed at both ends.
Mesh Stack(const std::vector<Outline>& layers, const std::vector<std::array<int, 3>>& lid) {
  Mesh mesh;
  AddLid(mesh, layers.front(), lid, Facing::Up);
  for (size_t i = 1; i < layers.size(); ++i) AddBand(mesh, layers[i - 1], layers[i]);
  AddLid(mesh, layers.back(), lid, Facing::Down);
  return mesh;
}

/// A rectangle that rises to a ridge. Both are given in a cube from -1 to 1.
Mesh Ridged(Vec3 size, const Outline& ridge) {
  const Outline base = {{-1, -1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, -1, -1}};
  Mesh mesh = Stack({ridge, base}, Triangulate(base));
  Transform(mesh, PoseMatrix(VEC_ZERO, NO_ROTATION, size / 2.0f));
  ComputeNormals(mesh, SHARP);
  MapLikeBox(mesh);
  return mesh;
}

Mesh Sheet(const BoxFace& face, Vec2 size, IVec2 cells) {
  Mesh mesh;
  AddGrid(mesh, cells.x, cells.y, [&](int column, int row) {
    const Vec2 uv = Vec2(column, row) / Vec2(cells), place = (uv - 0.5f) * size;
    return Vertex{face.right * place.x + face.up * place.y, face.normal, uv};
  });
  return mesh;
}

}  // namespace

Mesh Shapes::Box(const ShapeRequest& request) {
  const Vec3 size = request.Size<Vec3>();
  const float thickness = std::min({size.x, size.y, size.z});
  const float radius = request.Rounding(thickness / 2);
  Mesh mesh = radius < thickness * SLIGHT_ROUNDING ? ChamferedBox(size / 2.0f, radius)
                                                   : RoundedBox(size / 2.0f, radius);
  if (const Node* taper = request.options.Find("taper")) Taper(mesh, taper->As<Vec2>(), size.y);
  return mesh;
}

Mesh Shapes::Wedge(const ShapeRequest& request) {
  return Ridged(request.Size<Vec3>(), {{-1, 1, 1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
}

Mesh Shapes::Roof(const ShapeRequest& request) {
  return Ridged(request.Size<Vec3>(), {{0, 1, -1}, {0, 1, 1}, {0, 1, 1}, {0, 1, -1}});
}

Mesh Shapes::Rock(const ShapeRequest& request) {
  constexpr int SIDES = 7;
  constexpr Vec2 LAYERS[] = {{0.5f, 1}, {0.88f, 0.5f}, {1, -0.3f}, {0.8f, -1}};  // radius, y
  RandomStream random(request.options.Get("seed", 0));
  std::vector<Outline> layers;
  for (const Vec2& layer : LAYERS) {
    const bool isLid = std::abs(layer.y) == 1;
    Outline& ring = layers.emplace_back();
    for (float side = 0; side < SIDES; ++side) {
      const float yaw = (side + random.Range(-0.25f, 0.25f) + layer.y * 0.6f) * 360 / SIDES;
      const float radius = layer.x * random.Range(0.88f, 1.08f);
      const float y = layer.y + (isLid ? 0 : random.Range(-0.18f, 0.18f));
      ring.push_back(Euler(0, yaw, 0) * Vec3(0, y, radius));
    }
  }
  Mesh mesh = Stack(layers, Triangulate(layers.front()));
  const Bounds bounds = BoundsOf(mesh);
  const Vec3 scale = request.Size<Vec3>() / bounds.Size();
  Transform(mesh, PoseMatrix(-bounds.center * scale, NO_ROTATION, scale));
  ComputeNormals(mesh, 15);
  MapLikeBox(mesh);
  return mesh;
}

Mesh Shapes::Quad(const ShapeRequest& request) {
  return Sheet(BOX_FACES[0], request.Size<Vec2>(), {1, 1});
}

Mesh Shapes::Plane(const ShapeRequest& request) {
  return Sheet(BOX_FACES[4], request.Size<Vec2>(), IVec2(request.Whole("cells", 1, 1, 128)));
}

Mesh Shapes::Extrude(const ShapeRequest& request) {
  // Built lying down, then stood up.
  const Outline outline = Clockwise(request.Points(Ends::Joined));
  const float half = request.options.Get("depth", 0.1f) / 2, radius = request.Rounding(half);
  Mesh mesh = Stack({Inset(outline, radius, -half), Inset(outline, 0, radius - half),
                     Inset(outline, 0, half - radius), Inset(outline, radius, half)},
                    request.Fill(outline));
  Transform(mesh, Mat4({1, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}));
  ComputeNormals(mesh, 50);
  const Bounds bounds = BoundsOf(mesh);
  for (Vertex& vertex : mesh.vertices) {
    vertex.uv = Vec2(vertex.position - bounds.Min()) / Vec2(bounds.Size());
  }
  return mesh;
}

}  // namespace Qel
