// Base of everything that bears ride. The vehicle keeps no list of riders: a bear rides it when its
// vehicle state says so, so a bear that vanishes frees its seat at once. A seat is asked of the
// client that decides for the vehicle, which seats the bear for the whole room; leaving needs no
// message, since every client replays the rider's inputs.
//
// Another player's bear is replayed a little late, so the seat given to it is only promised at
// first: it sits down when its replay shows it sitting, and till then the seat counts as taken. Had
// it sat at once, the replay's last moments on foot would stand it up again.
#pragma once

#include "game/online/session/QelNetBehaviour.h"

namespace Qel {

class NetworkPlayerController;
class PlayerControllerBase;

class VehicleBase : public QelNetBehaviour {
 public:
  enum class VehicleType { None, Car, Plane, Ship, GiantZavori };

  static constexpr int MAX_VEHICLE_COUNT = 50;
  /// A seated bear travels as id × this + seat.
  static constexpr int MAX_SEAT_PER_VEHICLE = 4;
  static constexpr float MIN_TIME_TO_ENTER_AFTER_EXIT = 0.5f;

  static void Describe(Type<VehicleBase>& type);
  /// The most recently entered of that type that nobody rides.
  static VehicleBase* GetMostRecentAvailableVehicle(VehicleType type);

  void OnStart() override;
  void OnDestroy() override;

  virtual VehicleType GetVehicleType() const = 0;
  virtual void HandlePlayerEnterVehicle(PlayerBearController& rider, int seat);
  virtual void HandleDrivingPlayerPhysicsUpdate(PlayerBearController& /*driver*/) {}
  /// Lets the rider off on attack, or below the level's floor.
  virtual void HandlePassengerPlayerPhysicsUpdate(PlayerBearController& rider);
  virtual void HandlePlayerAnimationUpdate(PlayerBearController& /*rider*/, int /*seat*/) {}
  virtual void HandlePlayerExitVehicle(PlayerBearController& rider, int seat);
  virtual void StopAllVelocity() = 0;
  virtual void SetPositionAndRotation(Vec3 position, Quat rotation);
  virtual bool CanPlayerEnterVehicle(const PlayerBearController& player) const;
  virtual bool ShouldAllowPlayerToExit(const PlayerBearController& player) const;
  virtual Vec3 GetPlayerEjectForce() const { return VEC_ZERO; }

  /// For the local player: asks the room for a seat, at most once in a while.
  void TryEnterVehicle(PlayerBearController& player);
  int GetCurrentPassengerCount() const;
  int GetMaxPassengerCount() const { return static_cast<int>(playerAnchors.size()); }
  int GetSeatCount() const { return GetMaxPassengerCount(); }
  bool IsVehicleFull() const { return GetCurrentPassengerCount() >= GetMaxPassengerCount(); }
  bool IsAnyPlayerInVehicle() const { return GetCurrentPassengerCount() > 0; }
  /// -1 when every seat is taken.
  int GetFirstAvailableSeatIndex() const;
  int GetPlayerSeatIndex(const PlayerControllerBase* player) const;
  bool IsPlayerInThisVehicle(const PlayerControllerBase* player) const;
  bool IsPlayerDrivingThisVehicle(const PlayerControllerBase* player) const {
    return GetPlayerSeatIndex(player) == 0;
  }
  PlayerBearController* TryGetDrivingPlayer() const;
  bool IsAnyPlayerDriving() const { return TryGetDrivingPlayer(); }
  /// The vehicle itself for a seat that it lacks.
  Object& GetSeatAnchor(int seat) const;
  /// Always for a remote player; for the local one, unless the game is paused.
  bool IsInteractionValid(const PlayerBearController& player) const;
  float GetTimeSinceVehicleEnter() const;
  float GetTimeSinceLastVehicleExit() const;
  /// Shows it exactly while the room has enough players.
  void CheckForPlayerCountSpawnRequirement();

  void RpcRequestVehicleEnter(NetworkPlayerController* player, const MessageInfo& info);
  void RpcSetPlayerInVehicle(NetworkPlayerController* player, uint8_t seat,
                             const MessageInfo& info);

  int uniqueVehicleId = 0;  // its place in the level's list, from 1
  bool updateBasedOnPlayerCount = true;
  int minPlayerCountToSpawn = 1;
  std::vector<Ref<Object>> playerAnchors;  // one for each seat

 protected:
  void OnNetworkStop() override;
  /// A vehicle that seats its bear by itself stays out of the level's list.
  virtual bool IsListedInLevel() const { return true; }
  void RecordExit();

 private:
  struct SeatPromise {
    Ref<PlayerBearController> player;
    int seat = 0;
    float until = 0;  // game time
  };
  /// A replay shows the rider sitting well within this.
  static constexpr float SEAT_PROMISE_DURATION = 2;

  void JoinLevelList();
  bool IsRiddenBy(const PlayerBearController& player, int seat) const;
  bool IsSeatTaken(int seat) const;
  /// The promises whose bears have not sat down yet, nor gone, nor let them lapse.
  const std::vector<SeatPromise>& OpenPromises() const;

  mutable std::vector<SeatPromise> _seatPromises;
  float _nextAllowedEnterTryTime = 0;
  float _vehicleEnterTime = 0;
  float _vehicleExitTime = 0;
};

}  // namespace Qel
