/*
 * Keeps one dictionary of texts for the whole program and answers every lookup from it.
 * SetLanguage rebuilds it, while Init does so once from the stored preference, and each lookup
 * calls Init first, so callers need no setup. Highlights, button prompts and placeholders are
 * worked into copies, so the dictionary keeps the texts with their marks. Labels already filled
 * are not told of a change of language and have to ask again.
 */
#include "game/core/text/LanguageManager.h"

#include <unordered_map>

#include "engine/base/Strings.h"
#include "engine/content/Content.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/Storage.h"
#include "engine/ui/Text.h"
#include "game/core/save/SaveManager.h"
#include "game/player/input/QELInput.h"

namespace Qel {
namespace {

using Language = LanguageManager::Language;

constexpr const char* PREFERENCE = "lang";
constexpr std::string_view HIGHLIGHT = "<color=#00FFC8>";
// Also the least length of a placeholder's name before its suffix can pick a variant.
constexpr size_t SHORTEST_KEY = 3;

std::unordered_map<std::string, std::string> languageDictionary;
Language currentLanguage = Language::English;
bool isInit = false;

/// Adds the entries that the dictionary lacks: a key, a tab and a text on each line.
void ReadCSV(const std::string& name) {
  // A table that cannot be read counts as empty, which leaves all its keys to the English one.
  const std::string table = Content::Text("Languages/" + name + ".txt").value_or("");
  for (const std::string& line : Split(table, '\n')) {
    const size_t tab = line.find('\t');
    // A line that ends right at its tab is skipped too, which leaves its key free for the English
    // text.
    if (tab == std::string::npos || tab < SHORTEST_KEY || tab + 1 == line.size()) continue;
    // A real line break would end the entry, so the table writes one as a backslash and an n.
    std::string text = ReplaceAll(line.substr(tab + 1), "\\n", "\n");
    while (text.ends_with('\r')) text.pop_back();
    // The first text for a key stays. SetLanguage therefore has to read the chosen language before
    // English, and of two equal keys in one table the upper one counts.
    languageDictionary.try_emplace(line.substr(0, tab), std::move(text));
  }
}

// The pointer to a member lets one search serve both the stored names and the device's codes.
Language FindLanguage(std::string LanguageData::*field, std::string_view value) {
  for (const LanguageData& data : LanguageManager::GetLanguageList()) {
    if (data.*field == value) return data.language;
  }
  return Language::English;
}

/// Colours what stands between <h> and </h>, as dialogue and tips both show it.
std::string Highlight(const std::string& text) {
  return ReplaceAll(ReplaceAll(text, "<h>", HIGHLIGHT), "</h>", "</color>");
}

/// What stands between the braces of the first "{name}" or "{name.suffix}".
std::optional<std::string> FindPlaceholder(std::string_view format, std::string_view name) {
  const std::string opening = fmt::format("{{{}", name);
  // Goes on past longer names that begin alike. For "count" in "{counter} {count.plural}" the
  // first match is followed by "e" and is passed over, and the second returns "count.plural".
  for (size_t at = format.find(opening); at != format.npos; at = format.find(opening, at + 1)) {
    const size_t afterName = at + opening.size();
    const size_t end = format.find('}', afterName);
    if (end == format.npos) break;
    if (end == afterName || format[afterName] == '.') {
      return std::string(format.substr(at + 1, end - at - 1));
    }
  }
  return std::nullopt;
}

}  // namespace

void LanguageManager::Init() {
  if (isInit) return;
  SaveManager::InitSave();
  // A stored name that no language has gives English, and SetLanguage then stores that in its
  // place.
  SetLanguage(FindLanguageByName(Preferences::GetText(PREFERENCE)));
  isInit = true;
}

void LanguageManager::SetLanguage(Language language) {
  // From here on both lookups of language data are sure to find an entry, as long as English stays
  // in the list.
  if (!GetLanguageData(language)) language = Language::English;
  const std::string& name = GetLanguageData(language)->name;
  languageDictionary.clear();
  ReadCSV(name);
  if (language != Language::English) ReadCSV(GetLanguageData(Language::English)->name);
  Preferences::SetText(PREFERENCE, name);
  currentLanguage = language;
}

Language LanguageManager::GetCurrentLanguage() { return currentLanguage; }

std::span<const LanguageData> LanguageManager::GetLanguageList() {
  // Built once and never changed, so the spans and pointers handed out stay valid until the
  // program ends.
  static const LanguageData languageList[] = {
      {Language::English, "english", "English", "en-US", "en", 2},
      {Language::French, "french", "Français", "fr", "fr"},
      {Language::Spanish, "spanish", "Español", "es", "es"},
      {Language::Russian, "russian", "Русский", "ru", "ru"},
      {Language::Portuguese, "portuguese", "Português", "pt", "pt"},
      {Language::Dutch, "dutch", "Nederlands", "nl", "nl"},
      {Language::Italian, "italian", "Italiano", "it", "it"},
      {Language::Polish, "polish", "Polski", "pl", "pl", 1.6f},
      {Language::German, "german", "Deutsch", "de", "de", 1.667f},
      {Language::Greek, "greek", "Ελληνικά", "gr", "el"},
      {Language::Indonesian, "indonesian", "Indonesia", "id", "id"},
      {Language::Turkish, "turkish", "Türkçe", "tr", "tr"},
  };
  return languageList;
}

const LanguageData* LanguageManager::GetLanguageData(Language language) {
  for (const LanguageData& data : GetLanguageList()) {
    if (data.language == language) return &data;
  }
  return nullptr;
}

Language LanguageManager::FindLanguageByName(std::string_view languageName) {
  return FindLanguage(&LanguageData::name, languageName);
}

Language LanguageManager::GetSystemLanguage() {
  return FindLanguage(&LanguageData::systemLanguage, Desktop::LanguageCode());
}

std::string LanguageManager::GetText(std::string_view key) {
  Init();
  // The result is a copy, so it outlives the clearing of the dictionary by SetLanguage.
  const auto found = languageDictionary.find(std::string(key));
  return found == languageDictionary.end() ? std::string(key) : found->second;
}

std::string LanguageManager::GetRichText(std::string_view key) { return Highlight(GetText(key)); }

// Here <b> stands for the attack button, while GetRichText leaves that mark as it is.
std::string LanguageManager::GetTextWithInputs(std::string_view key, bool useGamepad) {
  const std::string text =
      ReplaceAll(Highlight(GetText(key)), "<a>", QELInput::GetInputPrompt("Jump", useGamepad));
  return ReplaceAll(text, "<b>", QELInput::GetInputPrompt("Attack", useGamepad));
}

std::string LanguageManager::GetControlName(const std::string& name) {
  const std::string key = "control_" + ReplaceAll(ToLower(name), " ", "_");
  const std::string text = GetText(key);
  // GetText hands back the key itself when there is no text, and that is how a missing one is
  // told.
  return text == key ? name : text;
}

void LanguageManager::SetTextLocalized(Text& textComponent, std::string_view key) {
  textComponent.SetText(GetText(key));
}

void LanguageManager::TryReplaceVariable(std::string& format, std::string_view variableName,
                                         std::string_view targetKey,
                                         std::string_view extraReplaceText) {
  const std::optional<std::string> inner = FindPlaceholder(format, variableName);
  if (!inner) return;

  // Needed before the dictionary is asked directly below, ahead of the call to GetText.
  Init();
  std::string key(targetKey);
  if (const size_t dot = inner->find('.'); dot != std::string::npos && dot >= SHORTEST_KEY) {
    // With "{item.plural}" and the target "apple" this gives "apple.plural"; if no table has it,
    // the text of "apple" is used.
    const std::string variant = key + inner->substr(dot);
    if (languageDictionary.contains(variant)) key = variant;
  }
  std::string text = GetText(key);
  // "(*)" turns "Apple" into "(Apple)"; an extra text without a star changes nothing.
  if (Contains(extraReplaceText, "*")) text = ReplaceAll(extraReplaceText, "*", text);
  // Fills every copy of this one form. In "{item} {item.plural}" the first call fills "{item}" and
  // it takes a second call to fill the other.
  format = ReplaceAll(format, "{" + *inner + "}", text);
}

}  // namespace Qel
