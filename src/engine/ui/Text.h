// Words in a rectangle. They are UTF-8, with the markup <color=#rrggbb>, <sprite=n> and
// <mspace=0.8em>. A character is a code point or a sprite; markup does not count.
#pragma once

#include <map>
#include <span>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/text/TextLayout.h"

namespace Qel {

class Texture;

/// Which sides of its rectangle a text sets to its own size.
enum class TextFit { None, Width, Height, Both };

/// In content [top, bottom]. It multiplies the colour of each character.
using TextGradient = std::array<Color, 2>;

class Text : public Graphic {
 public:
  static void Describe(Type<Text>& type);
  Text() { blocksPointer = false; }

  const std::string& GetText() const { return text; }
  void SetText(std::string words);
  float FontSize() const { return size; }
  void SetFontSize(float units);
  void SetAlignment(Vec2 fraction);
  void SetWrap(bool wraps);

  /// Lays it out afresh, now, which also undoes changes to the characters.
  void ForceLayout();
  /// Their corners may be moved, and are drawn so until the next layout.
  std::span<TextCharacter> Characters();
  int CharacterCount() { return static_cast<int>(Characters().size()); }
  /// What the lines cover, in the object's own space.
  Rect TextBounds();
  /// A word did not fit on a line and was broken in the middle.
  bool SplitsAWord();

  void Paint(CanvasPainter& painter) override;
  void OnEnable() override { RequestLayout(); }
  void OnResized() override;

  int maxVisibleCharacters = std::numeric_limits<int>::max();
  float outline = 0;  // outward, up to a sixth of the size
  Color outlineColor = COLOR_BLACK;
  float shadow = 0;  // how far below it falls
  Color shadowColor = COLOR_BLACK.WithAlpha(0.3f);
  std::optional<TextGradient> gradient;

 private:
  void LayOut() override;
  void Invalidate();
  void FitRect();
  /// The letters alone, in one colour and grown by `growth` units: an outline or a shadow.
  void PaintBacking(CanvasPainter& painter, Color backing, float growth, float drop);
  void PaintCharacters(CanvasPainter& painter);
  std::span<TextCharacter> ShownCharacters();
  const std::shared_ptr<Texture>& Sprite(int number);

  std::string text;
  float size = 28;
  float minSize = 0;  // above 0, it shrinks down to this to fit
  RectPoint align;
  bool wrap = true;
  float lineSpacing = 1;
  TextFit fit = TextFit::None;

  std::optional<TextLayout> _layout;
  std::map<int, std::shared_ptr<Texture>> _sprites;
};

}  // namespace Qel
