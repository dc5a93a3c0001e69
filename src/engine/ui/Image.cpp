/*
 * Turns an image's fields into quads for the canvas painter. Image::Paint settles the rectangle,
 * then stacks up to three layers from back to front: shadow, face, outline. A layer has its own
 * rectangle, colour and brush but reads the fill, corner colours and texture window from the
 * image, and cuts itself into slices, a thin ring or a radial fan. Whichever it takes, its corners
 * pass through CornerAt, so picture and shading line up across the pieces.
 */
#include "engine/ui/Image.h"

#include "engine/animation/Keyable.h"
#include "engine/render/Material.h"
#include "engine/ui/draw/CanvasPainter.h"
#include "engine/world/Object.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

/// The edges of the three slices along one axis, and where they lie in the texture.
struct Slices {
  Slices(float from, float to, float firstEdge, float lastEdge, float texels)
      : uvs{0, firstEdge / texels, 1 - lastEdge / texels, 1} {
    // Edges too long for the space shrink by one factor, while their uvs stay whole: edges of 20
    // and 20 across 30 units give 0.75, so the places are 0, 15, 15, 30 and the middle vanishes.
    // The 1e-3 keeps two zero edges from dividing by zero.
    const float squeeze = std::min(1.0f, (to - from) / std::max(firstEdge + lastEdge, 1e-3f));
    places = {from, from + firstEdge * squeeze, to - lastEdge * squeeze, to};
  }

  // The slice must have some length, or there is nothing to interpolate over; PaintSlices skips
  // empty ones before it asks.
  float UvAt(float place, int slice) const {
    return Lerp(uvs[slice], uvs[slice + 1], InverseLerp(places[slice], places[slice + 1], place));
  }

  std::array<float, 4> places;
  std::array<float, 4> uvs;
};

/// One layer of an image: its shadow, its face or its outline.
class Layer {
 public:
  Layer(const Image& image, const Rect& rect, Color color, Brush brush)
      : _image(image), _rect(rect), _color(color), _brush(std::move(brush)) {
    // The face's radius arrives less its inset and can be negative: radius 4 under an outline of
    // 10 gives -1, which counts as square here.
    if (_brush.radius > 0 || _brush.ringWidth > 0 || _brush.glow) _brush.shape = rect;
    const Vec2 low = image.uvRect.min, high = image.uvRect.Max();
    _brush.repeats = std::min(low.x, low.y) < 0 || std::max(high.x, high.y) > 1;
  }

  void Paint(CanvasPainter& painter) const {
    if (_color.a <= 0) return;
    const FillMethod method = _image.fillMethod;
    const bool isRadial = method == FillMethod::Clockwise || method == FillMethod::CounterClockwise;
    // The order matters: a partly filled radial image takes the fan even for its outline. A
    // straight fill below 1 sends the outline through the slices, and a full radial face gets the
    // whole rectangle from FilledPart.
    if (isRadial && _image.FillAmount() < 1) return PaintFan(painter);
    if (_brush.ringWidth > 0 && _image.FillAmount() >= 1) return PaintRing(painter);
    PaintSlices(painter, FilledPart());
  }

 private:
  Rect FilledPart() const {
    const FillMethod method = _image.fillMethod;
    const int axis = method == FillMethod::Up || method == FillMethod::Down ? 1 : 0;
    Rect part = _rect;
    part.size[axis] *= _image.FillAmount();
    // These grow from the far edge: 200 units from 0, filled to 0.25, keep 50 and begin at 150.
    if (method == FillMethod::Left || method == FillMethod::Down) {
      part.min[axis] = _rect.Max()[axis] - part.size[axis];
    }
    return part;
  }

  // Slices are placed by the whole rectangle and then clipped to the part, so a partial fill
  // uncovers the picture rather than squeezing it.
  void PaintSlices(CanvasPainter& painter, const Rect& part) const {
    // A shape is sliced into its quarters; a glow is measured whole.
    const Vec2 half = _rect.size / 2.0f;
    const Insets slice = _brush.glow    ? Insets{}
                         : _brush.shape ? Insets{half.x, half.y, half.x, half.y}
                                        : _image.slice;
    // A shape is measured against its own size, so its half is at 0.5 whatever the texture; a
    // sliced picture is measured in texels, 16 of 64 being 0.25.
    const Vec2 texels = _brush.texture && !_brush.shape ? Vec2(_brush.texture->Size()) : _rect.size;
    const Slices columns(_rect.min.x, _rect.Max().x, slice.left, slice.right, texels.x);
    const Slices rows(_rect.min.y, _rect.Max().y, slice.bottom, slice.top, texels.y);
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        const Vec2 low = glm::max(part.min, {columns.places[column], rows.places[row]});
        const Vec2 high = glm::min(part.Max(), {columns.places[column + 1], rows.places[row + 1]});
        if (high.x <= low.x || high.y <= low.y) continue;
        const auto at = [&](float x, float y) {
          return CornerAt({x, y}, {columns.UvAt(x, column), rows.UvAt(y, row)});
        };
        painter.AddQuad(
            {at(low.x, low.y), at(low.x, high.y), at(high.x, high.y), at(high.x, low.y)}, _brush);
      }
    }
  }

  /// A ring shows only along the edges: within its corners' radius of them at the corners, and
  /// within its width between them, so the middle is left out: a wide panel would otherwise shade
  /// every pixel of it for nothing. Each piece keeps to one quarter, as the shape's measures need.
  void PaintRing(CanvasPainter& painter) const {
    constexpr float SOFT_EDGE = 1;  // pixels
    // At 200 by 100, with radius 12 and ring 2, corners are 13 deep and runs 3, and xs is 0, 13,
    // 100, 187, 200. Runs begin where corners end, so see-through pieces do not overlap and blend
    // twice. A depth beyond half the side stops at the centre, and add drops the empty runs.
    const float corner = std::max(_brush.radius, _brush.ringWidth) + SOFT_EDGE;
    const float side = _brush.ringWidth + SOFT_EDGE;
    const Vec2 low = _rect.min, high = _rect.Max(), middle = _rect.Center();
    const auto cuts = [&](float from, float to, float center, float depth) {
      return std::array{from, std::min(from + depth, center), center, std::max(to - depth, center),
                        to};
    };
    const auto at = [&](float x, float y) {
      return CornerAt({x, y}, (Vec2(x, y) - _rect.min) / _rect.size);
    };
    const auto add = [&](float left, float right, float bottom, float top) {
      if (right <= left || top <= bottom) return;
      painter.AddQuad({at(left, bottom), at(left, top), at(right, top), at(right, bottom)}, _brush);
    };
    // The corners, then the straight runs between them: along the bottom and top, then the sides.
    const std::array xs = cuts(low.x, high.x, middle.x, corner);
    const std::array ys = cuts(low.y, high.y, middle.y, corner);
    const std::array across = cuts(low.y, high.y, middle.y, side);
    const std::array down = cuts(low.x, high.x, middle.x, side);
    for (int row : {0, 3}) {
      for (int column = 0; column < 4; ++column) {
        const bool isCorner = column == 0 || column == 3;
        if (isCorner) {
          add(xs[column], xs[column + 1], ys[row], ys[row + 1]);
        } else {
          add(xs[column], xs[column + 1], across[row], across[row + 1]);
        }
      }
    }
    for (int column : {0, 3}) {
      for (int row : {1, 2}) add(down[column], down[column + 1], ys[row], ys[row + 1]);
    }
  }

  /// A quad for each quarter, from the centre by way of the rectangle's corner.
  void PaintFan(CanvasPainter& painter) const {
    // Angles start at the top and stop at the sweep, so the last quad folds up where the fill
    // ends. Clockwise at 0.3 the sweep is 108: the first quad covers the top right quarter, and in
    // the second rim(135) and rim(180) both land on 108, near (1, 0.34).
    const float sweep = 360 * _image.FillAmount();
    const float sense = _image.fillMethod == FillMethod::Clockwise ? 1 : -1;
    const auto at = [&](Vec2 fraction) {
      return CornerAt(_rect.min + _rect.size * fraction, fraction);
    };
    const auto rim = [&](float angle) {
      const float radians = std::min(angle, sweep) * DEG_TO_RAD;
      const Vec2 ray(sense * std::sin(radians), std::cos(radians));
      return at(0.5f + 0.5f * ray / std::max(std::abs(ray.x), std::abs(ray.y)));
    };
    for (float angle = 0; angle < sweep; angle += 90) {
      painter.AddQuad({at({0.5f, 0.5f}), rim(angle), rim(angle + 45), rim(angle + 90)}, _brush);
    }
  }

  // The shade follows the point's place in the layer's rectangle, not in its piece, so a partial
  // fill shows its own share of the corner colours.
  CanvasPainter::Corner CornerAt(Vec2 point, Vec2 uv) const {
    const Vec2 fraction = (point - _rect.min) / _rect.size;
    const Color shade =
        Lerp(Lerp(_image.bottomLeftColor, _image.bottomRightColor, fraction.x),
             Lerp(_image.topLeftColor, _image.topRightColor, fraction.x), fraction.y);
    return {{point, 0}, _image.uvRect.min + _image.uvRect.size * uv, _color * shade};
  }

  const Image& _image;
  Rect _rect;
  Color _color;
  Brush _brush;
};

// A shape of 64 by 64 in an area of 200 by 100 becomes 100 by 100, centred.
Rect FitInside(const Rect& area, Vec2 shape) {
  const Vec2 size = shape * std::min(area.size.x / shape.x, area.size.y / shape.y);
  return {area.Center() - size / 2.0f, size};
}

}  // namespace

void Image::Describe(Type<Image>& type) {
  type.Extends<Graphic>()
      .Field("texture", &Image::texture)
      .Field("uvRect", &Image::uvRect)
      .Field("slice", &Image::slice)
      .Field("keepAspect", &Image::keepAspect)
      .Field("material", &Image::material)
      .Field("radius", &Image::radius)
      .Field("outline", &Image::outline)
      .Field("outlineColor", &Image::outlineColor)
      .Field("hollow", &Image::hollow)
      .Field("shadow", &Image::shadow)
      .Field("shadowColor", &Image::shadowColor)
      .Field("shadesParent", &Image::shadesParent)
      .Field("glow", &Image::glow)
      .Field("fill", &Image::fill)
      .Field("fillMethod", &Image::fillMethod)
      .Field("topLeftColor", &Image::topLeftColor)
      .Field("topRightColor", &Image::topRightColor)
      .Field("bottomLeftColor", &Image::bottomLeftColor)
      .Field("bottomRightColor", &Image::bottomRightColor)
      .With(Keyable("fill", &Image::FillAmount, &Image::SetFillAmount))
      .Operation("SetFillAmount", &Image::SetFillAmount);
}

void Image::Paint(CanvasPainter& painter) {
  Rect rect = GetRect().LocalRect();
  const Color shown = ShownColor();
  if (rect.size.x <= 0 || rect.size.y <= 0) return;
  if (keepAspect && texture) rect = FitInside(rect, Vec2(texture->Size()) * uvRect.size);

  if (shadow != 0) {
    const Color dark = shadowColor.WithAlpha(shadowColor.a * shown.a);
    Layer(*this, {rect.min - Vec2(0, shadow), rect.size}, dark,
          {.texture = texture, .radius = radius})
        .Paint(painter);
  }
  // The face ends under the outline, so that it leaves no fringe outside.
  const float inset = outline / 2;
  // EndShade takes one rectangle and one colour, so a picture, material, outline or shadow rules a
  // shade out. The two calls must stay paired around the face.
  const bool isShade = shadesParent && !texture && !material && outline <= 0 && shadow == 0;
  if (isShade) painter.BeginShade();
  if (!hollow) {
    const bool glows = glow.x > 0 && !texture && !material;
    Layer(*this, {rect.min + inset, rect.size - 2 * inset}, shown,
          {.texture = texture,
           .material = material.get(),
           .radius = radius - inset,
           .glow = glows ? std::optional(glow) : std::nullopt})
        .Paint(painter);
  }
  if (isShade) painter.EndShade(GetObject().Parent(), rect, shown);
  if (outline > 0) {
    // The image's own red, green and blue leave the outline alone, but the tint does not. The
    // tint's alpha is already in shown.a, and WithAlpha replaces the product's, so it fades the
    // outline once.
    Layer(*this, rect, (outlineColor * Tint()).WithAlpha(outlineColor.a * shown.a),
          {.radius = radius, .ringWidth = outline})
        .Paint(painter);
  }
}

}  // namespace Qel
