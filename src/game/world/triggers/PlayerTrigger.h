// Base of the volumes that react to players: one enter and one exit for each, local or remote. The
// driver of a vehicle counts as being wherever the vehicle is.
#pragma once

#include "engine/physics/Contacts.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class PlayerControllerBase;
class VehicleBase;

class PlayerTrigger : public QelBehaviour, public ITriggerListener {
 public:
  static void Describe(Type<PlayerTrigger>& type);
  /// Has every trigger forget the players whose characters are gone.
  static void CleanupNullPlayersInAllTriggers();

  void AddNewPlayer(PlayerControllerBase& enteringPlayer);
  bool IsPlayerInTrigger(const PlayerControllerBase* testedPlayer) const;
  bool IsLocalPlayerInTrigger() const;
  bool IsAnyPlayerInTrigger();
  void CleanupNullPlayersInList();
  /// The collider on its own object, unless content names another.
  Collider& GetTrigger() const;

  void OnEnable() override;
  /// Forgets everyone, without an exit.
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 protected:
  virtual void OnPlayerEnter(PlayerControllerBase& enteringPlayer) = 0;
  /// Null for a player whose character has vanished.
  virtual void OnPlayerExit(PlayerControllerBase* /*exitingPlayer*/) {}
  void RemovePlayer(PlayerControllerBase& exitingPlayer);
  /// Without an exit. For a volume whose collider goes off, which sends none either.
  void ForgetPlayers() { playersInTrigger.clear(); }
  /// The living ones, in order of entry. A copy, so they may leave while it is walked.
  std::vector<PlayerControllerBase*> PlayersInTrigger() const;

 private:
  static PlayerControllerBase* TryGetPlayerFromTriggerEvent(const Collider& other);

  static inline std::vector<Ref<PlayerTrigger>> registeredTriggers;

  Ref<Collider> trigger;
  std::vector<Ref<PlayerControllerBase>> playersInTrigger;
};

/// Lets a part of a vehicle that has a body of its own stand in for the vehicle.
class VehiclePlayerTriggerProbe : public QelBehaviour {
 public:
  static void Describe(Type<VehiclePlayerTriggerProbe>& type);
  PlayerControllerBase* GetDrivingPlayer() const;

 private:
  Ref<VehicleBase> parentVehicle;
};

}  // namespace Qel
