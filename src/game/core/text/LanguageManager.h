// Every text that the player sees, by key, in the chosen language. English fills a table's gaps,
// and a key that no table has shows as itself. The tables are content/Languages/<name>.txt.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace Qel {

class Text;
struct LanguageData;

class LanguageManager {
 public:
  enum class Language {
    English,
    French,
    Spanish,
    Russian,
    Portuguese,
    Dutch,
    Italian,
    Polish,
    German,
    Greek,
    Indonesian,
    Turkish,
    Arabic,  // has no table yet
  };

  /// Loads the language of the preferences. The first request for a text does so too.
  static void Init();
  /// Also stores the choice. A language without a table gives English.
  static void SetLanguage(Language language);
  static Language GetCurrentLanguage();
  static bool IsRightToLeft() { return GetCurrentLanguage() == Language::Arabic; }

  /// The playable languages, in menu order.
  static std::span<const LanguageData> GetLanguageList();
  /// Null for a language that cannot be played.
  static const LanguageData* GetLanguageData(Language language);
  /// English when there is no such language, as for the next.
  static Language FindLanguageByName(std::string_view languageName);
  static Language GetSystemLanguage();

  static std::string GetText(std::string_view key);
  /// With the words between <h> and </h> highlighted.
  static std::string GetRichText(std::string_view key);
  /// Highlighted like the rich text, and with <a> and <b> turned into the name and glyph of the
  /// jump and attack buttons.
  static std::string GetTextWithInputs(std::string_view key, bool useGamepad);
  /// A key or button as the player reads it: by its text ("control_left_stick_up") when it has one,
  /// else, as most letters, by its own name.
  static std::string GetControlName(const std::string& name);
  static void SetTextLocalized(Text& textComponent, std::string_view key);

  /// Fills "{name}" with the text of `targetKey`. "{name.plural}" prefers the variant
  /// "<targetKey>.plural". An `extraReplaceText` wraps the text: "*" stands for it there.
  static void TryReplaceVariable(std::string& format, std::string_view variableName,
                                 std::string_view targetKey,
                                 std::string_view extraReplaceText = {});
};

struct LanguageData {
  LanguageManager::Language language;
  /// Of its table, of its flag ("Flags/flag_<name>") and in the preferences.
  std::string name;
  /// What it calls itself.
  std::string display;
  std::string code;
  /// The two letters by which a device reports it.
  std::string systemLanguage;
  float flagAspectRatio = 1.5f;
};

}  // namespace Qel
