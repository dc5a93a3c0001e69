// A coloured rectangle, with round corners, an outline or a picture if it likes.
#pragma once

#include <memory>

#include "engine/ui/Graphic.h"

namespace Qel {

class Texture;
struct Material;

/// The way in which a partly filled image grows. The radial ones begin at the top.
enum class FillMethod { Right, Left, Up, Down, Clockwise, CounterClockwise };

class Image : public Graphic {
 public:
  static void Describe(Type<Image>& type);

  void SetTexture(std::shared_ptr<Texture> picture) { texture = std::move(picture); }
  float FillAmount() const { return fill; }
  void SetFillAmount(float amount) { fill = Clamp01(amount); }

  void Paint(CanvasPainter& painter) override;

  std::shared_ptr<Texture> texture;  // none for plain colour
  Rect uvRect{{0, 0}, {1, 1}};
  Insets slice;  // the texture's edges that do not stretch, a pixel to a unit
  bool keepAspect = false;
  std::shared_ptr<Material> material;  // for an effect; it knows no round corners

  float radius = 0;
  float outline = 0;  // inward
  Color outlineColor = COLOR_BLACK;
  bool hollow = false;  // nothing but the outline
  float shadow = 0;     // how far below it falls
  Color shadowColor = COLOR_BLACK.WithAlpha(0.25f);
  /// It is a see-through colour over what its parent and the objects before it drew, which hide
  /// whatever lies beneath within it: as a tile's lock shades the tile.
  bool shadesParent = false;
  /// Above zero, the plain colour fades from its middle to nothing at the rim of the circle that
  /// fits in it: x is how far out, as a share of the radius, the fade bends, and y how strong it is
  /// there. A glow costs no picture.
  Vec2 glow{0};

  FillMethod fillMethod = FillMethod::Right;

  // These multiply the colour.
  Color topLeftColor, topRightColor, bottomLeftColor, bottomRightColor;

 private:
  float fill = 1;
};

}  // namespace Qel
