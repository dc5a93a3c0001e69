/*
 * Drives the two windows shown after a death. GameOverUI picks one offer by level type when it
 * starts. GameOverMultiplayerUI restarts a countdown whenever it is shown and revives the local
 * player once that has run out.
 */
#include "game/menus/windows/GameOverUI.h"

#include <fmt/core.h>

#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void GameOverUI::Describe(Type<GameOverUI>& type) {
  type.Extends<UIWindow>()
      .Field("reviveAdButton", &GameOverUI::reviveAdButton, Required)
      .Field("checkpointButton", &GameOverUI::checkpointButton, Required)
      .Field("tokenBalance", &GameOverUI::tokenBalance, Required);
}

void GameOverUI::OnStart() {
  const bool isHive = game->levelType == GameManager::LevelType::Hive;
  reviveAdButton->GetObject().SetActive(!isHive);
  checkpointButton->GetObject().SetActive(isHive);
  // The first selection has to land on the button that was left visible.
  defaultButton = isHive ? checkpointButton : reviveAdButton;
  if (isHive) tokenBalance->SetActive(false);
}

void GameOverMultiplayerUI::Describe(Type<GameOverMultiplayerUI>& type) {
  type.Extends<UIWindow>().Field("autoReviveText", &GameOverMultiplayerUI::autoReviveText,
                                 Required);
}

void GameOverMultiplayerUI::ShowWindow(bool show) {
  UIWindow::ShowWindow(show);
  // Stopped on hiding as well as on showing, so a hidden window revives nobody and a second
  // showing doesn't leave two countdowns running.
  _countdown.Stop();
  if (show) _countdown = StartRoutine(CountDownToRevive());
}

Routine GameOverMultiplayerUI::CountDownToRevive() {
  for (int left = AUTO_REVIVE_DELAY; left > 0; --left) {
    autoReviveText->SetText(fmt::format("Reviving in <mspace=0.6em>{}</mspace>s", left));
    co_await RealSeconds(1);
  }
  // Thirty seconds have passed, so the player may be gone or already alive again.
  if (localPlayer && localPlayer->IsPlayerDead()) localPlayer->HandlePlayerRevive();
}

}  // namespace Qel
