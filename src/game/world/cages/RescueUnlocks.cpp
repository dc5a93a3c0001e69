/*
 * Compares the total of saved bears with a threshold. LevelBlocker uses the host's save and works
 * out its whole state again with each update of it, so it can change during a visit.
 * EnableOnBearCount looks once, at start, in the local player's save, and what it destroys stays
 * gone until the scene is loaded again.
 */
#include "game/world/cages/RescueUnlocks.h"

#include "engine/base/Lists.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/core/save/SaveGame.h"
#include "game/online/session/QELMultiplayerManager.h"

namespace Qel {

void LevelBlocker::Describe(Type<LevelBlocker>& type) {
  type.Field("requiredAmount", &LevelBlocker::requiredAmount, Required)
      .Field("disableObjects", &LevelBlocker::disableObjects)
      .Field("mainCollider", &LevelBlocker::mainCollider, Required)
      .Field("currentBearCountDisplay", &LevelBlocker::currentBearCountDisplay, Required)
      .Field("requiredBearCountDisplay", &LevelBlocker::requiredBearCountDisplay, Required);
}

int LevelBlocker::GetSavedBearsCountForUnlocks() {
  return hostSaveData().GetTotalSavedBearsCount();
}

void LevelBlocker::OnStart() {
  QELMultiplayerManager::OnHostSaveUpdated.Subscribe(this, &LevelBlocker::UpdateLevelBlocker);
  // Sets the state at once, without waiting for the first update.
  UpdateLevelBlocker();
}

void LevelBlocker::UpdateLevelBlocker() {
  const int count = GetSavedBearsCountForUnlocks();
  // Reaching the amount is enough: with 10 required, 9 bears block and 10 do not.
  const bool isBlocking = count < requiredAmount;
  currentBearCountDisplay->SetText(std::to_string(count));
  requiredBearCountDisplay->SetText(fmt::format("/{}", requiredAmount));
  mainCollider->SetEnabled(isBlocking);
  GetObject().SetActive(isBlocking);
  for (Object* object : Living(disableObjects)) object->SetActive(!isBlocking);
}

void EnableOnBearCount::Describe(Type<EnableOnBearCount>& type) {
  type.Field("bearCountCondition", &EnableOnBearCount::bearCountCondition, Required);
}

void EnableOnBearCount::OnStart() {
  // An equal count keeps the object.
  if (gameSaveData().GetTotalSavedBearsCount() < bearCountCondition) Destroy(GetObject());
}

}  // namespace Qel
