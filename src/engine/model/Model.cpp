/*
 * Turns a node of shapes into placed pieces and merges them into one mesh. ReadPieces walks the
 * node recursively: it builds a shape's mesh or gathers a group's pieces, handing colour,
 * material, picture region and flatness down in a Style, then projects, places, repeats and
 * mirrors the pieces on the way back up. Poses are multiplied on from the left, so an outer
 * group's pose acts last. Left-out pieces stay until the constructor drops them, because they
 * still count for placing. The constructor also sorts by material, which Merge relies on.
 * SpellingOf gives the text that shared meshes are found by.
 */
#include "engine/model/Model.h"

#include "engine/base/Lists.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/content/Assets.h"
#include "engine/content/Repeat.h"
#include "engine/model/Surfaces.h"

namespace Qel {
namespace {

// The message in Style::Within spells out the highest number, 15, so the two must change together.
constexpr int MOST_MATERIALS = 16;
// Files count as well as groups: an entry of the kind "model" that names a key uses two levels,
// one for the map and one for the key.
constexpr int DEEPEST_NESTING = 24;

using Pieces = std::vector<Model::Piece>;
using Keys = std::vector<std::string>;

struct Kind {
  std::string name;
  Mesh (*build)(const ShapeRequest&);  // null for those that hold other shapes
  Keys options;
  Primitive primitive = Primitive::None;
  // BuildPiece then keeps the vertex colours that the build function made.
  bool isTerrain = false;
};

const Kind KINDS[] = {
    {"box", Shapes::Box, {"round", "taper"}, Primitive::Box},
    {"sphere", Shapes::Sphere, {"half", "sides"}, Primitive::Sphere},
    {"capsule", Shapes::Capsule, {"sides"}, Primitive::Capsule},
    {"cylinder", Shapes::Cylinder, {"round", "taper", "sides", "arc"}},
    {"cone", Shapes::Cone, {"sides"}},
    {"torus", Shapes::Torus, {"sides", "arc"}},
    {"wedge", Shapes::Wedge},
    {"roof", Shapes::Roof},
    {"rock", Shapes::Rock, {"seed"}},
    {"quad", Shapes::Quad},
    {"plane", Shapes::Plane, {"cells"}},
    {"lathe", Shapes::Lathe, {"sides", "arc", "curve"}},
    {"extrude", Shapes::Extrude, {"depth", "round", "curve"}},
    {"tube", Shapes::Tube, {"radius", "sides", "curve"}},
    {"island",
     Shapes::Island,
     {"depth", "cap", "lip", "curve", "taper", "rough", "seed"},
     {},
     true},
    {"path", Shapes::Path, {"width", "depth", "floor", "cap", "lip", "curve", "rough"}, {}, true},
    {"field", Shapes::Field, {"size", "curve", "steep", "low"}, {}, true},
    {"group", nullptr},
    {"model", nullptr}};

const Keys COMMON_KEYS = {"at",       "on",    "under", "turn",    "scale", "color",
                          "material", "uv",    "flat",  "project", "shade", "mirror",
                          "repeat",   "blend", "solid", "visible"};

// The first kind in table order whose name is a key of the shape wins. A second kind's name in the
// same shape then fails as an unknown key, so {box, sphere} is an error and not two shapes.
const Kind& KindOf(const Node& shape) {
  const auto kind =
      std::ranges::find_if(KINDS, [&](const Kind& each) { return shape.Find(each.name); });
  if (kind == std::end(KINDS)) {
    Keys names;
    for (const Kind& each : KINDS) names.push_back(each.name);
    shape.Fail("expected a shape: one of " + Join(names, ", "));
  }
  for (const auto& [key, value] : shape.Entries()) {
    if (key == kind->name || Contains(kind->options, key) || Contains(COMMON_KEYS, key)) continue;
    Keys known = kind->options;
    known.insert(known.end(), COMMON_KEYS.begin(), COMMON_KEYS.end());
    value.Fail(fmt::format("unknown key \"{}\" for {}; expected one of {}", key, kind->name,
                           Join(known, ", ")));
  }
  return *kind;
}

/// What a shape takes from the groups around it.
struct Style {
  Fade color;
  int material = 0;
  Rect region{{0, 0}, {1, 1}};  // of the picture, from its top left
  bool isFlat = false;
  int nesting = 0;

  Style Within(const Node& shape) const {
    Style style{shape.Get("color", color), shape.Get("material", material), region,
                shape.Get("flat", isFlat), nesting + 1};
    if (style.material < 0 || style.material >= MOST_MATERIALS) {
      shape["material"].FailExpecting("a material's number, from 0 to 15");
    }
    if (style.nesting > DEEPEST_NESTING) shape.Fail("this model contains itself");
    if (const Node* uv = shape.Find("uv")) {
      // Two numbers name a single point: the region has no size, so InRegion sends every vertex to
      // the same spot of the picture. A region given here replaces the outer one and is not taken
      // as a part of it.
      style.region = uv->Items().size() == 2 ? Rect{uv->As<Vec2>(), Vec2(0)} : uv->As<Rect>();
    }
    return style;
  }

  // Regions count y downward from the top and uv counts it upward, hence the flip. For the top
  // quarter, min.y 0 and size.y 0.25, uv.y 0 gives 0.75 and uv.y 1 gives 1.
  Vec2 InRegion(Vec2 uv) const {
    return {region.min.x + uv.x * region.size.x, 1 - region.Max().y + uv.y * region.size.y};
  }
};

enum class View { Front, Back, Side, Top };

/// Where a point of the unit cube is in a picture of it.
Vec2 SeenFrom(View view, Vec3 point) {
  // In the order of View. Front looks from +z, where x runs to the left, so it is turned about to
  // keep the picture from appearing reversed.
  const Vec2 places[] = {
      {1 - point.x, point.y}, {point.x, point.y}, {point.z, point.y}, {point.x, point.z}};
  return places[static_cast<int>(view)];
}

Mesh Posed(Mesh mesh, const Mat4& pose) {
  Transform(mesh, pose);
  return mesh;
}

/// The mesh added to another as the pose places it, as Append adds a posed copy of it.
void AppendPosed(Mesh& mesh, const Mesh& more, const Mat4& pose) {
  const Transformer transform(pose);
  const auto first = static_cast<uint32_t>(mesh.vertices.size());
  for (const Vertex& vertex : more.vertices) mesh.vertices.push_back(transform(vertex));
  // A mirror turns each triangle about by swapping its first two corners.
  const bool isMirrored = transform.IsMirrored();
  // A reflection reverses the winding, and without the swap the triangles would face inward. With
  // first at 10, the mirrored corners 4, 5, 6 become 15, 14, 16.
  for (size_t i = 0; i < more.indices.size(); ++i) {
    size_t from = i;
    if (isMirrored && i % 3 == 0) from = i + 1;
    if (isMirrored && i % 3 == 1) from = i - 1;
    mesh.indices.push_back(first + more.indices[from]);
  }
}

/// Of the corners as the pose places them.
void Enclose(const Mesh& mesh, const Mat4& pose, Vec3& min, Vec3& max) {
  // Widens the given corners, so several meshes can be enclosed in turn. The caller starts with
  // min at infinity and max at minus infinity; if no vertex comes, min stays above max, which
  // callers take as empty.
  for (const Vertex& vertex : mesh.vertices) {
    const Vec3 position = pose * Vec4(vertex.position, 1);
    min = glm::min(min, position);
    max = glm::max(max, position);
  }
}

Bounds BoundsOf(const Pieces& pieces, const Mat4& pose) {
  Vec3 min(INFINITE), max(-INFINITE);
  for (const Model::Piece& piece : pieces) Enclose(piece.mesh, pose * piece.pose, min, max);
  return min.x > max.x ? Bounds{} : Bounds::FromCorners(min, max);
}

/// Where a point lies within the bounds, 0..1 on each axis.
Vec3 ShareOf(const Bounds& bounds, Vec3 point) {
  // The lower limit keeps a flat shape from dividing by zero: on the axis where it has no size,
  // its share is 0.
  return (point - bounds.Min()) / glm::max(bounds.Size(), 1e-6f);
}

void Project(Pieces& pieces, View view, const Style& style) {
  // One box around all pieces stretches a single picture over the whole group. This runs before
  // the node's own placement, so its turn and scale do not shift the picture.
  const Bounds bounds = BoundsOf(pieces, Mat4(1));
  for (Model::Piece& piece : pieces) {
    for (Vertex& vertex : piece.mesh.vertices) {
      const Vec3 share = ShareOf(bounds, piece.pose * Vec4(vertex.position, 1));
      vertex.uv = style.InRegion(SeenFrom(view, share));
    }
  }
}

Placement PlacementOf(const Node& shape, const Pieces& pieces) {
  Placement place{VEC_ZERO, shape.Get("turn", NO_ROTATION), shape.Get("scale", VEC_ONE)};
  const Node *at = shape.Find("at"), *on = shape.Find("on"), *under = shape.Find("under");
  if (!!at + !!on + !!under > 1) shape.Fail("expected only one of at, on and under");
  if (on || under) {
    // Measured turned and scaled but still at the origin, so the offset brings the lowest or
    // highest point to the given height. A box from y -1 to 1 that stands on y 3 gets position y
    // 4; under y 3 it gets y 2.
    const Bounds bounds = BoundsOf(pieces, place.Matrix());
    place.position =
        (on ? on : under)->As<Vec3>() + VEC_DOWN * (on ? bounds.Min() : bounds.Max()).y;
  }
  if (at) Read(*at, place.position);
  return place;
}

/// From the resting pose to the blended one, in the shape's own space.
Mat4 BlendOf(const Node& shape, const Placement& resting) {
  const Node* blend = shape.Find("blend");
  if (!blend) return Mat4(1);
  blend->AllowKeys({"at", "turn", "scale"});
  const Placement blended{blend->Get("at", resting.position), blend->Get("turn", resting.rotation),
                          blend->Get("scale", resting.scale)};
  // Relative to the resting pose, so that Placed can apply it after any copy's own matrix. Resting
  // at y 1 and blending to y 3 is a move of 2 upward, which each unturned, unscaled repeat makes
  // from its own place. Keys that the blend leaves out keep their resting values.
  return glm::inverse(resting.Matrix()) * blended.Matrix();
}

Pieces Placed(Pieces pieces, const Node& shape) {
  const Placement original = PlacementOf(shape, pieces);
  const Mat4 blend = BlendOf(shape, original);
  const Node* repeat = shape.Find("repeat");
  const float shade = shape.Get("shade", 0.0f);
  // Seeded by the position, so a shape gets the same shades each time it is read. Position (1, 0,
  // 2) gives 31 + 226 = 257.
  RandomStream random(RoundToInt(Dot(original.position, Vec3(31, 57, 113))));

  const std::vector<Placement> places =
      repeat ? Repeated(original, *repeat) : std::vector{original};
  Pieces placed;
  placed.reserve(places.size() * pieces.size());
  for (size_t i = 0; i < places.size(); ++i) {
    const Mat4 matrix = places[i].Matrix();
    // Drawn once for each copy, so all pieces of a copy are shaded alike.
    const float factor = random.Range(1 - shade, 1 + shade);
    // The last copy takes the pieces themselves.
    for (Model::Piece& each : pieces) {
      Model::Piece piece = i + 1 < places.size() ? each : std::move(each);
      piece.pose = matrix * piece.pose;
      piece.blendedPose = matrix * blend * piece.blendedPose;
      if (factor != 1) {
        for (Vertex& vertex : piece.mesh.vertices) vertex.color = vertex.color.Shaded(factor);
      }
      placed.push_back(std::move(piece));
    }
  }
  return placed;
}

void AddMirrorImages(Pieces& pieces, const Node& axes) {
  for (const char axis : axes.Text()) {
    if (axis < 'x' || axis > 'z') axes.FailExpecting("any of x, y and z");
    Mat4 mirror(1);
    mirror[axis - 'x'][axis - 'x'] = -1;
    // Loops over a copy because the list grows meanwhile. Each axis also mirrors the images of the
    // axes before it, so "xz" makes four pieces of one. As this follows placement, the mirror
    // plane goes through the origin of the surrounding group, not the shape's own centre.
    for (Model::Piece image : Pieces(pieces)) {
      image.pose = mirror * image.pose;
      image.blendedPose = mirror * image.blendedPose;
      pieces.push_back(std::move(image));
    }
  }
}

Model::Piece BuildPiece(const Kind& kind, const Node& shape, const Style& style, Purpose purpose) {
  Model::Piece piece{kind.build({shape[kind.name], shape, purpose, style.color})};
  piece.material = style.material;
  // Either option changes the form, so a plain collider would no longer fit it.
  if (!shape.Find("taper") && !shape.Find("half")) piece.primitive = kind.primitive;
  if (style.isFlat) ComputeNormals(piece.mesh, 1);
  const Bounds bounds = BoundsOf(piece.mesh);
  for (Vertex& vertex : piece.mesh.vertices) {
    vertex.uv = style.InRegion(vertex.uv);
    // The fade runs over the shape's own height before any pose, from 0 at its lowest vertex to 1
    // at its highest.
    if (!kind.isTerrain) vertex.color = style.color.At(ShareOf(bounds, vertex.position).y);
  }
  return piece;
}

// A scalar is a model's key, a list joins the pieces of its items, and a map is one shape or
// group. A file's shapes inherit the style of the place that names it.
Pieces ReadPieces(const Node& node, const Style& outer, Purpose purpose) {
  if (node.IsScalar()) {
    const std::string path = AssetPath<Mesh>(node.Text());
    if (!Content::Has(path)) node.Fail("no file content/" + path);
    return ReadPieces(Content::Yaml(path), outer.Within(Node::Null(node.GetPlace())), purpose);
  }
  Pieces pieces;
  if (!node.IsMap()) {
    for (const Node& item : node.Items()) {
      std::ranges::move(ReadPieces(item, outer, purpose), std::back_inserter(pieces));
    }
    return pieces;
  }

  const Kind& kind = KindOf(node);
  const Style style = outer.Within(node);
  pieces = kind.build ? Pieces{BuildPiece(kind, node, style, purpose)}
                      : ReadPieces(node[kind.name], style, purpose);
  if (const Node* view = node.Find("project")) Project(pieces, view->As<View>(), style);
  const bool isWanted = node.Get(purpose == Purpose::Drawing ? "visible" : "solid", true);
  // Combined with what the pieces already carry: a hidden group hides all it holds, and a visible
  // one does not bring back a hidden shape.
  for (Model::Piece& piece : pieces) piece.isLeftOut |= !isWanted;

  // Placing comes after the marking, so left-out pieces still shift a group that uses "on" or
  // "under". Mirroring comes last, to copy the repeats too.
  pieces = Placed(std::move(pieces), node);
  if (const Node* axes = node.Find("mirror")) AddMirrorImages(pieces, *axes);
  return pieces;
}

// Both meshes must be posed from the same one, as vertices are paired by index.
void AppendBlendOffsets(Mesh& mesh, const Mesh& resting, const Mesh& blended) {
  for (size_t i = 0; i < resting.vertices.size(); ++i) {
    const Vertex &from = resting.vertices[i], &to = blended.vertices[i];
    mesh.blendShape.push_back({to.position - from.position, to.normal - from.normal});
  }
}

}  // namespace

Model::Model(const Node& shapes, Purpose purpose)
    : _purpose(purpose), _pieces(ReadPieces(shapes, {}, purpose)) {
  std::erase_if(_pieces,
                [](const Piece& piece) { return piece.isLeftOut || piece.mesh.indices.empty(); });
  // Stable, so pieces of one material keep the order they were written in.
  std::ranges::stable_sort(_pieces, {}, &Piece::material);
}

Mesh Model::Merge() const {
  // One moving piece is enough to give every piece offsets, zero for those at rest, since the
  // blend shape needs one entry for each vertex.
  const bool blends = std::ranges::any_of(
      _pieces, [](const Piece& piece) { return piece.pose != piece.blendedPose; });
  Mesh mesh;
  size_t vertexCount = 0, indexCount = 0;
  for (const Piece& piece : _pieces) {
    vertexCount += piece.mesh.vertices.size();
    indexCount += piece.mesh.indices.size();
  }
  mesh.vertices.reserve(vertexCount);
  mesh.indices.reserve(indexCount);
  for (const Piece& piece : _pieces) {
    // Needs pieces in order of material, since a lower number would cut off later submeshes. Slots
    // that are skipped start here with no indices: 36 indices of material 0, then 6 of material 2,
    // give {0, 36}, {36, 0}, {36, 6}.
    mesh.submeshes.resize(piece.material + 1, {static_cast<uint32_t>(mesh.indices.size()), 0});
    mesh.submeshes.back().indexCount += piece.mesh.indices.size();
    if (!blends) {
      AppendPosed(mesh, piece.mesh, piece.pose);
      continue;
    }
    const Mesh posed = Posed(piece.mesh, piece.pose);
    Append(mesh, posed);
    AppendBlendOffsets(mesh, posed, Posed(piece.mesh, piece.blendedPose));
  }
  if (_purpose == Purpose::Collision) Weld(mesh);
  mesh.Finish();
  return mesh;
}

Primitive Model::AsPrimitive() const {
  if (_pieces.size() != 1) return Primitive::None;
  const Piece& piece = _pieces.front();
  // The x and y axes must stay along themselves, so even a quarter turn about y rules a box out.
  const bool isUpright = piece.pose[0][1] == 0 && piece.pose[0][2] == 0 && piece.pose[1][0] == 0 &&
                         piece.pose[1][2] == 0;
  Vec3 min(INFINITE), max(-INFINITE);
  Enclose(piece.mesh, piece.pose, min, max);
  const Vec3 size = (min.x > max.x ? Bounds{} : Bounds::FromCorners(min, max)).Size();
  // Within one percent of the width. A box may have any proportions, a capsule needs equal x and
  // z, and a sphere needs all three alike: at 1 by 1.5 by 1 it is no primitive.
  const auto isAsWide = [&](float other) { return std::abs(other - size.x) < 0.01f * size.x; };
  const bool isTrue =
      piece.primitive == Primitive::Box ||
      (isAsWide(size.z) && (piece.primitive == Primitive::Capsule || isAsWide(size.y)));
  return isUpright && isTrue ? piece.primitive : Primitive::None;
}

namespace {

// Scalars go in as written, so 1 and 1.0 count as different. The shape {box: [1, 2, 1]} becomes
// "{box:[1,2,1,],]".
void AppendSpelling(const Node& node, std::string& text) {
  if (node.IsScalar()) {
    text += node.Text();
    return;
  }
  if (node.IsMap()) {
    text += '{';
    for (const auto& [key, value] : node.Entries()) {
      text += key;
      text += ':';
      AppendSpelling(value, text);
      text += ',';
    }
  } else {
    text += '[';
    for (const Node& item : node.Items()) {
      AppendSpelling(item, text);
      text += ',';
    }
  }
  text += ']';
}

}  // namespace

std::string SpellingOf(const Node& node) {
  std::string text;
  AppendSpelling(node, text);
  return text;
}

}  // namespace Qel
