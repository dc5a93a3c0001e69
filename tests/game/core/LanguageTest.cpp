/*
 * Checks how language tables are read, how markers and placeholders in their texts are filled, and
 * how texts bound to a key follow the language. The fixture provides a small English table full of
 * odd lines and a French one with a single word, so most French lookups fall back to English.
 */
#include "engine/platform/Storage.h"
#include "engine/ui/Text.h"
#include "game/core/text/LanguageManager.h"
#include "game/core/text/TranslateUI.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

class Languages : public GameTest {
 protected:
  Languages() {
    Provide(
        "Languages/english.txt",
        "cat\tcat\ncat\tsecond\ndog\ttwo\\nlines\r\nab\tshort\nnil\t\naction_jump\tJump\n"
        "tip\t<h>Press</h> <a>\nown\t{number}, {numbers} and {number}\nfox\tfox\nfox.many\tfoxes");
    Provide("Languages/french.txt", "cat\tchat\n");
  }
};

TEST_F(Languages, TablesAreReadLineByLineAndEnglishFillsTheGaps) {
  Preferences::SetText("lang", "nonsense");
  // The first of two `cat` lines wins; `ab`, the empty `nil` and an unknown key come back as the
  // key itself.
  const std::pair<const char*, const char*> texts[] = {
      {"cat", "cat"}, {"dog", "two\nlines"}, {"ab", "ab"}, {"nil", "nil"}, {"unknown", "unknown"}};
  for (const auto& [key, text] : texts) EXPECT_EQ(LanguageManager::GetText(key), text);

  LanguageManager::SetLanguage(LanguageManager::Language::French);
  EXPECT_EQ(LanguageManager::GetText("cat"), "chat");
  EXPECT_EQ(LanguageManager::GetText("dog"), "two\nlines");
  EXPECT_EQ(Preferences::GetText("lang"), "french");
}

TEST_F(Languages, MarkersAndPlaceholdersAreFilled) {
  EXPECT_EQ(LanguageManager::GetRichText("tip"), "<color=#00FFC8>Press</color> <a>");
  EXPECT_EQ(LanguageManager::GetTextWithInputs("tip", true),
            "<color=#00FFC8>Press</color> <sprite=2>");

  const auto fill = [](std::string text, const char* name, const char* wrapper = "") {
    LanguageManager::TryReplaceVariable(text, name, "fox", wrapper);
    return text;
  };
  // One call fills one placeholder, here the plural from `fox.many`, and `{pets}` is no match for
  // `pet`.
  EXPECT_EQ(fill("{pets} {pet.many} {pet}", "pet"), "{pets} foxes {pet}");
  // The table has no `fox.few`, so the plain word is used, put where the wrapper has its star.
  EXPECT_EQ(fill("{pet.few}", "pet", "[*]"), "[fox]");
  EXPECT_EQ(fill("{it.many}", "it"), "fox");
  EXPECT_EQ(fill("{pet", "pet"), "{pet");
}

TEST_F(Languages, BoundTextsCatchUpWhenEnabled) {
  Load(R"(
- {name: Extra, Text: {}, TranslateUIExtra: {key: own, extraKey: cat}}
- {name: Const, Text: {}, TranslateUIConst: {key: own, constText: "3"}}
- {name: Concat, active: false, Text: {}, TranslateUIConcat: {key: cat, otherKey: fox}})");
  EXPECT_EQ(At<Text>("Extra").GetText(), "cat, {numbers} and cat");
  EXPECT_EQ(At<Text>("Const").GetText(), "3, {numbers} and 3");
  LanguageManager::SetLanguage(LanguageManager::Language::French);
  // Asleep during the change of language, the text is filled on waking: `chat` is French, `fox`
  // the English fallback.
  At("Concat").SetActive(true);
  EXPECT_EQ(At<Text>("Concat").GetText(), "chat fox");
}

}  // namespace
}  // namespace Qel
