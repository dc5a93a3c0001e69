// The window in which a language is chosen, and the buttons that show one by its flag and name.
#pragma once

#include "game/core/text/LanguageManager.h"
#include "game/core/ui/UIWindow.h"

namespace Qel {

class AspectFitter;
class Image;
class Text;

class LanguageSelectWindow : public UIWindow {
 public:
  static void Describe(Type<LanguageSelectWindow>& type);

  /// It opens on the current language, which the cancel input chooses again.
  void ShowWindow(bool show) override;
  void SelectLanguage(LanguageManager::Language language);

  /// Set by whoever opens the window.
  std::function<void()> onLanguageSelectedCallback;

 private:
  Ref<Object> buttonHolder;  // each child is named after its language
};

class LanguageButton : public QelBehaviour {
 public:
  static void Describe(Type<LanguageButton>& type);
  void OnEnable() override { UpdateButton(); }
  void OnStart() override;

  void UpdateButton();

 private:
  LanguageManager::Language language = LanguageManager::Language::English;
  bool useCurrentLanguage = false;
  Ref<Image> flag;
  Ref<Text> languageName;
  Ref<LanguageSelectWindow> selectionWindow;
  Ref<AspectFitter> aspectRatioFitter;
};

}  // namespace Qel
