// A trigger in front of a wall, within which a bear climbs. It faces into the wall, and its top is
// the lip that the bear vaults over.
#pragma once

#include "game/core/MaterialTypeManager.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class Climbable : public PlayerTrigger {
 public:
  using MaterialClimbType = MaterialTypeManager::MaterialClimbType;

  static void Describe(Type<Climbable>& type);

  float GetTopHeight() const;
  MaterialClimbType GetMaterialClimbableObject() const { return materialClimbType; }

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
  void OnPlayerExit(PlayerControllerBase* exitingPlayer) override;

  MaterialClimbType materialClimbType = MaterialClimbType::Vine;
};

}  // namespace Qel
