/*
 * Puts the words for a key on a label. UpdateText asks the virtual Translate for them, so a
 * subclass only decides how its text is put together. This happens on enabling and after the
 * Update calls; a field set directly, or a new language, shows at the next of these.
 */
#include "game/core/text/TranslateUI.h"

#include "engine/base/Strings.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/core/text/LanguageManager.h"

namespace Qel {

void TranslateUI::Describe(Type<TranslateUI>& type) {
  type.Field("key", &TranslateUI::key)
      .Field("textComponent", &TranslateUI::textComponent)
      .Field("useRichText", &TranslateUI::useRichText)
      .Operation("UpdateKey", &TranslateUI::UpdateKey);
}

void TranslateUI::UpdateText() {
  if (!textComponent) textComponent = Get<Text>();
  // An object without a Text is passed over, and the search is made again on the next call.
  if (textComponent) textComponent->SetText(Translate());
}

void TranslateUI::UpdateKey(const std::string& newKey) {
  key = newKey;
  UpdateText();
}

std::string TranslateUI::Translate() const {
  return useRichText ? LanguageManager::GetRichText(key) : LanguageManager::GetText(key);
}

void TranslateUIConcat::Describe(Type<TranslateUIConcat>& type) {
  type.Extends<TranslateUI>().Field("otherKey", &TranslateUIConcat::otherKey);
}

std::string TranslateUIConcat::Translate() const {
  // Joins the plain texts, so useRichText has no effect here.
  return LanguageManager::GetText(key) + " " + LanguageManager::GetText(otherKey);
}

void TranslateUIConst::Describe(Type<TranslateUIConst>& type) {
  type.Extends<TranslateUI>()
      .Field("variable", &TranslateUIConst::variable)
      .Field("constText", &TranslateUIConst::constText);
}

void TranslateUIConst::UpdateConstText(const std::string& newText) {
  constText = newText;
  UpdateText();
}

std::string TranslateUIConst::Translate() const {
  // With "number" and "3", "Lives: {number}" becomes "Lives: 3". Highlighting comes first, so <h>
  // marks within constText are not turned into colour.
  return ReplaceAll(TranslateUI::Translate(), "{" + variable + "}", constText);
}

void TranslateUIExtra::Describe(Type<TranslateUIExtra>& type) {
  type.Extends<TranslateUI>()
      .Field("variable", &TranslateUIExtra::variable)
      .Field("extraKey", &TranslateUIExtra::extraKey);
}

void TranslateUIExtra::UpdateExtraKey(const std::string& newExtraKey) {
  extraKey = newExtraKey;
  UpdateText();
}

std::string TranslateUIExtra::Translate() const {
  std::string text = TranslateUI::Translate();
  // Unlike the constant text, this also fills a form with a suffix, such as "{number.plural}".
  LanguageManager::TryReplaceVariable(text, variable, extraKey);
  return text;
}

}  // namespace Qel
