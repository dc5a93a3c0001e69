/*
 * Sends a bear that enters the trigger to resetPos, with a damage sound first if the zone is set
 * to play one. A collider without a bear controller is left alone.
 */
#include "game/world/hazards/ResetZone.h"

#include "engine/physics/Collider.h"
#include "engine/world/Type.h"
#include "game/player/PlayerBearController.h"
#include "game/player/looks/PlayerSoundController.h"

namespace Qel {

void ResetZone::Describe(Type<ResetZone>& type) {
  type.Field("resetPos", &ResetZone::resetPos)
      .Field("playDamageSound", &ResetZone::playDamageSound);
}

void ResetZone::OnTriggerEnter(Collider& other) {
  auto* bear = other.Get<PlayerBearController>();
  if (!bear) return;
  if (playDamageSound) bear->sfxController->PlayDamageSound();
  bear->TeleportPlayer(resetPos);
}

}  // namespace Qel
