/*
 * Places the arrow anew on each late frame, above the local player and turned to the target.
 * SetTargetCage stores the cage's position and RemoveCage drops it, while the gate is asked afresh
 * each time.
 */
#include "game/world/cages/KeyHelper.h"

#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/player/PlayerBearController.h"
#include "game/world/cages/BearCage.h"
#include "game/world/cages/BearGate.h"
#include "game/world/cages/CageKeyManager.h"

namespace Qel {

void KeyHelper::Describe(Type<KeyHelper>& type) {
  type.Operation("ToggleHelp", &KeyHelper::ToggleHelp);
}

void KeyHelper::OnLateFrame() {
  if (!localPlayer) return;
  const std::optional<Vec3> target = Target();
  // Moving the arrow away leaves its object active, so this method keeps running and can bring it
  // back.
  if (!_isHelperActive || !target) return GetObject().SetPosition(OUT_OF_SIGHT);
  GetObject().SetPosition(localPlayer->GetPosition() + HELPER_POSITION_OFFSET);
  GetObject().LookAt(*target);
}

std::optional<Vec3> KeyHelper::Target() const {
  const BearGate* gate = BearGate::instance;
  if (gate && gate->IsReadyToBeOpened()) return gate->GetDoorPos();
  if (_hasKey) return _targetCagePosition;
  return std::nullopt;
}

void KeyHelper::SetTargetCage(int keyID) {
  const BearCage* cage =
      game && game->cageKeyManager ? game->cageKeyManager->FindCage(keyID) : nullptr;
  // An id without a cage leaves the former target in place.
  if (!cage) return;
  _targetCagePosition = cage->GetObject().Position() + TARGET_CAGE_OFFSET;
  _hasKey = true;
}

}  // namespace Qel
