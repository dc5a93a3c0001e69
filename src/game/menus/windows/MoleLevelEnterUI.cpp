/*
 * Puts a trigger's question to the player and hands the answer back to it.
 * DisplayMoleLevelTransitionDialog remembers the trigger, fills the texts and the results, and
 * opens the window. AcceptEnter and DeclineEnter answer that same trigger and close. Disabling the
 * window forgets it, after which both do nothing.
 */
#include "game/menus/windows/MoleLevelEnterUI.h"

#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/core/progression/BearsData.h"
#include "game/core/settings/SettingsManager.h"
#include "game/core/text/TranslateUI.h"
#include "game/core/ui/UINavManager.h"
#include "game/menus/results/TimeResultsUI.h"
#include "game/player/travel/LevelTransitionTrigger.h"

namespace Qel {

void MoleLevelEnterUI::Describe(Type<MoleLevelEnterUI>& type) {
  type.Extends<UIWindow>()
      .Field("titleDisplay", &MoleLevelEnterUI::titleDisplay, Required)
      .Field("infoDisplay", &MoleLevelEnterUI::infoDisplay, Required)
      .Field("timeResultsUI", &MoleLevelEnterUI::timeResultsUI, Required)
      .Operation("AcceptEnter", &MoleLevelEnterUI::AcceptEnter)
      .Operation("DeclineEnter", &MoleLevelEnterUI::DeclineEnter);
}

void MoleLevelEnterUI::OnDisable() {
  UIWindow::OnDisable();
  _trigger = nullptr;
}

void MoleLevelEnterUI::DisplayMoleLevelTransitionDialog(LevelTransitionTrigger& trigger) {
  _trigger = trigger;
  const bool isLeaving = trigger.isExitTrigger;
  titleDisplay->UpdateKey(isLeaving ? "ui_level_transition_exit" : "ui_level_transition_enter");
  titleDisplay->UpdateExtraKey(isLeaving ? game->levelName : trigger.levelDisplayName);
  infoDisplay->UpdateKey(isLeaving ? "ui_mole_leave" : "ui_mole_info");
  infoDisplay->UpdateExtraKey(game->levelName);
  ShowResults(isLeaving && trigger.IsTimerValid());
  // Comes last, so that the window opens with its texts and results already in place.
  ShowWindow(true);
}

void MoleLevelEnterUI::ShowResults(bool show) {
  Object& results = timeResultsUI->GetObject();
  results.SetActive(show);
  if (!show) return;
  // The time is stored even for a player who has chosen not to see it.
  timeResultsUI->DisplayTimeResults(BearsData::GetMoleBearData(game->levelIndex));
  // Scaled to nothing rather than switched off, so the results object stays active while the
  // player sees none of it.
  results.SetLocalScale(SettingsManager::IsTimerEnabled() ? VEC_ONE : VEC_ZERO);
}

void MoleLevelEnterUI::AcceptEnter() {
  if (!_trigger) return;
  // The trigger is told before Close, because disabling the window clears _trigger.
  _trigger->AcceptLevelEnter();
  Close();
}

void MoleLevelEnterUI::DeclineEnter() {
  if (!_trigger) return;
  _trigger->DeclineLevelEnter();
  Close();
}

void MoleLevelEnterUI::Close() {
  ShowWindow(false);
  navManager->ShowCursor(false);
}

}  // namespace Qel
