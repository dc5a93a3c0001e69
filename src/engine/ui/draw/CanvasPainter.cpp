#include "engine/ui/draw/CanvasPainter.h"

#include "engine/base/Lists.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ModelPicture.h"
#include "engine/ui/draw/CanvasGeometry.h"
#include "engine/ui/draw/PictureAtlas.h"
#include "engine/ui/text/Font.h"

namespace Qel {
namespace {

using namespace CanvasGeometry;

/// A soft edge fades over half a pixel on either side of it; a little more is kept clear of it.
constexpr float SOFT_EDGE = 0.6f;  // pixels

/// A picture of models is drawn anew once they have moved from where it shows them by more than
/// this, somewhere along their bounds; and before that, the one that has moved farthest by more
/// than a share of that, one to a canvas in each frame: a second costs a software rasteriser more
/// than the smoother turn is worth.
constexpr float MOST_PICTURE_DRIFT = 1;       // pixels
constexpr float NOTED_PICTURE_DRIFT = 0.25f;  // pixels
constexpr int PICTURES_RENEWED_BY_DRIFT = 1;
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
  if (brush.glow) {
    const float radius = std::max(std::min(brush.shape->size.x, brush.shape->size.y) / 2, 1e-3f);
    return Vec3((point - brush.shape->Center()) / radius, CanvasPainter::GLOW);
  }
  const Vec2 half = brush.shape->size / 2.0f;
  const float radius = std::max(std::min({brush.radius, half.x, half.y}), SMALLEST_RADIUS);
  return Vec3(glm::abs(point - brush.shape->Center()) - half + radius, brush.ringWidth) / radius;
}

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
    // A glow's bend rides in the uv, which plain colour has no use for.
    const Vec2 plainUv = brush.glow ? *brush.glow : Font::WHITE_UV;
    entry.quad[i] = {_placement.toCanvas * Vec4(position, 1), ShapeParameters(brush, position),
                     isPlain ? plainUv : uv, color.WithAlpha(color.a * _placement.alpha)};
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
  if (brush.ringWidth > 0 || brush.glow || _placement.alpha < 1) return;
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
  if (!_pixel || entry.isRing || brush.glyphGrowth || brush.glow || !UprightOnCanvas(entry.quad)) {
    return;
  }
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
    // At its own size it lies on whole pixels, and each shows a texel as it is: a software
    // rasteriser spares the filtering.
    const Vec3 shape = group.picture->scale == 1 ? Vec3(0, 0, EXACT_PICTURE) : VEC_ZERO;
    for (int c = 0; c < 4; ++c) {
      const Vec4 onCanvas = scaled * worldToCanvas * Vec4(corners[c], 0, 1);
      quad.quad[c] = {Vec3(Vec2(onCanvas), 0), shape, uvs[c], COLOR_WHITE};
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

bool CanvasPainter::IsClippedAway(const Bounds& cover) const {
  const std::optional<Rect>& clip = _placement.clip;
  return clip && !Flat(cover).Intersects(Bounds::FromSize({clip->Center(), 0}, {clip->size, 0}));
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
