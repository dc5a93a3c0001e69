/*
 * Shows a tip by its index when the local player enters. A list shared by all these triggers
 * remembers which tips were shown, so that the panel is told whether this one is a repeat.
 */
#include "game/world/triggers/TutorialTipTrigger.h"

#include "engine/base/Lists.h"
#include "engine/world/Type.h"
#include "game/core/save/SaveManager.h"
#include "game/levels/hub/HubManager.h"
#include "game/player/PlayerControllerBase.h"

namespace Qel {

void TutorialTipTrigger::Describe(Type<TutorialTipTrigger>& type) {
  type.Extends<PlayerTrigger>()
      .Field("tipIndex", &TutorialTipTrigger::tipIndex, Required)
      .Field("allowWordWrapping", &TutorialTipTrigger::allowWordWrapping)
      .Operation("ShowTutorialTip", &TutorialTipTrigger::ShowTutorialTip);
}

void TutorialTipTrigger::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  if (enteringPlayer.IsLocalPlayer()) ShowTutorialTip();
}

void TutorialTipTrigger::ShowTutorialTip() {
  // On a speedrun save every tip counts as seen, and none is added to the list.
  const bool alreadySeen =
      SaveManager::isPlayingOnSpeedrunSave || Contains(alreadySeenTips, tipIndex);
  HubManager::instance->ShowTutorialTip(tipIndex, allowWordWrapping, alreadySeen);
  if (!alreadySeen) alreadySeenTips.push_back(tipIndex);
}

}  // namespace Qel
