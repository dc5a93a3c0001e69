// The climb challenge: a timed course in a scene of its own, loaded beside the hub for the whole
// room. The controller brings the local bear to the start, runs the level timer only while the bear
// is outside every timer zone (so each attempt starts from 0 as the bear leaves the start), and at
// the final lever records the win, raises the village's golden statue and takes the bear home.
#pragma once

#include <vector>

#include "game/core/QelBehaviour.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class ClimbChallengeTimerTrigger;

class ClimbChallengeController : public QelBehaviour {
 public:
  static void Describe(Type<ClimbChallengeController>& type);
  void OnCreate() override;
  void OnDisable() override;

  /// Whether a challenge scene is loaded.
  static bool IsActive() { return instance; }

  /// The final lever's new position: only pulling it on counts.
  void OnActivateFinalLever(bool leverState);
  void WinClimbChallenge();
  /// Takes the bear back to the village and unloads the course; nothing outside the hub.
  void ExitChallenge();

  void AddPlayerTrigger(ClimbChallengeTimerTrigger& trigger);
  void RemovePlayerTrigger(ClimbChallengeTimerTrigger& trigger);
  bool IsInTimerZone() const { return !_activeTriggers.empty(); }
  bool HasWon() const { return _wonChallenge; }

  static inline Ref<ClimbChallengeController> instance;

 private:
  void UpdateTimerLock();
  /// Behind the wipe, with the camera 2 up and 6 behind in the point's own frame.
  void MoveLocalPlayerTo(const Object& point, std::function<void()> onArrival);
  void OnArrivalAtStart();
  void OnArrivalInTheHub();

  Ref<Object> playerStartPos;
  Ref<Object> playerExitPos;

  std::vector<Ref<ClimbChallengeTimerTrigger>> _activeTriggers;
  bool _wonChallenge = false;
};

/// A place where the challenge's clock is held: the start, and wherever else the course says.
class ClimbChallengeTimerTrigger : public PlayerTrigger {
 public:
  static void Describe(Type<ClimbChallengeTimerTrigger>& type);

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
  void OnPlayerExit(PlayerControllerBase* exitingPlayer) override;

  Ref<ClimbChallengeController> challengeController;
};

}  // namespace Qel
