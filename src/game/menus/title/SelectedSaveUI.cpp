/*
 * Shows the current save as a card, with its progress if it holds a game or a speed-run toggle if
 * it is empty. The card has no slot of its own: it reads the save manager's current one each time
 * it is shown or hidden, so the caller must choose the slot first. The background's fade decides
 * when the whole object is switched off after hiding.
 */
#include "game/menus/title/SelectedSaveUI.h"

#include <fmt/core.h>

#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/world/Type.h"
#include "game/core/progression/LevelsDataManager.h"
#include "game/core/save/SaveManager.h"
#include "game/core/text/LanguageManager.h"
#include "game/core/text/TranslateUI.h"
#include "game/core/ui/UIWindow.h"
#include "game/menus/windows/LevelProgressionUI.h"

namespace Qel {
namespace {

constexpr Color BACKGROUND_COLOR{0, 0, 0, 0.6f};
constexpr float FADE_TIME = 0.25f;

}  // namespace

void SelectedSaveUI::Describe(Type<SelectedSaveUI>& type) {
  type.Field("mainWindow", &SelectedSaveUI::mainWindow, Required)
      .Field("deleteWindow", &SelectedSaveUI::deleteWindow, Required)
      .Field("background", &SelectedSaveUI::background, Required)
      .Field("loadText", &SelectedSaveUI::loadText, Required)
      .Field("speedrunToggle", &SelectedSaveUI::speedrunToggle, Required)
      .Field("deleteButton", &SelectedSaveUI::deleteButton, Required)
      .Field("saveInfoGroup", &SelectedSaveUI::saveInfoGroup, Required)
      .Field("saveNameText", &SelectedSaveUI::saveNameText, Required)
      .Field("progressionUI", &SelectedSaveUI::progressionUI, Required)
      .Field("stickersFoundText", &SelectedSaveUI::stickersFoundText, Required)
      .Field("emptyText", &SelectedSaveUI::emptyText, Required)
      .Operation("ShowDeleteWindow", &SelectedSaveUI::ShowDeleteWindow);
}

void SelectedSaveUI::ShowUI(bool show) {
  // Needed for hiding as well as showing, as FadeBackground switches the object off only when its
  // fade is over.
  GetObject().SetActive(true);
  deleteWindow->ShowWindow(false);
  mainWindow->ShowWindowAnimated(show);
  FadeBackground(show);
  // After a delete the card is hidden through here too, and then already shows the slot as empty
  // while it fades.
  ShowCurrentSave();
}

// Only swaps the two windows over the same background; the delete itself is done by the menu
// controller.
void SelectedSaveUI::ShowDeleteWindow(bool show) {
  mainWindow->ShowWindowAnimated(!show);
  deleteWindow->ShowWindowAnimated(show);
}

bool SelectedSaveUI::IsSpeedrunChosen() const { return speedrunToggle->IsOn(); }

void SelectedSaveUI::FadeBackground(bool show) {
  // A fade-out that ran on would take the card away again.
  Tweens::Kill(*background);
  // The start is set outright, so the alpha runs the full way, 0 to 0.6 or 0.6 to 0, even if an
  // earlier fade was cut short.
  background->color = show ? BACKGROUND_COLOR.WithAlpha(0) : BACKGROUND_COLOR;
  const Tween fade = Tweens::Fade(*background, show ? BACKGROUND_COLOR.a : 0, FADE_TIME);
  if (!show) fade.OnComplete(this, [this] { GetObject().SetActive(false); });
}

void SelectedSaveUI::ShowCurrentSave() {
  const SaveGame& save = SaveManager::GetCurrentSave();
  const bool isEmpty = save.IsSaveEmpty();
  // Slots count from 0 and are shown as letters: slot 0 is A and slot 2 is C.
  const auto letter = static_cast<char>('A' + SaveManager::GetCurrentSaveID());
  saveNameText->SetText(LanguageManager::GetText("ui_save") + " " + letter);
  loadText->UpdateKey(isEmpty ? "ui_start" : "ui_load");
  emptyText->SetActive(isEmpty);
  speedrunToggle->GetObject().SetActive(isEmpty);
  saveInfoGroup->SetActive(!isEmpty);
  deleteButton->SetActive(!isEmpty);
  // The progress and the stickers are left as they were for an empty slot.
  if (isEmpty) return;

  progressionUI->UpdateProgressDisplay(LevelsDataManager::TryGetLevelData("hub"));
  stickersFoundText->SetText(fmt::format("{}/{} {}", save.GetTotalStickerCount(),
                                         SaveGame::STICKERS_COUNT,
                                         LanguageManager::GetText("ui_stickers_found")));
}

}  // namespace Qel
