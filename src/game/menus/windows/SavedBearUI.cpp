/*
 * Shows the result of freeing a bear and leads the player on from there. OnBearSaved fills the
 * window and remembers the cage, which ResumeGame tells once the level runs again. ShowHubWindow
 * opens the optional hub window, or goes straight to the hub when no coins are held.
 */
#include "game/menus/windows/SavedBearUI.h"

#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/core/progression/BearsData.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/text/LanguageManager.h"
#include "game/menus/results/TimeResultsUI.h"
#include "game/world/cages/BearCage.h"

namespace Qel {

void SavedBearUI::Describe(Type<SavedBearUI>& type) {
  type.Extends<UIWindow>()
      .Field("titleLabel", &SavedBearUI::titleLabel, Required)
      .Field("hubWindow", &SavedBearUI::hubWindow)
      .Field("restartButton", &SavedBearUI::restartButton)
      .Field("timeResultsUI", &SavedBearUI::timeResultsUI, Required)
      .Operation("ResumeGame", &SavedBearUI::ResumeGame)
      .Operation("ShowHubWindow", &SavedBearUI::ShowHubWindow);
}

void SavedBearUI::OnBearSaved(BearCage* openedCage, bool isHive) {
  ShowWindow(true);
  // The hub window may still be open from the last time.
  if (hubWindow) hubWindow->ShowWindow(false);
  if (restartButton) restartButton->SetActive(GameManager::fastRestart);
  _lastOpenedCage = openedCage;

  // Without a cage the bear is the hive's or, elsewhere, the one with id 0.
  const int cagelessId = isHive ? BearsData::HIVE_BEAR_ID : 0;
  const NPCBearData& bear = BearsData::GetBearData(openedCage ? openedCage->bearID : cagelessId);
  timeResultsUI->DisplayTimeResults(bear);
  std::string title = LanguageManager::GetText("ui_freed");
  LanguageManager::TryReplaceVariable(title, "bearName", bear.GetNameKey());
  titleLabel->SetText(title);
}

void SavedBearUI::ResumeGame() {
  ShowWindow(false);
  game->ResumeLevel();
  if (_lastOpenedCage) _lastOpenedCage->OnResumeLevel();
}

void SavedBearUI::ShowHubWindow(bool show) {
  const CoinsManager* coins = CoinsManager::instance;
  // No coins manager counts the same as no coins.
  if (show && (!coins || coins->GetCurrentCoinCount() == 0)) return game->GoToHub();
  if (hubWindow) hubWindow->ShowWindow(show);
  // Back from the hub window, this one has to take the focus again.
  if (!show) OnWindowFocused(0.25f);
}

}  // namespace Qel
