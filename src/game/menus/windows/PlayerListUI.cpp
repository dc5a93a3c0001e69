/*
 * Keeps a row for each party slot in step with the session's player list. While enabled,
 * PlayerListUI listens for list updates, and UpdateUI then adds rows if needed, sizes them and
 * gives each the player in its slot, or null. Rows are reused and hidden, not destroyed. A row
 * checks by itself each frame whether its player can be reached, and sends a kick to the dialog of
 * the lobby or of the pause menu.
 */
#include "game/menus/windows/PlayerListUI.h"

#include <fmt/core.h>

#include "engine/base/Lists.h"
#include "engine/net/Net.h"
#include "engine/net/RoomMember.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/text/TranslateUI.h"
#include "game/menus/pause/PauseMenuManager.h"
#include "game/online/lobby/KickConfirmUI.h"
#include "game/online/lobby/LobbyManager.h"
#include "game/online/lobby/LobbyUIManager.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/online/session/QELSessionManager.h"

namespace Qel {

void PlayerListRowUI::Describe(Type<PlayerListRowUI>& type) {
  using Self = PlayerListRowUI;
  type.Field("targetRowHeight", &Self::targetRowHeight)
      .Field("playerNameLabel", &Self::playerNameLabel, Required)
      .Field("colorImage", &Self::colorImage, Required)
      .Field("kickButton", &Self::kickButton, Required)
      .Field("unreachableIcon", &Self::unreachableIcon, Required)
      .Operation("OnKickButtonPressed", &Self::OnKickButtonPressed);
}

void PlayerListRowUI::SetRoomPlayer(const QELPlayerSessionData* player) {
  // No player and a player without a room member both blank the row. Below, player is read only
  // when member is set, which proves that it isn't null.
  RoomMember* member = player ? player->GetRoomPlayer() : nullptr;
  _currentRoomPlayer = member;
  playerNameLabel->SetText(member ? member->Nickname() : "");
  colorImage->SetColor(member ? QELMultiplayerManager::GetPlayerColor(player->GetSlot())
                              : QELUtils::INVISIBLE_BLACK);
  UpdateKickButton();
}

void PlayerListRowUI::UpdateKickButton() {
  // Shown only to the master, and not on the master's own row. It is worked out when the row is
  // enabled or given a player, not each frame.
  kickButton->SetActive(_currentRoomPlayer && Net::IsMaster() && !_currentRoomPlayer->IsMaster());
}

void PlayerListRowUI::OnFrame() {
  // Polled each frame, since no event here reports it. In the lobby the icon stays hidden.
  unreachableIcon->SetActive(_currentRoomPlayer && !LobbyManager::IsInLobby() &&
                             !_currentRoomPlayer->IsReachable());
}

void PlayerListRowUI::OnKickButtonPressed() {
  if (!_currentRoomPlayer) return;
  if (LobbyManager::IsInLobby()) {
    LobbyUIManager& lobby = *LobbyManager::instance->uiManager;
    // The target is set before the dialog is shown, here and in the pause menu.
    lobby.kickDialog->SetKickedTarget(_currentRoomPlayer);
    lobby.ShowKickDialog(true);
  } else if (const UIWindow* dialog = game->pauseMenu->kickDialog) {
    // The pause menu may have no kick dialog, and then the press does nothing.
    dialog->Require<KickConfirmUI>().SetKickedTarget(_currentRoomPlayer);
    game->pauseMenu->ShowKickDialog(true);
  }
}

void PlayerListUI::Describe(Type<PlayerListUI>& type) {
  type.Field("updateOnEnable", &PlayerListUI::updateOnEnable)
      .Field("alwaysShowList", &PlayerListUI::alwaysShowList)
      .Field("listContainer", &PlayerListUI::listContainer, Required)
      .Field("maxListHeight", &PlayerListUI::maxListHeight)
      .Field("titleLabel", &PlayerListUI::titleLabel)
      .Field("templateRow", &PlayerListUI::templateRow, Required);
}

void PlayerListUI::OnEnable() {
  if (session) session->OnPlayerListUpdated.Subscribe(this, &PlayerListUI::UpdateUI);
  if (updateOnEnable) UpdateUI();
}

void PlayerListUI::OnDisable() {
  // A disabled list misses updates, and updateOnEnable lets it catch up when it is enabled again.
  if (session) session->OnPlayerListUpdated.Unsubscribe(this);
}

void PlayerListUI::UpdateUI() {
  if (!alwaysShowList) {
    const bool isInParty = QELSessionManager::IsOnline() && QELMultiplayerManager::instance;
    GetObject().SetActive(isInParty);
    if (!isInParty) return;
  }
  const QELPlayerListData& players = session->playerListData;
  // Slots count from 0, so a highest slot of 5 needs 6 rows. Free slots get rows too, up to the
  // default party size.
  const int rowCount =
      std::max(players.GetHighestSlotNumber() + 1, QELSessionManager::DEFAULT_MAX_PLAYER_COUNT);
  AddRows(rowCount);

  const auto rows = static_cast<float>(rowCount);
  // With the default heights, 8 rows take 8 * 40 = 320. Twelve would take 480, are held to 400,
  // and get about 33 each.
  const Vec2 size{listContainer->Size().x,
                  std::min(maxListHeight, rows * templateRow->targetRowHeight)};
  listContainer->SetSize(size);
  // Goes through all rows made so far, because those left over from a larger party must be hidden
  // and emptied.
  for (int slot = 0; slot < Count(_rows); ++slot) {
    PlayerListRowUI& row = *_rows[slot];
    row.GetObject().SetActive(slot < rowCount);
    row.Require<UIRect>().SetSize({size.x, size.y / rows});
    row.SetRoomPlayer(players.TryGetPlayerDataFromSlot(slot));
  }
  if (titleLabel)
    titleLabel->UpdateConstText(std::to_string(QELSessionManager::GetActivePlayersInRoom().size()));
}

void PlayerListUI::AddRows(int rowCount) {
  // The template serves as the row of slot 0, so it has to be in the list before any copies are
  // counted.
  if (_rows.empty()) _rows.push_back(templateRow);
  while (Count(_rows) < rowCount) {
    PlayerListRowUI& row = Instantiate(*templateRow, templateRow->GetObject().Parent());
    _rows.emplace_back(row);
    // The new row is already in the list, so the first copy is named "Player 2 Row".
    row.GetObject().SetName(fmt::format("Player {} Row", _rows.size()));
  }
}

}  // namespace Qel
