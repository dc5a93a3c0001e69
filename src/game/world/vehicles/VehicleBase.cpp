/*
 * Runs a vehicle's seats without storing its riders: who rides is read afresh from the bears' own
 * vehicle state, together with a short list of seats promised to remote bears. A request goes from
 * TryEnterVehicle to the deciding client, which picks a seat and announces it to the room; the
 * local bear then sits down at once, while another's bear gets a promise. Seat 0 is the driver's,
 * and its rider's client takes over the network view. Vehicles also join a level list, whose
 * one-based ids fill a history that GetMostRecentAvailableVehicle searches from the front.
 */
#include "game/world/vehicles/VehicleBase.h"

#include <algorithm>

#include "engine/base/Lists.h"
#include "engine/base/Log.h"
#include "engine/net/RoomMember.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/online/session/QELNetUtils.h"
#include "game/online/session/QELSessionManager.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/player/PlayerBearController.h"
#include "game/world/vehicles/VehicleReplacer.h"

namespace Qel {

void VehicleBase::Describe(Type<VehicleBase>& type) {
  using Self = VehicleBase;
  type.Extends<QelNetBehaviour>()
      .Field("playerAnchors", &Self::playerAnchors)
      .Field("updateBasedOnPlayerCount", &Self::updateBasedOnPlayerCount)
      .Field("minPlayerCountToSpawn", &Self::minPlayerCountToSpawn)
      .With(RemoteCall("RpcRequestVehicleEnter", &Self::RpcRequestVehicleEnter))
      .With(RemoteCall("RpcSetPlayerInVehicle", &Self::RpcSetPlayerInVehicle));
}

void VehicleBase::OnStart() {
  // Joining comes before the player count check, since that check ignores a vehicle that is not in
  // the level's list.
  JoinLevelList();
  if (session)
    session->OnPlayerListUpdated.Subscribe(this, &VehicleBase::CheckForPlayerCountSpawnRequirement);
  if (updateBasedOnPlayerCount) CheckForPlayerCountSpawnRequirement();
}

/// The level numbers its vehicles in the scene's order, so that every client agrees.
void VehicleBase::JoinLevelList() {
  if (!game || !IsListedInLevel() || Contains(game->vehicleList, this)) return;
  if (GetObject().GetInParents<VehicleReplacer>()) return;  // it takes the place of another
  if (Count(game->vehicleList) >= MAX_VEHICLE_COUNT) {
    Log::Error("A level holds at most {} vehicles", MAX_VEHICLE_COUNT);
    return;
  }
  game->vehicleList.emplace_back(this);
  // The id is the count after the append, so the first vehicle gets 1 and lies at index 0. Lookups
  // use id - 1, so entries must not be removed or reordered.
  uniqueVehicleId = Count(game->vehicleList);
  // Newcomers go to the back, behind those already entered, which HandlePlayerEnterVehicle moves
  // to the front.
  game->GetVehicleHistory().push_back(uniqueVehicleId);
}

// The entry in the level's list stays, which keeps the ids of the other vehicles valid; readers of
// the list must expect an empty reference.
void VehicleBase::OnDestroy() {
  if (session) session->OnPlayerListUpdated.Unsubscribe(this);
}

void VehicleBase::OnNetworkStop() {
  if (!game) return;
  for (PlayerBearController* player : game->GetAllPlayerCharacters())
    if (IsPlayerInThisVehicle(player)) player->SetVehicle(nullptr, -1);
}

// Who rides

bool VehicleBase::IsRiddenBy(const PlayerBearController& player, int seat) const {
  return player.IsInVehicle() && player.GetVehicle() == this &&
         player.GetVehicleSeatIndex() == seat;
}

// Prunes while it reads, hence the mutable list. A promise ends once its bear is gone, sits
// anywhere in this vehicle, or its time is up, so a bear is not counted both as promised and as
// riding.
const std::vector<VehicleBase::SeatPromise>& VehicleBase::OpenPromises() const {
  std::erase_if(_seatPromises, [this](const SeatPromise& promise) {
    return !promise.player || IsPlayerInThisVehicle(promise.player.Get()) ||
           Time::Now() >= promise.until;
  });
  return _seatPromises;
}

int VehicleBase::GetCurrentPassengerCount() const {
  if (!game) return 0;
  // One promise and two seated bears make 3, so a vehicle with three anchors is already full.
  return Count(OpenPromises()) + static_cast<int>(std::ranges::count_if(
                                     game->GetAllPlayerCharacters(),
                                     [this](const auto* p) { return IsPlayerInThisVehicle(p); }));
}

bool VehicleBase::IsSeatTaken(int seat) const {
  return std::ranges::any_of(OpenPromises(), [&](const auto& p) { return p.seat == seat; }) ||
         (game && std::ranges::any_of(game->GetAllPlayerCharacters(),
                                      [&](const auto* p) { return IsRiddenBy(*p, seat); }));
}

int VehicleBase::GetFirstAvailableSeatIndex() const {
  for (int seat = 0; seat < GetMaxPassengerCount(); ++seat)
    if (!IsSeatTaken(seat)) return seat;
  return -1;
}

int VehicleBase::GetPlayerSeatIndex(const PlayerControllerBase* player) const {
  return IsPlayerInThisVehicle(player) ? player->GetVehicleSeatIndex() : -1;
}

bool VehicleBase::IsPlayerInThisVehicle(const PlayerControllerBase* player) const {
  return player && player->IsInVehicle() && player->GetVehicle() == this;
}

// Looks just at living bears that have sat down: a promised seat 0 counts as taken but yields no
// driver yet.
PlayerBearController* VehicleBase::TryGetDrivingPlayer() const {
  if (!game) return nullptr;
  for (PlayerBearController* player : game->GetAlivePlayerCharactersList())
    if (IsRiddenBy(*player, 0)) return player;
  return nullptr;
}

Object& VehicleBase::GetSeatAnchor(int seat) const {
  if (seat >= 0 && seat < GetMaxPassengerCount() && playerAnchors[seat])
    return *playerAnchors[seat];
  return GetObject();
}

// The absolute value lets a time scale of -1 pass as running, while one of 0.05 counts as paused.
bool VehicleBase::IsInteractionValid(const PlayerBearController& player) const {
  return !player.IsLocalPlayer() || std::abs(Time::Scale()) >= 0.1f;
}

float VehicleBase::GetTimeSinceVehicleEnter() const { return Time::Now() - _vehicleEnterTime; }
float VehicleBase::GetTimeSinceLastVehicleExit() const { return Time::Now() - _vehicleExitTime; }

// Getting on

bool VehicleBase::CanPlayerEnterVehicle(const PlayerBearController& player) const {
  return GetCurrentPassengerCount() < GetMaxPassengerCount() && IsInteractionValid(player) &&
         GetTimeSinceLastVehicleExit() > MIN_TIME_TO_ENTER_AFTER_EXIT;
}

void VehicleBase::TryEnterVehicle(PlayerBearController& player) {
  if (!player.IsLocalPlayer() || !CanPlayerEnterVehicle(player)) return;
  if (_nextAllowedEnterTryTime >= Time::Now() || !player.networkPlayerController) return;
  // The wait starts only when a request really goes out: one sent at 10.0 blocks the next until
  // after 10.5, whether or not a seat is granted.
  _nextAllowedEnterTryTime = Time::Now() + MIN_TIME_TO_ENTER_AFTER_EXIT;
  SendRpcToFirstReachableController(&VehicleBase::RpcRequestVehicleEnter,
                                    player.networkPlayerController.Get());
}

/// A client asks only for its own bear.
void VehicleBase::RpcRequestVehicleEnter(NetworkPlayerController* player, const MessageInfo& info) {
  if (!IsFirstReachableController() || QELNetUtils::IsRpcTooOld(info)) return;
  if (!player || player->View().Owner() != &info.sender) return;
  // The asker checked this on its own client, but another bear may have been given the last seat
  // in the meantime, so the deciding client counts again.
  if (GetCurrentPassengerCount() >= GetMaxPassengerCount()) return;
  const int seat = GetFirstAvailableSeatIndex();
  if (seat < 0) return;
  Rpc(RpcTarget::All, &VehicleBase::RpcSetPlayerInVehicle, player, static_cast<uint8_t>(seat));
  // The driver's client becomes the owner of the view; passengers leave the ownership as it is.
  if (seat == 0 && player->View().Owner()) View().TransferOwnership(*player->View().Owner());
}

/// From whoever decides: the view's controller, or any client once that one cannot be reached. A
/// seat past the last would not fit the wire.
void VehicleBase::RpcSetPlayerInVehicle(NetworkPlayerController* player, uint8_t seat,
                                        const MessageInfo& info) {
  if (!player || !player->playerController || seat >= GetMaxPassengerCount()) return;
  const RoomMember* controller = View().Controller();
  // A sender other than the controller is heeded only when there is no controller or it cannot be
  // reached.
  if (controller && controller != &info.sender && controller->IsReachable()) return;
  PlayerBearController& rider = *player->playerController;
  if (rider.IsLocalPlayer()) return rider.SetVehicle(this, seat);
  // Its replay seats it; see the top of the header.
  std::erase_if(_seatPromises,
                [&](const SeatPromise& promise) { return promise.player == &rider; });
  // Any earlier promise to this bear was dropped just above, so a repeated call moves it to the
  // new seat and restarts the term instead of holding two seats.
  _seatPromises.push_back({&rider, seat, Time::Now() + SEAT_PROMISE_DURATION});
}

void VehicleBase::HandlePlayerEnterVehicle(PlayerBearController& rider, int) {
  _vehicleEnterTime = Time::Now();
  if (!rider.IsLocalPlayer() || !game) return;
  std::list<int>& history = game->GetVehicleHistory();
  // Entering 3 turns a history of 1, 2, 3 into 3, 1, 2. An unlisted vehicle has no entry to erase
  // and so stays out. As only the local rider gets here, the order may differ between clients.
  if (std::erase(history, uniqueVehicleId) > 0) history.push_front(uniqueVehicleId);
}

// Getting off

void VehicleBase::HandlePassengerPlayerPhysicsUpdate(PlayerBearController& rider) {
  // Falling below the level takes the rider off without a key press, though still subject to
  // ShouldAllowPlayerToExit.
  const bool isBelowLevel = game && GetObject().Position().y < game->GetOutOfBoundsHeight();
  if ((rider.inputController.IsAttackInputPressed() || isBelowLevel) &&
      ShouldAllowPlayerToExit(rider))
    rider.SetVehicle(nullptr, -1);
}

bool VehicleBase::ShouldAllowPlayerToExit(const PlayerBearController& player) const {
  return IsPlayerInThisVehicle(&player) && IsInteractionValid(player);
}

void VehicleBase::HandlePlayerExitVehicle(PlayerBearController&, int) { RecordExit(); }

void VehicleBase::RecordExit() { _vehicleExitTime = Time::Now(); }

void VehicleBase::SetPositionAndRotation(Vec3 position, Quat rotation) {
  GetObject().SetPose(position, rotation);
}

// The level's list

VehicleBase* VehicleBase::GetMostRecentAvailableVehicle(VehicleType type) {
  if (!game) return nullptr;
  const auto& vehicles = game->vehicleList;
  for (const int id : game->GetVehicleHistory()) {
    VehicleBase* vehicle = id >= 1 && id <= Count(vehicles) ? vehicles[id - 1].Get() : nullptr;
    // A seat that is merely promised also rules the vehicle out, since the passenger count
    // includes promises.
    if (!vehicle || vehicle->IsAnyPlayerInVehicle()) continue;
    if (vehicle->GetVehicleType() == type) return vehicle;
  }
  return nullptr;
}

void VehicleBase::CheckForPlayerCountSpawnRequirement() {
  if (!game || !Contains(game->vehicleList, this) || !updateBasedOnPlayerCount || !session) return;
  // An empty player list counts as one player, so a vehicle with the default minimum of 1 stays
  // shown.
  const int players = std::max(1, Count(QELSessionManager::GetActivePlayersInRoom()));
  GetObject().SetActive(players >= minPlayerCountToSpawn);
}

}  // namespace Qel
