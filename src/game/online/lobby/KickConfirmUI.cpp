/*
 * Holds the member picked for removal between SetKickedTarget and AcceptKick, and forgets it when
 * the window is disabled.
 */
#include "game/online/lobby/KickConfirmUI.h"

#include "engine/net/Net.h"
#include "engine/net/RoomMember.h"
#include "engine/world/Type.h"
#include "game/core/text/TranslateUI.h"
#include "game/online/session/QELMultiplayerManager.h"

namespace Qel {

void KickConfirmUI::Describe(Type<KickConfirmUI>& type) {
  type.Extends<UIWindow>()
      .Field("kickMessage", &KickConfirmUI::kickMessage, Required)
      .Operation("AcceptKick", &KickConfirmUI::AcceptKick);
}

void KickConfirmUI::SetKickedTarget(RoomMember* member) {
  _kickTargetPlayer = member;
  if (member) kickMessage->UpdateConstText(member->Nickname());
}

void KickConfirmUI::AcceptKick() {
  // Tested at the moment of the answer, because the master role or the member may have changed
  // while the window was open.
  if (Net::IsMaster() && _kickTargetPlayer && QELMultiplayerManager::instance)
    QELMultiplayerManager::instance->KickPlayer(_kickTargetPlayer);
}

void KickConfirmUI::OnDisable() {
  UIWindow::OnDisable();
  _kickTargetPlayer = nullptr;
}

}  // namespace Qel
