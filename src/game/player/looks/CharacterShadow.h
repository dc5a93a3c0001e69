// The blob under a character.
#pragma once

#include "engine/world/Layers.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class CharacterShadow : public QelBehaviour {
 public:
  void SetCharacter(Object&, LayerMask /*groundDetectionLayers*/) {}
  void EnableShadow(bool) {}
};

}  // namespace Qel
