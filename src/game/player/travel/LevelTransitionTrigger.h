// Volumes that lead to another scene.
#pragma once

#include "game/online/vote/VoteManager.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class TeleportTrigger;
class UnloadObjectsTrigger;

/// An entrance or an exit. Those who step in wait there while a dialog, or the party's vote,
/// decides.
class LevelTransitionTrigger : public PlayerTrigger {
 public:
  static void Describe(Type<LevelTransitionTrigger>& type);

  /// Goes at once alone, and asks for a vote in a party.
  void AcceptLevelEnter();
  void DeclineLevelEnter();
  void EnterLevel();
  VoteManager::VoteType GetVoteType() const;
  void SetTimerValid(bool isValid) { _isTimerValid = isValid; }
  bool IsTimerValid() const { return _isTimerValid; }

  std::string targetScene;
  std::string levelDisplayName;  // a text key
  bool isExitTrigger = false;

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
  void StopLevelTimer() const;
  void ShowDialog();
  /// Its place in the game manager's list, by which a vote names it.
  uint8_t triggerId() const;

  int spawnerIndex = 0;
  Ref<Object> cameraAnchor;
  Ref<TeleportTrigger> declineTeleporter;
  bool showMoleDialogUI = false;

  bool _isTimerValid = false;
  std::vector<Ref<PlayerControllerBase>> _waitingPlayers;
};

/// Loads a further part of the level, once, when the local player comes near.
class AsyncLevelLoadTrigger : public PlayerTrigger {
 public:
  static void Describe(Type<AsyncLevelLoadTrigger>& type);
  void LoadAdditiveScene();

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
  Routine LoadThenUnloadObjects();

  std::string additiveLevelName;
  Ref<UnloadObjectsTrigger> unloadTrigger;
};

}  // namespace Qel
