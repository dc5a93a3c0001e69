/*
 * Raises scene events when a player enters or leaves a volume, when an attack hits and when a
 * component starts. The volume and the start action can also destroy their own object, and do so
 * after raising the event, so that the object is still there when the event goes out.
 */
#include "game/world/triggers/TriggerAction.h"

#include "engine/world/Type.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/PlayerControllerBase.h"

namespace Qel {

void TriggerAction::Describe(Type<TriggerAction>& type) {
  type.Extends<PlayerTrigger>()
      .Field("destroyMode", &TriggerAction::destroyMode)
      .Field("onlyListenForLocalPlayer", &TriggerAction::onlyListenForLocalPlayer)
      .Field("enterAction", &TriggerAction::enterAction)
      .Field("exitAction", &TriggerAction::exitAction);
}

bool TriggerAction::ListensTo(const PlayerControllerBase* player) const {
  // With the filter on, a null player, whose character has vanished, does not match, so neither
  // the exit event nor DestroyOnExit follows.
  return !onlyListenForLocalPlayer || (player && player->IsLocalPlayer());
}

void TriggerAction::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  if (ListensTo(&enteringPlayer)) TriggerEnterAction(&enteringPlayer);
}

void TriggerAction::OnPlayerExit(PlayerControllerBase* exitingPlayer) {
  if (ListensTo(exitingPlayer)) TriggerExitAction();
}

// The local player filter sits in OnPlayerEnter, so a direct call to this method raises the event
// for whichever player is passed.
void TriggerAction::TriggerEnterAction(PlayerControllerBase* player) {
  enterAction.Raise(player);
  if (destroyMode == DestroyMode::DestroyOnEnter) Destroy(GetObject());
}

void TriggerAction::TriggerExitAction() {
  exitAction.Raise();
  if (destroyMode == DestroyMode::DestroyOnExit) Destroy(GetObject());
}

void PlayerAttackAction::Describe(Type<PlayerAttackAction>& type) {
  type.Field("attackAction", &PlayerAttackAction::attackAction);
}

void PlayerAttackAction::OnAttackHit(PlayerAttackController& attackOrigin) {
  attackAction.Raise(attackOrigin);
}

void OnLoadAction::Describe(Type<OnLoadAction>& type) {
  type.Field("loadAction", &OnLoadAction::loadAction)
      .Field("destroyAfterExecution", &OnLoadAction::destroyAfterExecution)
      .Operation("TriggerLoadAction", &OnLoadAction::TriggerLoadAction);
}

void OnLoadAction::TriggerLoadAction() {
  loadAction.Raise();
  if (destroyAfterExecution) Destroy(GetObject());
}

}  // namespace Qel
