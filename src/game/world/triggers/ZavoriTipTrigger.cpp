/*
 * Shows one tip to the local player and then destroys its object. While tips are switched off or a
 * mission is valid it does nothing and stays, so a later entry can still show it.
 */
#include "game/world/triggers/ZavoriTipTrigger.h"

#include "engine/world/Type.h"
#include "game/levels/missions/MissionManager.h"
#include "game/menus/hud/ZavoriTipsUI.h"
#include "game/player/PlayerControllerBase.h"

namespace Qel {

void ZavoriTipTrigger::Describe(Type<ZavoriTipTrigger>& type) {
  type.Extends<PlayerTrigger>().Field("text", &ZavoriTipTrigger::text, Required);
}

void ZavoriTipTrigger::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  if (!enteringPlayer.IsLocalPlayer() || !activated || MissionManager::IsMissionValid()) return;
  if (ZavoriTipsUI::instance) ZavoriTipsUI::instance->ShowTip(text);
  Destroy(GetObject());
}

}  // namespace Qel
