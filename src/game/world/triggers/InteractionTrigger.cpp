/*
 * Shows a prompt while the local player is in the trigger, and on each physics step checks the
 * attack input of the players inside, raising the event for those who press it. Forcing players
 * out runs the same exit handling as walking out.
 */
#include "game/world/triggers/InteractionTrigger.h"

#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/player/PlayerControllerBase.h"
#include "game/world/triggers/InteractionHelper.h"

namespace Qel {

void InteractionTrigger::Describe(Type<InteractionTrigger>& type) {
  type.Extends<PlayerTrigger>()
      .Field("interactionHelper", &InteractionTrigger::interactionHelper)
      .Field("onPlayerInteract", &InteractionTrigger::onPlayerInteract)
      .Field("onlyListenForLocalPlayer", &InteractionTrigger::onlyListenForLocalPlayer)
      .Operation("ForcePlayersOutOfRange", &InteractionTrigger::ForcePlayersOutOfRange);
}

void InteractionTrigger::OnStart() {
  // Without a prompt the whole trigger removes itself, so it raises no events either.
  if (!interactionHelper) Destroy(*this);
}

void InteractionTrigger::OnStep() {
  for (PlayerControllerBase* player : PlayersInTrigger()) {
    if (onlyListenForLocalPlayer && !player->IsLocalPlayer()) continue;
    if (player->inputController.IsAttackInputPressed()) onPlayerInteract.Raise(player);
  }
}

void InteractionTrigger::ForcePlayersOutOfRange() {
  QELUtils::InvokeAfterPhysicsUpdates(*this, 1, [this] {
    // The exit handling runs while the list still holds the players, so that the prompt is hidden
    // before they are forgotten.
    for (PlayerControllerBase* player : PlayersInTrigger()) OnPlayerExit(player);
    ForgetPlayers();
  });
}

void InteractionTrigger::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  if (interactionHelper && enteringPlayer.IsLocalPlayer())
    interactionHelper->ShowActionHelper(true);
}

void InteractionTrigger::OnPlayerExit(PlayerControllerBase* exitingPlayer) {
  if (!interactionHelper || !exitingPlayer || !exitingPlayer->IsLocalPlayer()) return;
  interactionHelper->ShowActionHelper(false);
}

}  // namespace Qel
