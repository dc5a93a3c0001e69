// The renderers that make up a character, so that all of it can blink or vanish at once. What it
// wears joins the list.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class Drawable;
struct CosmeticWithLevelV2;

class CharacterRenderersController : public QelBehaviour {
 public:
  static void Describe(Type<CharacterRenderersController>& type);

  void EnablePlayerRenderers(bool enable);
  // These two also switch the renderer on or off. They leave a trail alone.
  void AddRendererToPlayer(Drawable* renderer);
  void RemoveRendererFromPlayer(Drawable* renderer);
  void ClearNullRenderers();
  void HandleCosmeticsChange(const CosmeticWithLevelV2& item, bool gotEquipped, Object* instance);

  /// What leans into a turn.
  Ref<Object> characterRootTransform;
  std::vector<Ref<Drawable>> playerRenderers;
};

}  // namespace Qel
