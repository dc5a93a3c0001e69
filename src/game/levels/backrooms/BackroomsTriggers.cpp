#include "game/levels/backrooms/BackroomsTriggers.h"

#include "engine/physics/Collider.h"
#include "engine/world/Type.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void BackroomsEntranceTrigger::Describe(Type<BackroomsEntranceTrigger>& type) {
  type.Extends<PlayerTrigger>()
      .Field("clipHeight", &BackroomsEntranceTrigger::clipHeight)
      .Operation("CancelEntrance", &BackroomsEntranceTrigger::CancelEntrance);
}

void BackroomsEntranceTrigger::OnStart() { _collider = &GetTrigger(); }

// Only the local bear: each client lets its own bear through.
void BackroomsEntranceTrigger::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  if (!enteringPlayer.IsLocalPlayer()) return;
  _player = &enteringPlayer;
  if (_collider) _collider->SetEnabled(false);
  _watch.Stop();
  _watch = StartRoutine(Watch());
}

Routine BackroomsEntranceTrigger::Watch() {
  while (CheckFall()) co_await NextStep();
}

bool BackroomsEntranceTrigger::CheckFall() {
  PlayerControllerBase* player = _player;
  if (!player) {
    CancelEntrance();
    return false;
  }
  if (player->GetPosition().y > clipHeight) {
    if (!player->IsGrounded()) return true;
    CancelEntrance();
    return false;
  }
  if (dynamic_cast<PlayerBearController*>(player)) player->ignoreAllCollisions = true;
  return false;
}

// The collider went off with the bear inside, and so sent no exit: the bear is let go here, or its
// next fall through the volume would count as no entry at all.
void BackroomsEntranceTrigger::CancelEntrance() {
  if (PlayerControllerBase* player = _player) RemovePlayer(*player);
  _player = nullptr;
  if (_collider) _collider->SetEnabled(true);
  _watch.Stop();
}

void BackroomsLoopTeleporter::Describe(Type<BackroomsLoopTeleporter>& type) {
  type.Extends<PlayerTrigger>().Field("exitOffset", &BackroomsLoopTeleporter::exitOffset);
}

// Each client moves its own bear; a copy of someone else's follows what its owner sends.
void BackroomsLoopTeleporter::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  if (!enteringPlayer.IsLocalPlayer()) return;
  enteringPlayer.SetPosition(enteringPlayer.GetPosition() + exitOffset);
}

}  // namespace Qel
