/*
 * Shows or hides the mole door and the mole from save flags. Both read them only in `OnStart`, so
 * finishing the dialogue changes the save at once but what is on show only at the next start.
 */
#include "game/levels/moles/MoleComponents.h"

#include "engine/world/Type.h"
#include "game/core/save/SaveGame.h"

namespace Qel {

void MoleDoor::Describe(Type<MoleDoor>& type) {
  type.Field("openedDoor", &MoleDoor::openedDoor, Required)
      .Field("closedDoor", &MoleDoor::closedDoor, Required);
}

void MoleDoor::OnStart() {
  const bool isOpen = hostSaveData().AreMolesUnlocked();
  openedDoor->SetActive(isOpen);
  closedDoor->SetActive(!isOpen);
}

void MoleUnlockNPC::Describe(Type<MoleUnlockNPC>& type) {
  type.Operation("OnDialogueComplete", &MoleUnlockNPC::OnDialogueComplete);
}

void MoleUnlockNPC::OnStart() {
  const SaveGame& save = gameSaveData();
  GetObject().SetActive(save.HasBeatenFinalBoss() && !save.AreMolesUnlocked());
}

void MoleUnlockNPC::OnDialogueComplete() { gameSaveData().SetMolesUnlocked(true); }

}  // namespace Qel
