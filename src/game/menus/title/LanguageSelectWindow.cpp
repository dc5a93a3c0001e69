/*
 * Lets the player pick a language from flag buttons and reports the choice to whoever opened the
 * window. Each button names its own object after its language, and the window finds the current
 * language's button by that name, so the two must agree. A click hands the button's language to
 * the window, which stores it in the settings, runs the callback and then closes.
 */
#include "game/menus/title/LanguageSelectWindow.h"

#include "engine/content/Assets.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "game/core/settings/SettingsManager.h"

namespace Qel {

void LanguageSelectWindow::Describe(Type<LanguageSelectWindow>& type) {
  type.Extends<UIWindow>().Field("buttonHolder", &LanguageSelectWindow::buttonHolder, Required);
}

void LanguageSelectWindow::ShowWindow(bool show) {
  const LanguageData& current =
      *LanguageManager::GetLanguageData(LanguageManager::GetCurrentLanguage());
  // Nothing is looked up when hiding, and if no child bears the name both buttons stay as they
  // were.
  if (const Object* button = show ? buttonHolder->Find(current.name) : nullptr)
    defaultButton = cancelButton = button->Require<Button>();
  ShowWindowAnimated(show);
}

void LanguageSelectWindow::SelectLanguage(LanguageManager::Language language) {
  // The language is set before the callback runs, since the title menu's callback reads it again
  // for its texts.
  settings->SetLanguage(language);
  if (onLanguageSelectedCallback) onLanguageSelectedCallback();
  ShowWindowAnimated(false);
}

void LanguageButton::Describe(Type<LanguageButton>& type) {
  type.Field("language", &LanguageButton::language)
      .Field("useCurrentLanguage", &LanguageButton::useCurrentLanguage)
      .Field("flag", &LanguageButton::flag)
      .Field("languageName", &LanguageButton::languageName)
      .Field("selectionWindow", &LanguageButton::selectionWindow)
      .Field("aspectRatioFitter", &LanguageButton::aspectRatioFitter);
}

void LanguageButton::OnStart() {
  auto* button = Get<Button>();
  // The language is read at the click and not captured here, because UpdateButton may change it in
  // between.
  if (button && selectionWindow)
    button->onClick.Subscribe(this, [this] { selectionWindow->SelectLanguage(language); });
}

void LanguageButton::UpdateButton() {
  if (useCurrentLanguage) language = LanguageManager::GetCurrentLanguage();
  const LanguageData* data = LanguageManager::GetLanguageData(language);
  if (!data) return;
  GetObject().SetName(data->name);
  if (flag) flag->SetTexture(LoadAsset<Texture>("Flags/flag_" + data->name));
  if (languageName) languageName->SetText(data->display);
  if (aspectRatioFitter) aspectRatioFitter->SetRatio(data->flagAspectRatio);
}

}  // namespace Qel
