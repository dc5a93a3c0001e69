// What a bear wears.
#pragma once

#include "engine/base/Event.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class CosmeticDataV2;
class PlayerBearController;
struct Material;

class BearCosmetics : public QelBehaviour {
 public:
  void SetPlayer(PlayerBearController&) {}

  /// The item, whether it was put on, and its model if it has one.
  Event<const CosmeticDataV2*, bool, Object*> onEquipmentChanged;
  std::shared_ptr<Material> skinMaterial;
};

}  // namespace Qel
