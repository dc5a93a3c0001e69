/*
 * Reports a stomp as an attack hit: the stomping bear's own attack controller is handed to the
 * target detector, and if either of the two is absent nothing happens.
 */
#include "game/world/triggers/StompAttackDetector.h"

#include "engine/world/Type.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void StompAttackDetector::Describe(Type<StompAttackDetector>& type) {
  type.Field("transferTarget", &StompAttackDetector::transferTarget, Required);
}

void StompAttackDetector::OnStart() { GetObject().SetTag("StompDetector"); }

void StompAttackDetector::OnPlayerStomp(PlayerBearController& stompingPlayer) {
  if (transferTarget && stompingPlayer.attackController)
    transferTarget->OnAttackHit(*stompingPlayer.attackController);
}

}  // namespace Qel
