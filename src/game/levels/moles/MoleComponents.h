// The way into the mole levels, the short tunnel runs that open once the last boss is beaten: a
// door in a level that shows itself open or shut, and the mole in the village who opens them.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

/// Shows `openedDoor` when the room's host has the mole levels open, else `closedDoor`.
class MoleDoor : public QelBehaviour {
 public:
  static void Describe(Type<MoleDoor>& type);
  void OnStart() override;

 private:
  Ref<Object> openedDoor, closedDoor;
};

/// Stands in the village only for a player who has beaten the last boss and not yet heard it out;
/// the end of its dialogue opens the mole levels in that player's save.
class MoleUnlockNPC : public QelBehaviour {
 public:
  static void Describe(Type<MoleUnlockNPC>& type);
  void OnStart() override;
  void OnDialogueComplete();
};

}  // namespace Qel
