#include "engine/ui/draw/CanvasPainter.h"

#include "engine/base/Lists.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ModelPicture.h"
#include "engine/ui/draw/PictureAtlas.h"
#include "engine/ui/text/Font.h"

namespace Qel {
namespace {

/// A quad is cut into no more pieces than this by what hides it; past that, it is drawn as it is.
constexpr int MOST_PIECES = 64;
/// How far a cut stays inside what hides it, in the canvas's units, so that rounding leaves no
/// seam.
constexpr float SEAM = 1e-3f;
/// A soft edge fades over half a pixel on either side of it; a little more is kept clear of it.
constexpr float SOFT_EDGE = 0.6f;  // pixels
/// What a piece costs a software rasteriser beyond its pixels, in pixels.
constexpr float PIECE_WORTH = 256;  // square pixels
/// The least of a shape's inside that is cut off to be drawn without the shape's measures, which
/// pays for the pieces that the cut adds.
constexpr float LEAST_PLAIN_INSIDE = 2500;  // square pixels

/// A picture of models is drawn anew once they have moved from where it shows them by more than
/// this, somewhere along their bounds; and before that, those that have moved farthest by more
/// than a share of that, a few to a canvas in each frame.
constexpr float MOST_PICTURE_DRIFT = 1;       // pixels
constexpr float NOTED_PICTURE_DRIFT = 0.25f;  // pixels
constexpr int PICTURES_RENEWED_BY_DRIFT = 2;
/// Around a picture's models, for rounding.
constexpr int PICTURE_MARGIN = 1;  // pixels
/// A slot is this much larger than its first picture, so that a model that turns and grows a little
/// is drawn anew in the same slot.
constexpr int SLOT_SPARE = 8;  // pixels

/// Its colours were drawn over clear black.
const Material PICTURE_MATERIAL{
    .shader = Shader::Interface, .blend = Blend::Premultiplied, .repeats = false, .hasFog = false};

Mat4 ScaledAbout(Vec3 origin, float scale) {
  return glm::translate(Mat4(1), origin) * glm::scale(Mat4(1), Vec3(scale)) *
         glm::translate(Mat4(1), -origin);
}

/// Whether a picture shows it as it would be drawn at any time: nothing of it moves in the shader.
bool IsHeldStill(const Material& material) {
  return material.wind == 0 && material.shader != Shader::Water && !material.fadesNearEye;
}

std::array<Vec3, 8> CornersOf(const Bounds& box) {
  std::array<Vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    const Vec3 side((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1);
    corners[i] = box.center + box.extents * side;
  }
  return corners;
}

const Material* MaterialOf(const Brush& brush) {
  static const Material tiled{.shader = Shader::Interface, .blend = Blend::Alpha, .hasFog = false};
  static const Material clamped{
      .shader = Shader::Interface, .blend = Blend::Alpha, .repeats = false, .hasFog = false};
  return brush.material ? brush.material : brush.repeats ? &tiled : &clamped;
}

/// What Shader::Interface reads from a vertex's normal.
Vec3 ShapeParameters(const Brush& brush, Vec2 point) {
  constexpr float SMALLEST_RADIUS = 0.25f;
  if (brush.glyphGrowth) return {*brush.glyphGrowth, 0, -1};
  if (!brush.shape) return VEC_ZERO;
  const Vec2 half = brush.shape->size / 2.0f;
  const float radius = std::max(std::min({brush.radius, half.x, half.y}), SMALLEST_RADIUS);
  return Vec3(glm::abs(point - brush.shape->Center()) - half + radius, brush.ringWidth) / radius;
}

Bounds Flat(const Bounds& box) { return {{Vec2(box.center), 0}, {Vec2(box.extents), 0}}; }

std::optional<Rect> Overlap(const Rect& a, const Rect& b) {
  const Vec2 low = glm::max(a.min, b.min), high = glm::min(a.Max(), b.Max());
  if (high.x <= low.x || high.y <= low.y) return std::nullopt;
  return Rect{low, high - low};
}

bool Holds(const Rect& outer, const Rect& inner) {
  return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y &&
         outer.Max().x >= inner.Max().x && outer.Max().y >= inner.Max().y;
}

/// Whether two boxes share more than an edge.
bool Overlaps(const Bounds& a, const Bounds& b) {
  const Vec2 gap = glm::abs(Vec2(a.center - b.center)) - Vec2(a.extents) - Vec2(b.extents);
  return gap.x < 0 && gap.y < 0;
}

/// What is left of a rectangle once another is taken out of it: up to four rectangles.
void Subtract(const Rect& piece, const Rect& hole, std::vector<Rect>& into) {
  const std::optional<Rect> cut = Overlap(piece, hole);
  if (!cut) return into.push_back(piece);
  const Vec2 low = piece.min, high = piece.Max(), cutLow = cut->min, cutHigh = cut->Max();
  if (cutLow.y > low.y) into.push_back({low, {piece.size.x, cutLow.y - low.y}});
  if (cutHigh.y < high.y) into.push_back({{low.x, cutHigh.y}, {piece.size.x, high.y - cutHigh.y}});
  if (cutLow.x > low.x) into.push_back({{low.x, cutLow.y}, {cutLow.x - low.x, cut->size.y}});
  if (cutHigh.x < high.x) {
    into.push_back({{cutHigh.x, cutLow.y}, {high.x - cutHigh.x, cut->size.y}});
  }
}

/// Adds a rectangle to those that hide what is drawn before them. The quarters of a rounded shape
/// join into a cross of two, and the largest come first, as they leave the fewest pieces.
void Hide(std::vector<Rect>& hiding, Rect rect) {
  if (std::ranges::any_of(hiding, [&](const Rect& other) { return Holds(other, rect); })) return;
  const auto joins = [&](const Rect& other) {
    const bool sideBySide = other.min.y == rect.min.y && other.size.y == rect.size.y &&
                            (other.Max().x == rect.min.x || rect.Max().x == other.min.x);
    const bool stacked = other.min.x == rect.min.x && other.size.x == rect.size.x &&
                         (other.Max().y == rect.min.y || rect.Max().y == other.min.y);
    return sideBySide || stacked || Holds(rect, other);
  };
  for (auto other = std::ranges::find_if(hiding, joins); other != hiding.end();
       other = std::ranges::find_if(hiding, joins)) {
    const Vec2 low = glm::min(rect.min, other->min);
    rect = {low, glm::max(rect.Max(), other->Max()) - low};
    hiding.erase(other);
  }
  const auto area = [](const Rect& other) { return other.size.x * other.size.y; };
  hiding.insert(std::ranges::upper_bound(hiding, area(rect), std::greater{}, area), rect);
}

/// The rectangle that four corners in order around it make, if they make one that is upright.
std::optional<Rect> Upright(const std::array<Vec2, 4>& corners) {
  Vec2 low = corners[0], high = corners[0];
  for (const Vec2& corner : corners) {
    low = glm::min(low, corner);
    high = glm::max(high, corner);
  }
  for (const Vec2& corner : corners) {
    const bool onSide = (corner.x == low.x || corner.x == high.x);
    const bool onEnd = (corner.y == low.y || corner.y == high.y);
    if (!onSide || !onEnd) return std::nullopt;
  }
  return Rect{low, high - low};
}

/// The same for a quad that lies in the canvas's plane.
std::optional<Rect> UprightOnCanvas(const std::array<Vertex, 4>& quad) {
  for (const Vertex& corner : quad) {
    if (corner.position.z != 0) return std::nullopt;
  }
  return Upright({Vec2(quad[0].position), Vec2(quad[1].position), Vec2(quad[2].position),
                  Vec2(quad[3].position)});
}

/// A rectangle of the canvas, from one in the object's own space, if it stays upright.
std::optional<Rect> OnCanvas(const Rect& rect, const Mat4& toCanvas) {
  const std::array<Vec2, 4> ends{rect.min, Vec2(rect.Max().x, rect.min.y), rect.Max(),
                                 Vec2(rect.min.x, rect.Max().y)};
  std::array<Vec2, 4> onCanvas;
  for (int i = 0; i < 4; ++i) {
    const Vec4 point = toCanvas * Vec4(ends[i], 0, 1);
    if (point.z != 0) return std::nullopt;
    onCanvas[i] = Vec2(point);
  }
  return Upright(onCanvas);
}

/// The part of an upright quad that lies in `part`: each corner keeps its place in the order
/// around, and everything that it carries is found between the quad's own corners.
std::array<Vertex, 4> PartOf(const std::array<Vertex, 4>& quad, const Rect& whole,
                             const Rect& part) {
  // The corners by where they stand: bottom left, bottom right, top left, top right.
  std::array<const Vertex*, 4> at{};
  std::array<Vec2, 4> fractions;
  for (int i = 0; i < 4; ++i) {
    fractions[i] = glm::round((Vec2(quad[i].position) - whole.min) / whole.size);
    at[static_cast<int>(fractions[i].x) + 2 * static_cast<int>(fractions[i].y)] = &quad[i];
  }
  std::array<Vertex, 4> piece;
  for (int i = 0; i < 4; ++i) {
    const Vec2 point = part.min + part.size * fractions[i];
    const Vec2 t = (point - whole.min) / whole.size;
    const auto mix = [&](auto value) {
      const auto low = value(*at[0]) + (value(*at[1]) - value(*at[0])) * t.x;
      const auto high = value(*at[2]) + (value(*at[3]) - value(*at[2])) * t.x;
      return low + (high - low) * t.y;
    };
    const Vec4 color = mix([](const Vertex& corner) { return corner.color.ToVec4(); });
    piece[i] = {Vec3(point, 0),
                mix([](const Vertex& corner) { return corner.normal; }),
                mix([](const Vertex& corner) { return corner.uv; }),
                {color.r, color.g, color.b, color.a}};
  }
  return piece;
}

Bounds BoundsOf(const std::array<Vertex, 4>& quad) {
  Bounds cover{quad[0].position, VEC_ZERO};
  for (const Vertex& vertex : quad) cover.Encapsulate(vertex.position);
  return cover;
}

bool IsOpaque(const std::array<Vertex, 4>& quad) {
  return std::ranges::all_of(quad, [](const Vertex& corner) { return corner.color.a >= 1; });
}

/// What Shader::Interface adds to a picture's colours, as a see-through colour laid over it would
/// leave them: it rides in place of a shape, which such a quad never has.
constexpr float ADDED_STRAIGHT = -2, ADDED_PREMULTIPLIED = -4;

bool IsAddedColor(const Vec3& shape) { return shape.z < ADDED_STRAIGHT + 0.5f; }

Vec3 AddedColor(const Vec3& shape) {
  if (!IsAddedColor(shape)) return VEC_ZERO;
  const float base = shape.z < ADDED_PREMULTIPLIED + 0.5f ? ADDED_PREMULTIPLIED : ADDED_STRAIGHT;
  return {shape.x, shape.y, base - shape.z};
}

bool IsGlyph(const Vertex& corner) { return corner.normal.z == -1; }

}  // namespace

void CanvasPainter::SetPlacement(const CanvasPlacement& placement, const Object* object) {
  _placement = placement;
  if (object) _firstEntryOf[object] = Count(_entries);
}

void CanvasPainter::BeginShade() { _shadeFirst = Count(_entries); }

void CanvasPainter::EndShade(const Object* owner, const Rect& rect, Color color) {
  const auto under = _firstEntryOf.find(owner);
  const std::optional<Rect> onCanvas = OnCanvas(rect, _placement.toCanvas);
  // Through a see-through group, what lies beneath the owner shows, and takes the shade too.
  if (!_pixel || under == _firstEntryOf.end() || !onCanvas || _placement.alpha < 1) return;
  _shades.push_back({under->second, _shadeFirst, Count(_entries), *onCanvas, color});
}

void CanvasPainter::AddQuad(const std::array<Corner, 4>& corners, const Brush& brush) {
  const bool isPlain = !brush.texture && !brush.glyphGrowth && !brush.material;
  Entry entry{.isPlain = isPlain, .isRing = brush.ringWidth > 0};
  for (int i = 0; i < 4; ++i) {
    const auto& [position, uv, color] = corners[i];
    entry.quad[i] = {_placement.toCanvas * Vec4(position, 1), ShapeParameters(brush, position),
                     isPlain ? Font::WHITE_UV : uv, color.WithAlpha(color.a * _placement.alpha)};
  }
  entry.cover = Flat(BoundsOf(entry.quad));
  if (IsClippedAway(entry.cover)) return;

  // Plain colour needs no picture, and is shaded the faster for it.
  entry.kind = {brush.texture, MaterialOf(brush), _placement.clip};
  if (brush.glyphGrowth && !brush.material) entry.kind.texture = Font::Get().Atlas();
  if (isPlain) AddCover(corners, brush);
  AddInside(entry, corners, brush);
  _entries.push_back(entry);
}

void CanvasPainter::AddCover(const std::array<Corner, 4>& corners, const Brush& brush) {
  if (brush.ringWidth > 0 || _placement.alpha < 1) return;
  for (const Corner& corner : corners) {
    if (corner.color.a < 1) return;
  }
  std::optional<Rect> inside = Upright({Vec2(corners[0].position), Vec2(corners[1].position),
                                        Vec2(corners[2].position), Vec2(corners[3].position)});
  // A rounded shape is solid everywhere but within its radius of the edge.
  if (inside && brush.shape) {
    const float radius = std::min({brush.radius, brush.shape->size.x / 2, brush.shape->size.y / 2});
    inside = Overlap(*inside, {brush.shape->min + radius, brush.shape->size - 2 * radius});
  }
  if (!inside) return;

  std::array<Vec2, 4> onCanvas;
  const std::array<Vec2, 4> ends{inside->min, Vec2(inside->Max().x, inside->min.y), inside->Max(),
                                 Vec2(inside->min.x, inside->Max().y)};
  for (int i = 0; i < 4; ++i) onCanvas[i] = Vec2(_placement.toCanvas * Vec4(ends[i], 0, 1));
  inside = Upright(onCanvas);
  if (inside && _placement.clip) inside = Overlap(*inside, *_placement.clip);
  if (inside) _covers.push_back(*inside);
}

void CanvasPainter::AddInside(Entry& entry, const std::array<Corner, 4>& corners,
                              const Brush& brush) const {
  if (!_pixel || entry.isRing || brush.glyphGrowth || !UprightOnCanvas(entry.quad)) return;
  const bool isSolid = entry.isPlain && IsOpaque(entry.quad);
  if (!isSolid && !brush.shape) return;
  const std::optional<Rect> quad = Upright({Vec2(corners[0].position), Vec2(corners[1].position),
                                            Vec2(corners[2].position), Vec2(corners[3].position)});
  if (!quad) return;

  // A shape's straight edges are soft, and its corners are round within the radius: what is left
  // of the quarter is an L.
  std::vector<Rect> solid{*quad};
  if (brush.shape) {
    const Rect& shape = *brush.shape;
    const float scale = Length(Vec3(_placement.toCanvas[0]));
    const float soft = scale > 0 ? SOFT_EDGE * *_pixel / scale : shape.size.x;
    const Vec2 half = shape.size / 2.0f;
    const float radius = std::max(std::min({brush.radius, half.x, half.y}), 0.25f);
    const std::optional<Rect> inside = Overlap(*quad, {shape.min + soft, shape.size - 2 * soft});
    if (!inside) return;
    const Vec2 toward = glm::step(shape.Center(), quad->Center());  // 1 where the quarter is high
    const Vec2 corner = shape.min + (shape.size - radius) * toward;
    solid.clear();
    Subtract(*inside, {corner, Vec2(radius)}, solid);
  }
  for (const Rect& rect : solid) {
    std::optional<Rect> onCanvas = OnCanvas(rect, _placement.toCanvas);
    if (onCanvas && _placement.clip) onCanvas = Overlap(*onCanvas, *_placement.clip);
    if (!onCanvas) continue;
    if (isSolid) entry.solid.at(entry.solidCount++) = *onCanvas;
    if (brush.shape) entry.inside.at(entry.insideCount++) = *onCanvas;
  }
}

void CanvasPainter::AddModel(const Renderer& renderer) {
  if (!renderer.GetMesh()) return;
  ModelPicture* picture = _placement.picture;
  if (picture && _pixel) {
    if (_groups.empty() || _groups.back().picture != picture) {
      _entries.push_back({.kind = {nullptr, nullptr, _placement.clip}, .group = Count(_groups)});
      _groups.push_back({picture, _placement.pictureOrigin, _placement.clip, {}});
    }
    _groups.back().models.emplace_back(&renderer, _placement.toCanvas);
    return;
  }
  // Without pixels to draw a picture at, the models are drawn as the picture would show them.
  const Mat4 matrix =
      picture ? ScaledAbout(_placement.pictureOrigin, picture->scale) * _placement.toCanvas
              : _placement.toCanvas;
  const Bounds cover = renderer.GetMesh()->bounds.Transformed(matrix);
  if (IsClippedAway(cover)) return;
  _entries.push_back({.kind = {nullptr, nullptr, _placement.clip},
                      .renderer = &renderer,
                      .matrix = matrix,
                      .cover = Flat(cover)});
}

void CanvasPainter::ResolvePictures(DrawList& list, const Mat4& canvasToWorld) {
  PictureAtlas::BeginUse();
  const int quality = static_cast<int>(Graphics::GetQuality());
  const Mat4 worldToCanvas = glm::inverse(canvasToWorld);

  struct Plan {
    std::vector<ModelPicture::Drawn> models;
    IVec2 at{0}, size{0};        // of the models as they stand, in the screen's pixels
    std::optional<IVec2> shift;  // of the picture as it was drawn, if it still serves
    float drift = 0;
    bool isRenewed = false;  // drawn anew before it has to be, while it drifts
    bool isHeld = true;
    bool shows = true;
  };
  std::vector<Plan> plans(_groups.size());
  std::vector<int> drifting;
  for (int i = 0; i < Count(_groups); ++i) {
    const Group& group = _groups[i];
    const ModelPicture& picture = *group.picture;
    Plan& plan = plans[i];
    Vec2 low(INFINITY), high(-INFINITY);
    for (const auto& [renderer, matrix] : group.models) {
      ModelPicture::Drawn& model =
          plan.models.emplace_back(ModelPicture::Drawn{renderer,
                                                       renderer->GetMesh().get(),
                                                       {},
                                                       renderer->Tint(),
                                                       renderer->BlendShapeWeight(),
                                                       canvasToWorld * matrix});
      for (int slot = 0; slot < Count(renderer->GetMesh()->submeshes); ++slot) {
        const Material* material = renderer->SharedMaterial(slot).get();
        model.materials.push_back(material);
        plan.isHeld &= IsHeldStill(*material);
      }
      const Bounds box = renderer->GetMesh()->bounds.Transformed(model.matrix);
      low = glm::min(low, Vec2(box.Min()));
      high = glm::max(high, Vec2(box.Max()));
    }
    plan.at = IVec2(glm::floor(low)) - PICTURE_MARGIN;
    plan.size = IVec2(glm::ceil(high)) + PICTURE_MARGIN - plan.at;
    if (group.clip) {
      const Bounds clip = Bounds::FromSize({group.clip->Center(), 0}, {group.clip->size, 0})
                              .Transformed(canvasToWorld);
      plan.shows = Overlap({Vec2(clip.Min()), Vec2(clip.Size())}, {plan.at, plan.size}).has_value();
    }
    if (!plan.shows || !plan.isHeld) continue;

    // The picture serves for models that look as they did, moved by whole pixels.
    const std::vector<ModelPicture::Drawn>& drawn = picture._drawn;
    const bool isAlike = PictureAtlas::Holds(picture._slot) && picture._drawnQuality == quality &&
                         drawn.size() == plan.models.size() &&
                         std::ranges::equal(drawn, plan.models, &ModelPicture::Drawn::IsLike);
    if (isAlike) {
      const IVec2 shift(glm::round(Vec2(plan.models[0].matrix[3]) - Vec2(drawn[0].matrix[3])));
      for (int m = 0; m < Count(drawn); ++m) {
        for (const Vec3& corner : CornersOf(drawn[m].mesh->bounds)) {
          const Vec2 was = Vec2(drawn[m].matrix * Vec4(corner, 1)) + Vec2(shift);
          const Vec2 is = Vec2(plan.models[m].matrix * Vec4(corner, 1));
          plan.drift = std::max(plan.drift, glm::length(is - was));
        }
      }
      if (plan.drift <= MOST_PICTURE_DRIFT) plan.shift = shift;
      if (plan.shift && plan.drift > NOTED_PICTURE_DRIFT) drifting.push_back(i);
    }
  }
  std::ranges::sort(drifting, std::greater{}, [&](int i) { return plans[i].drift; });
  if (Count(drifting) > PICTURES_RENEWED_BY_DRIFT) drifting.resize(PICTURES_RENEWED_BY_DRIFT);
  for (const int i : drifting) plans[i].isRenewed = true;

  for (int i = 0; i < Count(_groups); ++i) {
    Plan& plan = plans[i];
    ModelPicture& picture = *_groups[i].picture;
    if (!plan.shows || !plan.isHeld || (plan.shift && !plan.isRenewed)) continue;
    const bool fits = PictureAtlas::Holds(picture._slot) &&
                      glm::all(glm::lessThanEqual(plan.size, picture._slot.size));
    std::optional<PictureAtlas::Slot> slot =
        fits ? picture._slot : PictureAtlas::Take(plan.size + SLOT_SPARE);
    if (!slot) continue;
    DrawList& into = list.AddPicture(PictureAtlas::GetTexture(), slot->min, plan.size);
    const Mat4 toSlot = glm::translate(Mat4(1), Vec3(slot->min - plan.at, 0));
    for (const ModelPicture::Drawn& model : plan.models) {
      model.renderer->DrawAt(into, toSlot * model.matrix);
    }
    PictureAtlas::CountDrawn();
    picture._drawn = std::move(plan.models);
    picture._drawnAt = plan.at;
    picture._drawnSize = plan.size;
    picture._drawnQuality = quality;
    picture._slot = *slot;
    plan.shift = IVec2(0);
  }

  std::vector<Entry> resolved;
  resolved.reserve(_entries.size());
  // Where each entry's first stand-in goes, for the shades that name them.
  std::vector<int> moved(_entries.size() + 1);
  for (int i = 0; i < Count(_entries); ++i) {
    Entry& entry = _entries[i];
    moved[i] = Count(resolved);
    if (entry.group < 0) {
      resolved.push_back(std::move(entry));
      continue;
    }
    const Group& group = _groups[entry.group];
    const Plan& plan = plans[entry.group];
    if (!plan.shows) continue;
    const Mat4 scaled = ScaledAbout(group.origin, group.picture->scale);
    if (!plan.shift) {
      // No picture can hold them, or there was no room for one.
      for (const auto& [renderer, matrix] : group.models) {
        const Mat4 placed = scaled * matrix;
        resolved.push_back({.kind = entry.kind,
                            .renderer = renderer,
                            .matrix = placed,
                            .cover = Flat(renderer->GetMesh()->bounds.Transformed(placed))});
      }
      continue;
    }
    const ModelPicture& picture = *group.picture;
    const Vec2 low = picture._drawnAt + *plan.shift, high = low + Vec2(picture._drawnSize);
    const Vec2 atlas = PictureAtlas::GetTexture()->Size();
    const Vec2 uvLow = Vec2(picture._slot.min) / atlas;
    const Vec2 uvHigh = Vec2(picture._slot.min + picture._drawnSize) / atlas;
    const std::array<Vec2, 4> corners{low, Vec2(high.x, low.y), high, Vec2(low.x, high.y)};
    const std::array<Vec2, 4> uvs{uvLow, Vec2(uvHigh.x, uvLow.y), uvHigh, Vec2(uvLow.x, uvHigh.y)};
    Entry quad{.kind = {PictureAtlas::GetTexture(), &PICTURE_MATERIAL, group.clip}};
    for (int c = 0; c < 4; ++c) {
      const Vec4 onCanvas = scaled * worldToCanvas * Vec4(corners[c], 0, 1);
      quad.quad[c] = {Vec3(Vec2(onCanvas), 0), VEC_ZERO, uvs[c], COLOR_WHITE};
    }
    quad.cover = Flat(BoundsOf(quad.quad));
    resolved.push_back(quad);
  }
  moved.back() = Count(resolved);
  for (Shade& shade : _shades) {
    shade.under = moved[shade.under];
    shade.first = moved[shade.first];
    shade.end = moved[shade.end];
  }
  _entries = std::move(resolved);
  _groups.clear();
}

void CanvasPainter::FoldShades() {
  // A plain colour or a glyph takes the shade's colour; a picture keeps its own and has the shade
  // added, for Shader::Interface cannot mix it in. Models, and pictures with a shape or an effect
  // of their own, cannot take it, and then the shade is drawn as it is.
  const auto canTake = [](const Entry& entry) {
    if (entry.renderer || !entry.kind.material) return false;
    const Material& material = *entry.kind.material;
    if (material.shader != Shader::Interface ||
        (material.blend != Blend::Alpha && material.blend != Blend::Premultiplied)) {
      return false;
    }
    return entry.isPlain || std::ranges::all_of(entry.quad, [](const Vertex& corner) {
             return IsGlyph(corner) || corner.normal == VEC_ZERO || IsAddedColor(corner.normal);
           });
  };
  std::vector<bool> isLeftOut(_entries.size(), false);
  std::vector<int> folded;
  for (int s = 0; s < Count(_shades); ++s) {
    const Shade& shade = _shades[s];
    const Rect within{shade.rect.min - SEAM, shade.rect.size + 2 * SEAM};
    const Bounds area = Bounds::FromSize({shade.rect.Center(), 0}, {shade.rect.size, 0});
    bool takes = true;
    for (int i = shade.under; i < shade.first && takes; ++i) {
      const Entry& entry = _entries[i];
      if (isLeftOut[i] || !Overlaps(entry.cover, area)) continue;
      const Rect cover{Vec2(entry.cover.Min()), Vec2(entry.cover.Size())};
      takes = canTake(entry) && (Holds(within, cover) || UprightOnCanvas(entry.quad));
    }
    if (!takes) continue;
    folded.push_back(s);
    for (int i = shade.first; i < shade.end; ++i) isLeftOut[i] = true;
  }
  if (folded.empty()) {
    _shades.clear();
    return;
  }

  const auto fold = [](Entry& entry, Color color) {
    const float amount = color.a;
    const Vec3 added = Vec3(color.r, color.g, color.b) * amount;
    for (Vertex& corner : entry.quad) {
      if (entry.isPlain || IsGlyph(corner)) {
        corner.color = Lerp(corner.color, color.WithAlpha(corner.color.a), amount);
        continue;
      }
      const Vec3 sum = AddedColor(corner.normal) * (1 - amount) + added;
      const float base =
          entry.kind.material->blend == Blend::Premultiplied ? ADDED_PREMULTIPLIED : ADDED_STRAIGHT;
      corner.normal = {sum.x, sum.y, base - sum.z};
      corner.color = Color{corner.color.r * (1 - amount), corner.color.g * (1 - amount),
                           corner.color.b * (1 - amount), corner.color.a};
    }
  };
  // The part of an entry that lies in a rectangle, with what of it hides and shows whole.
  const auto partOf = [](const Entry& entry, const Rect& whole, const Rect& part) {
    Entry piece = entry;
    piece.quad = PartOf(entry.quad, whole, part);
    piece.cover = Flat(BoundsOf(piece.quad));
    const auto keep = [&](std::array<Rect, 2>& rects, int& count) {
      int kept = 0;
      for (int i = 0; i < count; ++i) {
        if (const std::optional<Rect> rect = Overlap(rects[i], part)) rects[kept++] = *rect;
      }
      count = kept;
    };
    keep(piece.solid, piece.solidCount);
    keep(piece.inside, piece.insideCount);
    return piece;
  };

  std::vector<Entry> shaded;
  shaded.reserve(_entries.size());
  std::vector<Entry> pieces, next;
  std::vector<Rect> outside;
  for (int i = 0; i < Count(_entries); ++i) {
    if (isLeftOut[i]) continue;
    pieces = {_entries[i]};
    for (const int s : folded) {
      const Shade& shade = _shades[s];
      if (i < shade.under || i >= shade.first) continue;
      const Rect within{shade.rect.min - SEAM, shade.rect.size + 2 * SEAM};
      const Bounds area = Bounds::FromSize({shade.rect.Center(), 0}, {shade.rect.size, 0});
      next.clear();
      for (Entry& piece : pieces) {
        const Rect cover{Vec2(piece.cover.Min()), Vec2(piece.cover.Size())};
        if (!Overlaps(piece.cover, area)) {
          next.push_back(std::move(piece));
        } else if (Holds(within, cover)) {
          fold(piece, shade.color);
          next.push_back(std::move(piece));
        } else {
          // Upright, as the shade was only folded in if every piece that it cuts is.
          const Rect whole = *UprightOnCanvas(piece.quad);
          next.push_back(partOf(piece, whole, *Overlap(whole, shade.rect)));
          fold(next.back(), shade.color);
          outside.clear();
          Subtract(whole, shade.rect, outside);
          for (const Rect& rest : outside) next.push_back(partOf(piece, whole, rest));
        }
      }
      std::swap(pieces, next);
    }
    for (Entry& piece : pieces) shaded.push_back(std::move(piece));
  }
  _entries = std::move(shaded);
  _shades.clear();
}

bool CanvasPainter::IsClippedAway(const Bounds& cover) const {
  const std::optional<Rect>& clip = _placement.clip;
  return clip && !Flat(cover).Intersects(Bounds::FromSize({clip->Center(), 0}, {clip->size, 0}));
}

void CanvasPainter::FoldTints() {
  constexpr int LOOK_BACK = 16;  // quads: an image of nine slices, and a few more
  std::vector<int> baseOf(_entries.size(), -1), tintOf(_entries.size(), -1);
  for (int i = 0; i < Count(_entries); ++i) {
    const Entry& tint = _entries[i];
    if (!tint.isPlain || tint.isRing || IsOpaque(tint.quad)) continue;
    for (int j = i - 1; j >= 0 && j >= i - LOOK_BACK; --j) {
      const Entry& base = _entries[j];
      if (!Overlaps(base.cover, tint.cover)) continue;
      const bool isAlike =
          tintOf[j] < 0 && base.solidCount > 0 && !base.isRing && base.kind == tint.kind &&
          std::ranges::all_of(tint.quad, [&](const Vertex& corner) {
            return std::ranges::any_of(base.quad, [&](const Vertex& other) {
              return other.position == corner.position && other.normal == corner.normal;
            });
          });
      if (isAlike) {
        baseOf[i] = j;
        tintOf[j] = i;
      }
      break;  // whatever overlaps it first is what it is drawn over
    }
  }

  // Where the base is solid, it takes the tint's colour; along its soft edges, where it lets
  // through what is beneath, the tint is still laid over it.
  std::vector<Entry> folded;
  std::vector<Rect> edges;
  const auto addPieces = [&](const Entry& entry, const Rect& whole, std::span<const Rect> rects) {
    for (const Rect& rect : rects) {
      Entry& piece = folded.emplace_back(entry);
      piece.solidCount = 0;
      piece.insideCount = 0;
      if (rect == whole) continue;
      piece.quad = PartOf(entry.quad, whole, rect);
      piece.cover = Flat(BoundsOf(piece.quad));
    }
  };
  for (int i = 0; i < Count(_entries); ++i) {
    const Entry& entry = _entries[i];
    const int partner = tintOf[i] >= 0 ? tintOf[i] : baseOf[i];
    const std::optional<Rect> whole = partner >= 0 ? UprightOnCanvas(entry.quad) : std::nullopt;
    if (!whole) {
      folded.push_back(entry);
      continue;
    }
    const Entry& base = tintOf[i] >= 0 ? entry : _entries[partner];
    const std::span<const Rect> solid(base.solid.data(), base.solidCount);
    edges = {*whole};
    for (const Rect& rect : solid) {
      std::vector<Rect> left;
      for (const Rect& edge : edges) Subtract(edge, rect, left);
      edges = std::move(left);
    }
    if (tintOf[i] >= 0) {
      const Entry& tint = _entries[partner];
      const size_t first = folded.size();
      for (const Rect& rect : solid) {
        Entry& piece = folded.emplace_back(entry);
        piece.quad = PartOf(entry.quad, *whole, rect);
        piece.cover = Flat(BoundsOf(piece.quad));
        piece.solidCount = 0;
        piece.insideCount = 0;
        piece.isInside = true;
        // Both are cut the same way, so their corners meet exactly.
        const std::array<Vertex, 4> over = PartOf(tint.quad, *whole, rect);
        for (Vertex& below : piece.quad) {
          const auto above = std::ranges::find(over, below.position, &Vertex::position);
          if (above == over.end()) continue;
          below.color = Lerp(below.color, above->color, above->color.a).WithAlpha(1);
        }
      }
      addPieces(entry, *whole, edges);
      // What the base hides, it hides from the first of its pieces on, as they are drawn.
      folded[first].solid = entry.solid;
      folded[first].solidCount = entry.solidCount;
    } else {
      addPieces(entry, *whole, edges);
    }
  }
  _entries = std::move(folded);
}

void CanvasPainter::LeaveOutHidden() {
  std::vector<Rect> hiding;  // by what comes later
  std::vector<Entry> kept;   // from the front
  std::vector<Rect> pieces, next;
  for (auto entry = _entries.rbegin(); entry != _entries.rend(); ++entry) {
    const std::optional<Rect> whole = entry->renderer ? std::nullopt : UprightOnCanvas(entry->quad);
    if (!whole) {
      kept.push_back(*entry);
    } else {
      // What a clip cuts off need not be shaded only to be thrown away, and then the clip has
      // nothing left to do.
      const std::optional<Rect> shown =
          entry->kind.clip ? Overlap(*whole, *entry->kind.clip) : whole;
      pieces.clear();
      if (shown) pieces.push_back(*shown);
      for (const Rect& hole : hiding) {
        if (Count(pieces) > MOST_PIECES || pieces.empty()) break;
        if (hole.size.x <= 2 * SEAM || hole.size.y <= 2 * SEAM) continue;
        const Rect inside{hole.min + SEAM, hole.size - 2 * SEAM};
        // Most holes lie elsewhere: the pieces never leave what was shown.
        if (!Overlap(*shown, inside)) continue;
        next.clear();
        for (const Rect& piece : pieces) {
          const int before = Count(next);
          Subtract(piece, inside, next);
          const int added = Count(next) - before - 1;
          if (added <= 0) continue;
          // A piece costs the rasteriser about as much as this many pixels: a cut that adds more
          // pieces than it spares pixels is left undone.
          const Rect cut = *Overlap(piece, inside);
          if (cut.size.x * cut.size.y >= added * PIECE_WORTH * *_pixel * *_pixel) continue;
          next.resize(before);
          next.push_back(piece);
        }
        std::swap(pieces, next);
      }
      if (Count(pieces) > MOST_PIECES) pieces = {*shown};
      const auto keep = [&](const Rect& piece, bool isInside) {
        Entry& part = kept.emplace_back(*entry);
        part.kind.clip = std::nullopt;
        if (piece != *whole) {
          part.quad = PartOf(entry->quad, *whole, piece);
          part.cover = Flat(BoundsOf(part.quad));
        }
        if (isInside) {
          for (Vertex& corner : part.quad) corner.normal = VEC_ZERO;
        }
      };
      for (const Rect& piece : pieces) {
        // Within its inside, a shape shows whole, and costs no more than plain colour there.
        std::vector<Rect> outside{piece};
        for (int i = 0; i < entry->insideCount && !entry->isInside; ++i) {
          const std::optional<Rect> inside = Overlap(piece, entry->inside[i]);
          if (!inside || inside->size.x * inside->size.y < LEAST_PLAIN_INSIDE * *_pixel * *_pixel) {
            continue;
          }
          keep(*inside, true);
          next.clear();
          for (const Rect& rest : outside) Subtract(rest, *inside, next);
          outside.swap(next);
        }
        for (const Rect& rest : outside) keep(rest, entry->isInside);
      }
    }
    for (int i = 0; i < entry->solidCount; ++i) Hide(hiding, entry->solid[i]);
  }
  std::ranges::reverse(kept);
  _entries = std::move(kept);
}

void CanvasPainter::Place(const Entry& entry) {
  // It may move back past whatever it does not overlap, but not past what it does, so that of two
  // things that overlap the later one is still drawn later.
  Batch* into = nullptr;
  for (auto batch = _batches.rbegin(); batch != _batches.rend(); ++batch) {
    if (batch->kind == entry.kind) into = &*batch;
    const bool overlaps = batch->bounds.Intersects(entry.cover) &&
                          std::ranges::any_of(batch->covers, [&](const Bounds& cover) {
                            return cover.Intersects(entry.cover);
                          });
    if (overlaps) break;
  }
  if (!into) into = &_batches.emplace_back(Batch{.kind = entry.kind, .bounds = entry.cover});
  into->bounds.Encapsulate(entry.cover);
  // The pieces of a quad, or a word's glyphs, lie side by side: one box holds them with little to
  // spare, and spares the search.
  Bounds& last =
      into->covers.empty() ? into->covers.emplace_back(entry.cover) : into->covers.back();
  Bounds joined = last;
  joined.Encapsulate(entry.cover);
  const auto area = [](const Bounds& box) { return box.extents.x * box.extents.y; };
  if (area(joined) <= area(last) + area(entry.cover) + 1e-6f) {
    last = joined;
  } else {
    into->covers.push_back(entry.cover);
  }
  if (entry.renderer) {
    into->models.emplace_back(entry.renderer, entry.matrix);
  } else {
    into->corners.insert(into->corners.end(), entry.quad.begin(), entry.quad.end());
  }
}

void CanvasPainter::Submit(DrawList& list, const Mat4& canvasToWorld) {
  if (!_groups.empty()) ResolvePictures(list, canvasToWorld);
  _firstEntryOf.clear();
  if (_pixel) {
    if (!_shades.empty()) FoldShades();
    FoldTints();
    LeaveOutHidden();
  }
  for (const Entry& entry : _entries) Place(entry);
  _entries.clear();

  for (const Batch& batch : _batches) {
    const auto& [texture, material, clip] = batch.kind;
    list.SetSpace({canvasToWorld, clip});
    if (material) list.AddQuads(batch.corners, *material, texture);
    for (const auto& [renderer, matrix] : batch.models) renderer->DrawAt(list, matrix);
  }
  list.SetSpace({canvasToWorld, std::nullopt});
  for (const Rect& cover : _covers) list.AddCover(cover);
}

}  // namespace Qel
