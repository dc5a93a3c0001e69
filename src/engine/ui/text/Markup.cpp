/*
 * Walks the text once, and at each step either applies a tag or decodes one code point. Tags leave
 * no character behind, except for a sprite; they change the current colour and width, which Add
 * then copies onto each character that follows. Run moves its result out at the end, so a Parser
 * serves for one text.
 */
#include "engine/ui/text/Markup.h"

#include <bit>

#include "engine/base/Strings.h"

namespace Qel {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;
constexpr char32_t EMBEDDED_OBJECT = 0xFFFC;
// Counts bytes, both brackets included. It also bounds the search for a closing bracket after each
// '<'.
constexpr size_t LONGEST_TAG = 24;

// Needs a text that is not empty, and takes at least one byte, so that Run comes to an end. The
// bytes E2 82 AC give 2, then 2 * 64 + 2 = 130, then 130 * 64 + 44 = 8364, which is U+20AC.
char32_t TakeCodePoint(std::string_view& text) {
  constexpr char32_t SMALLEST_OF_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  const int length = std::countl_one(lead);
  if (length == 0) return lead;
  // A single leading one marks a continuation byte without its lead, and more than four begin no
  // UTF-8 sequence.
  if (length == 1 || length > 4) return REPLACEMENT;

  char32_t value = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    // The byte that does not fit is left in the text, since it may begin the next character.
    if (text.empty() || (text.front() & 0xC0) != 0x80) return REPLACEMENT;
    value = value << 6 | (text.front() & 0x3F);
    text.remove_prefix(1);
  }
  const bool isSurrogate = value >= 0xD800 && value <= 0xDFFF;
  // Refuses values written with more bytes than they need: C0 80 would give 0, which is below
  // 0x80.
  return value < SMALLEST_OF_LENGTH[length] || value > 0x10FFFF || isSurrogate ? REPLACEMENT
                                                                               : value;
}

class Parser {
 public:
  std::vector<MarkedCharacter> Run(std::string_view text) {
    while (!text.empty()) {
      const size_t end = text.front() == '<' ? text.substr(0, LONGEST_TAG).find('>') : text.npos;
      if (end != text.npos && ApplyTag(text.substr(1, end - 1))) {
        text.remove_prefix(end + 1);
      } else {
        // After a tag that was refused, this takes just its '<', and the rest is read as ordinary
        // text.
        Add(TakeCodePoint(text));
      }
    }
    return std::move(_characters);
  }

 private:
  MarkedCharacter& Add(char32_t codePoint) {
    MarkedCharacter& added = _characters.emplace_back(codePoint);
    if (!_colors.empty()) added.color = _colors.back();
    added.fixedWidth = _fixedWidth;
    return added;
  }

  /// Says whether it was one.
  bool ApplyTag(std::string_view tag) {
    // Without '=' the value is the whole tag, but the branches that use it ask for a '=' first.
    const std::string_view value = tag.substr(tag.find('=') + 1);
    if (tag == "/color") {
      // Colours nest, so closing one brings back the one around it. A closing tag too many is
      // still swallowed.
      if (!_colors.empty()) _colors.pop_back();
    } else if (tag == "/mspace") {
      _fixedWidth.reset();
    } else if (tag.starts_with("color=") && Color::FromHex(value)) {
      _colors.push_back(*Color::FromHex(value));
    } else if (tag.starts_with("sprite=") && ParseInt(value)) {
      Add(EMBEDDED_OBJECT).sprite = ParseInt(value);
    } else if (tag.starts_with("mspace=") && value.ends_with("em")) {
      // Widths do not nest: a new one replaces the last, and the closing tag clears it.
      _fixedWidth = ParseFloat(value.substr(0, value.size() - 2));
    } else {
      return false;
    }
    return true;
  }

  std::vector<MarkedCharacter> _characters;
  std::vector<Color> _colors;
  std::optional<float> _fixedWidth;
};

}  // namespace

std::vector<MarkedCharacter> ParseMarkup(std::string_view text) { return Parser().Run(text); }

}  // namespace Qel
