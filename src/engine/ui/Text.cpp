/*
 * Lays out a string when its characters are first needed and paints them as textured quads. The
 * cached layout is the shared state: setters and resizing drop it and request another, while
 * LayOut, called by the queue or by whoever reads the characters, fills it if it is empty.
 * Painting goes from back to front, shadow, outline, then letters and sprites, with a whole pass
 * for each, so one letter's backing does not cover its neighbour.
 */
#include "engine/ui/Text.h"

#include "engine/content/Assets.h"
#include "engine/render/Texture.h"
#include "engine/ui/draw/CanvasPainter.h"
#include "engine/ui/text/Font.h"

namespace Qel {
namespace {

constexpr std::string_view SPRITE_KEY = "ui/glyphs/{}";
/// Every letter is grown by this much of the atlas's range: the typeface alone is rather thin.
constexpr float WEIGHT = 0.03f;

// Corners run from the lower left by way of the upper left. The drop moves the places but not the
// uvs, and corners moved by a caller carry their shadow along.
std::array<CanvasPainter::Corner, 4> QuadOf(const TextCharacter& character, Color top, Color bottom,
                                            float drop = 0) {
  const Vec2 low = character.uv.min, high = character.uv.Max();
  const auto at = [&](int corner) { return character.corners[corner] - VEC_UP * drop; };
  return {{{at(0), low, bottom},
           {at(1), {low.x, high.y}, top},
           {at(2), high, top},
           {at(3), {high.x, low.y}, bottom}}};
}

}  // namespace

void Text::Describe(Type<Text>& type) {
  type.Extends<Graphic>()
      .Field("text", &Text::text)
      .Field("size", &Text::size)
      .Field("minSize", &Text::minSize)
      .Field("align", &Text::align)
      .Field("wrap", &Text::wrap)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("fit", &Text::fit)
      .Field("outline", &Text::outline)
      .Field("outlineColor", &Text::outlineColor)
      .Field("shadow", &Text::shadow)
      .Field("shadowColor", &Text::shadowColor)
      .Field("gradient", &Text::gradient)
      .Operation("SetText", &Text::SetText);
}

void Text::SetText(std::string words) {
  // The same words keep the layout, and with it changes made to the characters.
  if (words == text) return;
  text = std::move(words);
  Invalidate();
}

void Text::SetFontSize(float units) {
  if (std::exchange(size, units) != units) Invalidate();
}

void Text::SetWrap(bool wraps) {
  if (std::exchange(wrap, wraps) != wraps) Invalidate();
}

void Text::SetAlignment(Vec2 fraction) {
  if (std::exchange(align.fraction, fraction) != fraction) Invalidate();
}

void Text::OnResized() { Invalidate(); }

// The request is ignored while inactive, but the reset still makes the next reader lay out afresh.
void Text::Invalidate() {
  _layout.reset();
  RequestLayout();
}

void Text::ForceLayout() {
  _layout.reset();
  LayOut();
}

void Text::LayOut() {
  // A reader may have laid it out before the queue came round; doing it again would undo corners
  // moved since.
  if (_layout) return;
  // This must come first: the layout is made in the rectangle it sets, and OnResized drops a
  // layout that exists.
  if (fit != TextFit::None) FitRect();
  const TextStyle style{size, minSize, align.fraction, wrap, lineSpacing};
  _layout = TextLayout::Of(text, style, GetRect().LocalRect());
}

void Text::FitRect() {
  Vec2 extent = GetRect().Size();
  // Measured at full size, with no shrinking, and wrapped only where the width is given. In 200 by
  // 50, unwrapped words of 400 by 30 make it 400 by 50 for Width and 400 by 30 for Both.
  const TextStyle style{size, 0, align.fraction, wrap && fit == TextFit::Height, lineSpacing};
  const Vec2 needed = TextLayout::Of(text, style, {{0, 0}, extent}).bounds.size;
  if (fit != TextFit::Height) extent.x = needed.x;
  if (fit != TextFit::Width) extent.y = needed.y;
  GetRect().SetSize(extent);
}

std::span<TextCharacter> Text::Characters() {
  LayOut();
  return _layout->characters;
}

Rect Text::TextBounds() {
  LayOut();
  return _layout->bounds;
}

bool Text::SplitsAWord() {
  LayOut();
  return _layout->splitsWord;
}

std::span<TextCharacter> Text::ShownCharacters() {
  // A negative limit shows nothing, and one beyond the count shows the whole text.
  return Characters().first(Clamp(maxVisibleCharacters, 0, CharacterCount()));
}

void Text::Paint(CanvasPainter& painter) {
  if (ShownColor().a <= 0) return;
  if (shadow != 0) PaintBacking(painter, shadowColor, outline, shadow);
  if (outline > 0) PaintBacking(painter, outlineColor, outline, 0);
  PaintCharacters(painter);
}

void Text::PaintBacking(CanvasPainter& painter, Color backing, float growth, float drop) {
  constexpr float MAX_GROWTH = 0.42f;  // at a half, the whole quad would fill
  backing.a *= ShownColor().a;
  for (const TextCharacter& character : ShownCharacters()) {
    if (!character.isVisible || character.sprite) continue;
    // Growth is in units and the glyph wants a share of the range, taken at the size the layout
    // settled on. A tenth of the range gives 0.13; a half would give 0.53 and is held at 0.42.
    const float range = 2 * Font::SPREAD * _layout->size;
    painter.AddQuad(QuadOf(character, backing, backing, drop),
                    {.glyphGrowth = std::min(WEIGHT + growth / range, MAX_GROWTH)});
  }
}

void Text::PaintCharacters(CanvasPainter& painter) {
  const Color plain = ShownColor();
  const Color fade = COLOR_WHITE.WithAlpha(plain.a);
  const auto [top, bottom] = gradient.value_or(TextGradient{});
  for (const TextCharacter& character : ShownCharacters()) {
    if (!character.isVisible) continue;
    if (!character.sprite) {
      // A character with its own colour takes just the alpha from the graphic, as sprites do, so
      // tint does not recolour it.
      const Color ink = character.color ? *character.color * fade : plain;
      painter.AddQuad(QuadOf(character, ink * top, ink * bottom), {.glyphGrowth = WEIGHT});
    } else if (const auto& picture = Sprite(*character.sprite)) {
      painter.AddQuad(QuadOf(character, fade, fade), {.texture = picture});
    }
  }
}

const std::shared_ptr<Texture>& Text::Sprite(int number) {
  // A missing picture is kept as null too, so a number is looked up once. The returned reference
  // holds because a map does not move its entries.
  const auto [known, isNew] = _sprites.try_emplace(number);
  if (isNew) {
    const std::string key = fmt::format(SPRITE_KEY, number);
    if (HasAsset<Texture>(key)) known->second = Texture::Load(key);
  }
  return known->second;
}

}  // namespace Qel
