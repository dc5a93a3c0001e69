/*
 * Turns collider contacts into one enter and one exit for a player. A contact is first resolved to
 * a player, on foot or at the wheel, who is then added to or taken from the list of those inside;
 * the virtual hooks run only when that changes the list. Enabled triggers also stand in a shared
 * registry, through which players whose characters are gone can be swept out of all of them.
 */
#include "game/world/triggers/PlayerTrigger.h"

#include "engine/base/Lists.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Type.h"
#include "game/core/GameLayers.h"
#include "game/player/PlayerBearController.h"
#include "game/world/vehicles/VehicleBase.h"

namespace Qel {

void PlayerTrigger::Describe(Type<PlayerTrigger>& type) {
  type.Field("trigger", &PlayerTrigger::trigger);
}

Collider& PlayerTrigger::GetTrigger() const { return trigger ? *trigger : Require<Collider>(); }

void PlayerTrigger::OnEnable() {
  if (!Contains(registeredTriggers, this)) registeredTriggers.emplace_back(this);
}

void PlayerTrigger::OnDisable() {
  playersInTrigger.clear();
  RemoveFirst(registeredTriggers, this);
}

// The "Player" tag is tried first, then the vehicle layer, where the body must carry a vehicle or
// a probe. The result is null for an inactive player or a body with neither.
PlayerControllerBase* PlayerTrigger::TryGetPlayerFromTriggerEvent(const Collider& other) {
  const Object& object = other.GetObject();
  if (auto* player = object.HasTag("Player") ? object.Get<PlayerControllerBase>() : nullptr) {
    return player->IsActive() ? player : nullptr;
  }
  const Rigidbody* body = object.Layer() == LAYER_VEHICLE ? other.AttachedBody() : nullptr;
  if (!body) return nullptr;
  if (const auto* vehicle = body->Get<VehicleBase>()) return vehicle->TryGetDrivingPlayer();
  const auto* probe = body->Get<VehiclePlayerTriggerProbe>();
  return probe ? probe->GetDrivingPlayer() : nullptr;
}

void PlayerTrigger::OnTriggerEnter(Collider& other) {
  if (auto* player = TryGetPlayerFromTriggerEvent(other)) AddNewPlayer(*player);
}

void PlayerTrigger::OnTriggerExit(Collider& other) {
  if (auto* player = TryGetPlayerFromTriggerEvent(other)) RemovePlayer(*player);
}

void PlayerTrigger::AddNewPlayer(PlayerControllerBase& enteringPlayer) {
  // One player may touch the volume with more than one collider; only the first contact counts as
  // an entry.
  if (IsPlayerInTrigger(&enteringPlayer)) return;
  playersInTrigger.emplace_back(enteringPlayer);
  OnPlayerEnter(enteringPlayer);
}

void PlayerTrigger::RemovePlayer(PlayerControllerBase& exitingPlayer) {
  // An exit of someone not listed, for instance after OnDisable has cleared the list, runs no
  // hook.
  if (RemoveFirst(playersInTrigger, &exitingPlayer)) OnPlayerExit(&exitingPlayer);
}

std::vector<PlayerControllerBase*> PlayerTrigger::PlayersInTrigger() const {
  return Living(playersInTrigger);
}

bool PlayerTrigger::IsPlayerInTrigger(const PlayerControllerBase* testedPlayer) const {
  return testedPlayer && Contains(playersInTrigger, testedPlayer);
}

bool PlayerTrigger::IsLocalPlayerInTrigger() const { return IsPlayerInTrigger(localPlayer); }

bool PlayerTrigger::IsAnyPlayerInTrigger() {
  // One living player is enough for a yes. Only when none is left are the dead entries removed,
  // each with a null exit.
  if (!PlayersInTrigger().empty()) return true;
  CleanupNullPlayersInList();
  return false;
}

void PlayerTrigger::CleanupNullPlayersInList() {
  while (RemoveFirst(playersInTrigger, nullptr)) OnPlayerExit(nullptr);
}

void PlayerTrigger::CleanupNullPlayersInAllTriggers() {
  for (PlayerTrigger* registered : Living(registeredTriggers))
    registered->CleanupNullPlayersInList();
}

void VehiclePlayerTriggerProbe::Describe(Type<VehiclePlayerTriggerProbe>& type) {
  type.Field("parentVehicle", &VehiclePlayerTriggerProbe::parentVehicle);
}

PlayerControllerBase* VehiclePlayerTriggerProbe::GetDrivingPlayer() const {
  return parentVehicle ? parentVehicle->TryGetDrivingPlayer() : nullptr;
}

}  // namespace Qel
