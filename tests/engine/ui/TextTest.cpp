/*
 * Checks the way from marked-up UTF-8 to placed characters, and from a font's glyphs to the atlas
 * on the screen. The layout tests call TextLayout directly through Lay and need no scene, while
 * those of the Text component and of the shown atlas load one and run frames. The last test covers
 * the record of changed rows by which a texture can be sent in part.
 */
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Font.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

class TextTest : public WorldTest {
 protected:
  static TextLayout Lay(std::string_view text, Vec2 room = {0, 0}, TextStyle style = {}) {
    return TextLayout::Of(text, style, {{0, 0}, room});
  }
};

TEST_F(TextTest, MarkupIsTakenOutAndAnythingElseIsShown) {
  // A closing tag without an opening one is still taken out, and a sprite counts as one character.
  // An unknown tag or colour stays as text. The six bad bytes after the a give three replacement
  // marks, the sequence cut off at the end one more.
  const std::pair<const char*, std::u32string> cases[] = {
      {"a<color=#f00>b</color></color>", U"ab"},
      {"<mspace=1em>ñЖλ</mspace><sprite=2>", U"ñЖλ\uFFFC"},
      {"<b>1<2<color=mauve>", U"<b>1<2<color=mauve>"},
      {"a\xff\xc0\xaf\xed\xa0\x80z\xe2\x82", U"a\uFFFD\uFFFD\uFFFDz\uFFFD"},
      {"fi熊", U"fi熊"},
  };
  for (const auto& [text, expected] : cases) {
    std::u32string shown;
    for (const TextCharacter& character : Lay(text).characters) {
      shown += character.codePoint;
      EXPECT_TRUE(character.isVisible) << text;
    }
    EXPECT_EQ(shown, expected) << text;
  }
  EXPECT_EQ(Lay("a<color=#f00>b").characters[1].color, (Color{1, 0, 0}));
  // Two characters of half an em each make one em, 28 in the default style, however narrow the i
  // is.
  EXPECT_FLOAT_EQ(Lay("<mspace=0.5em>iW").bounds.size.x, 28);
}

TEST_F(TextTest, EveryAlphabetHasGlyphsOfItsOwn) {
  // The font is taken to have no glyph for this character, so its uv is that of the missing glyph.
  // A font that had one would leave the loop proving nothing.
  const Rect missing = Lay("熊").characters[0].uv;
  for (const TextCharacter& character : Lay("ßœłğİЖёΩάΐ·–").characters) {
    EXPECT_NE(character.uv, missing) << int(character.codePoint);
  }
}

TEST_F(TextTest, WrapsBetweenWordsAndShrinksToFit) {
  const Vec2 word = Lay("honey").bounds.size;
  // Room for 1.8 words breaks the line at the space, which adds nothing to the width.
  EXPECT_EQ(Lay("honey honey", {word.x * 1.8f, 0}).bounds.size, Vec2(word.x, word.y * 2));
  EXPECT_EQ(Lay("honey\nhoney").bounds.size.y, word.y * 2);
  EXPECT_EQ(Lay("honey", {1, 0}).characters.size(), 5u);

  const TextLayout shrunk = Lay("honey", {word.x * 0.7f, 500}, {.minSize = 10});
  EXPECT_LT(shrunk.bounds.size.y, word.y) << "rather small than split";
  EXPECT_LE(shrunk.bounds.size.x, word.x * 0.7f);
  EXPECT_FALSE(shrunk.splitsWord);
  // Nothing fits in one unit, so the size stops at the minimum and the word is split after all.
  const TextLayout split = Lay("honey", {1, 1}, {.minSize = 10});
  EXPECT_EQ(split.size, 10);
  EXPECT_TRUE(split.splitsWord);
}

TEST_F(TextTest, MovedCharactersStayUntilTheNextLayout) {
  Load("[{name: T, Canvas: {}, children: [{name: A, UIRect: {}, Text: {text: Hi, fit: both}}]}]");
  Text& text = At<Text>("T/A");
  text.SetText("Hello");
  // No frame has run since SetText, so Characters() must already give the layout of Hello. The
  // exchange moves a corner of the e and keeps its proper place for the last check.
  const Vec3 corner = std::exchange(text.Characters()[1].corners[0], VEC_ONE);
  EXPECT_EQ(text.GetRect().Size(), text.TextBounds().size);
  Frames(2);
  EXPECT_EQ(text.Characters()[1].corners[0], VEC_ONE);
  text.ForceLayout();
  EXPECT_EQ(text.Characters()[1].corners[0], corner);
}

TEST_F(TextTest, GlyphsLaidOutBeforeTheAtlasIsDrawnFindTheirDistancesInIt) {
  // Before anything is drawn a glyph is only measured; its box must still frame what is stored.
  const Font::Glyph glyph = Font::Get().Shape(U"l")[0].glyph;
  const Bitmap& atlas = Font::Get().Atlas()->Pixels();
  constexpr float TEXELS = Font::ATLAS_SIZE;
  // Rows of the bitmap count from the top and v from the bottom, hence the flip. Both low and high
  // lie inside the glyph's box.
  const IVec2 low(glyph.uv.min.x * TEXELS, TEXELS - glyph.uv.Max().y * TEXELS);
  const IVec2 high = low + IVec2(glyph.uv.size * TEXELS) - 1;
  // The box has to be wider than the spread on both sides, or no stroke would be left in the
  // middle to sample.
  ASSERT_GT(high.x - low.x, 2 * Font::SPREAD_TEXELS);
  EXPECT_EQ(glyph.box.size * float{Font::EM_TEXELS}, Vec2(high - low + 1));

  // Far from the edge all round, and inside it at the middle of the stroke.
  float rim = 0;
  for (int x = low.x; x <= high.x; ++x)
    rim = std::max({rim, atlas.At(x, low.y).a, atlas.At(x, high.y).a});
  for (int y = low.y; y <= high.y; ++y)
    rim = std::max({rim, atlas.At(low.x, y).a, atlas.At(high.x, y).a});
  EXPECT_LT(rim, 0.1f);
  EXPECT_GT(atlas.At((low.x + high.x) / 2, (low.y + high.y) / 2).a, 0.5f);
}

TEST_F(TextTest, GlyphsStoredWhileTheAtlasIsShownLookAsIfItWereSentWhole) {
  const auto draw = [&](std::string_view text) {
    Load(fmt::format(R"([{{Canvas: {{}}, Image: {{color: "#000"}}, children: [
      {{UIRect: {{size: [900, 300]}}, Text: {{text: "{}", size: 90, color: "#fff"}}}}]}}])",
                     text));
    Frames();
    return Graphics::Capture(Window::Size());
  };
  draw("Honey");
  // Letters that no picture has shown yet are stored among those already sent, and only their
  // rows are sent again; sent whole, the atlas must show the same.
  const Bitmap sentInPart = draw("Жук Ωμέγα");
  // Changes no pixel, but marks the whole atlas as changed, so that the next frame sends all of
  // it.
  Font::Get().Atlas()->EditPixels();
  Frames();
  const Bitmap sentWhole = Graphics::Capture(Window::Size());
  EXPECT_TRUE(sentInPart.rgba == sentWhole.rgba);
  EXPECT_GT(std::ranges::count(sentWhole.rgba, uint8_t{255}), 10000);
}

TEST(TextureTest, TheRowsChangedSinceAVersionAreTheirsUntilAWholeChange) {
  const std::shared_ptr<Texture> texture = Texture::FromBitmap({{4, 100}, Bytes(1600)});
  const int start = texture->Version();
  texture->EditRows(10, 5);
  const int middle = texture->Version();
  texture->EditRows(40, 2);
  using Rows = std::optional<std::pair<int, int>>;
  // The pair is the first row and the one past the last. Rows 10 to 14 and 40 to 41 are joined
  // into one range, gap included.
  EXPECT_EQ(texture->RowsChangedSince(start), Rows({10, 42}));
  EXPECT_EQ(texture->RowsChangedSince(middle), Rows({40, 42}));
  EXPECT_EQ(texture->RowsChangedSince(texture->Version()), Rows({100, 0}));  // none
  // A version older than the record has no known rows, just as one from before a whole change has
  // none.
  EXPECT_EQ(texture->RowsChangedSince(start - 1), std::nullopt);
  texture->EditPixels();
  texture->EditRows(0, 1);
  EXPECT_EQ(texture->RowsChangedSince(middle), std::nullopt);
}

}  // namespace
}  // namespace Qel
