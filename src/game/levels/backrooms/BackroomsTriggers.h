// The two volumes of the backrooms. The entrance is the village's glitch: a bear that drops through
// it to below `clipHeight` without landing stops touching anything and falls out of the world, into
// the backrooms. A loop volume puts the bear that walks into it `exitOffset` further on, into a
// corridor that looks the same, so that the corridor seems to go on for ever.
#pragma once

#include "engine/world/Routine.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class Collider;

class BackroomsEntranceTrigger : public PlayerTrigger {
 public:
  static void Describe(Type<BackroomsEntranceTrigger>& type);
  void OnStart() override;

  /// The bear has landed in time: the glitch waits for its next fall.
  void CancelEntrance();
  bool IsWatching() const { return _watch.IsRunning(); }

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
  Routine Watch();
  /// Whether the watch goes on.
  bool CheckFall();

  float clipHeight = 10;  // world height

  Ref<Collider> _collider;
  Ref<PlayerControllerBase> _player;
  RoutineHandle _watch;
};

class BackroomsLoopTeleporter : public PlayerTrigger {
 public:
  static void Describe(Type<BackroomsLoopTeleporter>& type);

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;

  Vec3 exitOffset;
};

}  // namespace Qel
