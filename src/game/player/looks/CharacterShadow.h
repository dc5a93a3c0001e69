// The dark blob straight below a character, by which a player judges where a jump will land.
#pragma once

#include "engine/world/Layers.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class CharacterShadow : public QelBehaviour {
 public:
  /// Leaves its parent, and follows that character from now on.
  void SetCharacter(Object& character, LayerMask groundDetectionLayers);
  void EnableShadow(bool enable) { GetObject().SetActive(enable); }
  void OnLateFrame() override;

 private:
  Ref<Object> _character;
  LayerMask _groundLayers;
};

}  // namespace Qel
