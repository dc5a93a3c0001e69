/*
 * Parses and shapes a text once, in ems, then breaks it into lines and places its characters.
 * Since ems do not depend on the size, shrinking a text to its area repeats only the breaking,
 * with a wider limit each time. Lines hold ranges of indices into the characters, and sizes in the
 * area's units come in when Of calls Place.
 */
#include "engine/ui/text/TextLayout.h"

#include "engine/base/Lists.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/Markup.h"

namespace Qel {
namespace {

// In ems.
constexpr float LINE_HEIGHT = 1.25f;
constexpr float BASELINE_DEPTH = 0.97f;  // puts mixed case in the middle of its line
// The advance leaves 0.05 free on both sides of the picture: 0.05 + 1.25 + 0.05 = 1.35.
constexpr Font::Shaped SPRITE{{{{0.05f, -0.28f}, {1.25f, 1.25f}}, {{0, 0}, {1, 1}}}, 1.35f};
constexpr float TOLERANCE = 0.01f;

constexpr float SHRINK_STEP = 0.95f;

struct Line {
  int first, end;
  float width;  // without the spaces at its end
  bool splitsWord = false;
};

// Control characters count as blank as well. A no-break space lies above U+0020, so no line is
// broken at it.
bool IsBlank(char32_t codePoint) { return codePoint <= U' '; }

/// The shaped characters of a text, which can be broken into lines of any width.
class Paragraphs {
 public:
  explicit Paragraphs(std::string_view text) : _marked(ParseMarkup(text)) {
    std::u32string codePoints;
    for (const MarkedCharacter& character : _marked) {
      // Adds one code point for each marked character, so that _marked and _shaped share their
      // indices. Control characters are shaped as spaces; LineFrom still finds the real line break
      // in _marked.
      codePoints += std::max(character.codePoint, U' ');
    }
    _shaped = Font::Get().Shape(codePoints);
    for (int i = 0; i < Count(_marked); ++i) {
      if (_marked[i].sprite) _shaped[i] = SPRITE;
      if (const auto width = _marked[i].fixedWidth) {
        // Centres the glyph in its fixed width: an advance of 0.6 in a width of 1 moves it by 0.2.
        // A sprite has been put in by now, so it is centred too.
        _shaped[i].glyph.box.min.x += (*width - _shaped[i].advance) / 2;
        _shaped[i].advance = *width;
      }
    }
  }

  // LineFrom takes at least one character, so this ends. An empty text has no lines, and a line
  // break at the very end adds no empty one.
  std::vector<Line> Break(float maxWidth) const {
    std::vector<Line> lines;
    for (int first = 0; first < Count(_marked); first = lines.back().end) {
      lines.push_back(LineFrom(first, maxWidth));
    }
    return lines;
  }

  void Place(const Line& line, Vec2 pen, float size, std::vector<TextCharacter>& placed) const {
    for (int i = line.first; i < line.end; ++i) {
      const auto& [box, uv] = _shaped[i].glyph;
      const Vec2 low = pen + box.min * size, high = pen + box.Max() * size;
      // Blanks are placed too, though not visible, so the result has one entry for each marked
      // character.
      placed.push_back({_marked[i].codePoint,
                        box.size.x > 0,
                        {{{low, 0}, {low.x, high.y, 0}, {high, 0}, {high.x, low.y, 0}}},
                        uv,
                        _marked[i].color,
                        _marked[i].sprite});
      pen.x += _shaped[i].advance * size;
    }
  }

 private:
  // Goes on until a visible character passes the limit, then returns to the last place for a
  // break, or splits the word if there was none. With a limit of 5 and advances of 1, "aaa bbb"
  // overflows at its sixth character, and the line ends after the space with a width of 3.
  Line LineFrom(int first, float maxWidth) const {
    Line line{first, first, 0};
    std::optional<Line> lastBreak;
    float pen = 0;
    while (line.end < Count(_marked)) {
      const char32_t codePoint = _marked[line.end].codePoint;
      pen += _shaped[line.end].advance;
      if (!IsBlank(codePoint)) {
        // Blanks are not tested, so they may hang over the edge. A first character that is too
        // wide is taken all the same.
        if (pen > maxWidth + TOLERANCE && line.end > first) {
          return lastBreak.value_or(Line{first, line.end, line.width, true});
        }
        line.width = pen;
      }
      ++line.end;
      if (codePoint == U'\n') break;
      // Noted after the step forward, so the blank or hyphen stays on the upper line.
      if (IsBlank(codePoint) || codePoint == U'-') lastBreak = line;
    }
    return line;
  }

  std::vector<MarkedCharacter> _marked;
  std::vector<Font::Shaped> _shaped;
};

Vec2 Extent(const std::vector<Line>& lines, const TextStyle& style) {
  if (lines.empty()) return {0, 0};
  const float gaps = static_cast<float>(lines.size() - 1);
  // The spacing scales the steps between lines but not the first line: three lines at 0.8 are 1.25
  // * (1 + 2 * 0.8) = 3.25 ems high.
  return {std::ranges::max(lines, {}, &Line::width).width,
          LINE_HEIGHT * (1 + gaps * style.lineSpacing)};
}

// A split word counts as not fitting even when the lines have room, so that the text shrinks
// further to keep it whole.
bool Fits(const std::vector<Line>& lines, const TextStyle& style, Vec2 room) {
  const Vec2 excess = Extent(lines, style) - room;
  return (room.x <= 0 || excess.x <= TOLERANCE) && (room.y <= 0 || excess.y <= TOLERANCE) &&
         std::ranges::none_of(lines, &Line::splitsWord);
}

}  // namespace

TextLayout TextLayout::Of(std::string_view text, const TextStyle& style, const Rect& area) {
  TextLayout layout{.size = style.size};
  if (style.size <= 0) return layout;

  const Paragraphs paragraphs(text);
  const auto breakLines = [&] {
    return paragraphs.Break(style.wrap && area.size.x > 0 ? area.size.x / layout.size : INFINITE);
  };
  std::vector<Line> lines = breakLines();
  while (style.minSize > 0 && layout.size > style.minSize &&
         !Fits(lines, style, area.size / layout.size)) {
    // The sizes go 28, 26.6, 25.27 and so on, and the last step lands exactly on minSize. That
    // size is kept even if the text still does not fit.
    layout.size = std::max(style.minSize, layout.size * SHRINK_STEP);
    lines = breakLines();
  }

  layout.splitsWord = std::ranges::any_of(lines, &Line::splitsWord);
  const Vec2 extent = Extent(lines, style) * layout.size;
  layout.bounds = {area.min + (area.size - extent) * style.align, extent};
  float baseline = layout.bounds.Max().y - BASELINE_DEPTH * layout.size;
  for (const Line& line : lines) {
    // Each line is aligned by its own width, while the bounds above follow the widest one.
    const float left = area.min.x + (area.size.x - line.width * layout.size) * style.align.x;
    paragraphs.Place(line, {left, baseline}, layout.size, layout.characters);
    baseline -= LINE_HEIGHT * style.lineSpacing * layout.size;
  }
  return layout;
}

}  // namespace Qel
