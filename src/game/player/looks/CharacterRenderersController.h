// The renderers of a character.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class CosmeticDataV2;

class CharacterRenderersController : public QelBehaviour {
 public:
  void EnablePlayerRenderers(bool) {}
  void HandleCosmeticsChange(const CosmeticDataV2*, bool /*gotEquipped*/, Object* /*instance*/) {}

  Ref<Object> characterRootTransform;
};

}  // namespace Qel
