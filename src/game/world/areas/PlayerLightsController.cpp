/*
 * Gives each player who enters a copy of the template light and destroys it on the way out. The
 * map from player to copy is the one record of what has been handed out, so exit, the sweep for
 * vanished players and OnDestroy all work from it.
 */
#include "game/world/areas/PlayerLightsController.h"

#include "engine/world/Type.h"
#include "game/player/PlayerControllerBase.h"

namespace Qel {

void PlayerLightsController::Describe(Type<PlayerLightsController>& type) {
  type.Extends<PlayerTrigger>().Field("lightTemplate", &PlayerLightsController::lightTemplate,
                                      Required);
}

void PlayerLightsController::OnStart() { lightTemplate->SetActive(false); }

void PlayerLightsController::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  // A new player gets an empty slot here. A second entry finds the living copy in it and adds no
  // other.
  Ref<Object>& light = _lightsClones[&enteringPlayer];
  if (light) return;
  Object& player = enteringPlayer.GetObject();
  Object& copy = Instantiate(*lightTemplate, &player);
  copy.SetLocalPosition(VEC_ZERO);
  copy.SetLocalRotation(NO_ROTATION);
  // The template is kept switched off, so its copy has to be switched on.
  copy.SetActive(true);
  light = &copy;
}

void PlayerLightsController::OnPlayerExit(PlayerControllerBase* exitingPlayer) {
  // A null player cannot be looked up, so the whole map is swept for keys that have become null.
  if (!exitingPlayer) {
    DropVanishedPlayers();
    return;
  }
  const auto found = _lightsClones.find(exitingPlayer);
  if (found == _lightsClones.end()) return;
  if (found->second) Destroy(*found->second);
  _lightsClones.erase(found);
}

void PlayerLightsController::DropVanishedPlayers() {
  std::erase_if(_lightsClones, [](const auto& entry) {
    if (entry.first) return false;
    if (entry.second) Destroy(*entry.second);
    return true;
  });
}

// The copies hang from the players, not from this object, and would go on shining after it.
void PlayerLightsController::OnDestroy() {
  for (const auto& [player, light] : _lightsClones) {
    if (light) Destroy(*light);
  }
  _lightsClones.clear();
  PlayerTrigger::OnDestroy();
}

}  // namespace Qel
