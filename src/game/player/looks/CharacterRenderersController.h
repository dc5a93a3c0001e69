// The renderers of a character.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class Drawable;
struct CosmeticWithLevelV2;

class Drawable;

class CharacterRenderersController : public QelBehaviour {
 public:
  void EnablePlayerRenderers(bool) {}
  void AddRendererToPlayer(Drawable*) {}
  void RemoveRendererFromPlayer(Drawable*) {}
  void HandleCosmeticsChange(const CosmeticWithLevelV2&, bool /*gotEquipped*/,
                             Object* /*instance*/) {}

  Ref<Object> characterRootTransform;
};

}  // namespace Qel
