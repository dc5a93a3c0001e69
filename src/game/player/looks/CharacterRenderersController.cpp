/*
 * Keeps the list of renderers that show a character, and switches them together. Cosmetics add the
 * renderers named by their CosmeticEventHandler when put on, and after they are taken off the list
 * is swept for dead references.
 */
#include "game/player/looks/CharacterRenderersController.h"

#include "engine/base/Lists.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/TrailRenderer.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/cosmetics/CosmeticEventHandler.h"

namespace Qel {
namespace {

// Trails are kept off the list, so that switching the whole character neither starts nor stops
// them.
bool IsListable(Drawable* renderer) { return renderer && !dynamic_cast<TrailRenderer*>(renderer); }

}  // namespace

void CharacterRenderersController::Describe(Type<CharacterRenderersController>& type) {
  type.Field("characterRootTransform", &CharacterRenderersController::characterRootTransform)
      .Field("playerRenderers", &CharacterRenderersController::playerRenderers);
}

void CharacterRenderersController::EnablePlayerRenderers(bool enable) {
  for (Drawable* renderer : Living(playerRenderers)) renderer->SetEnabled(enable);
}

void CharacterRenderersController::AddRendererToPlayer(Drawable* renderer) {
  if (!IsListable(renderer)) return;
  // Stands before the check for duplicates, so that a renderer already listed is switched on as
  // well.
  renderer->SetEnabled(true);
  if (!Contains(playerRenderers, Ref<Drawable>(renderer))) playerRenderers.emplace_back(renderer);
}

void CharacterRenderersController::RemoveRendererFromPlayer(Drawable* renderer) {
  if (!IsListable(renderer)) return;
  // Goes dark even if it was never listed. One removal is enough for what AddRendererToPlayer put
  // in, as it lists nothing twice.
  renderer->SetEnabled(false);
  RemoveFirst(playerRenderers, Ref<Drawable>(renderer));
}

void CharacterRenderersController::ClearNullRenderers() { RemoveDead(playerRenderers); }

void CharacterRenderersController::HandleCosmeticsChange(const CosmeticWithLevelV2& /*item*/,
                                                         bool gotEquipped, Object* instance) {
  if (!gotEquipped) {
    // The model lives to the end of this frame.
    QELUtils::InvokeAfterFrames(*this, 1, [this] { ClearNullRenderers(); });
  } else if (const auto* handler = instance ? instance->Get<CosmeticEventHandler>() : nullptr) {
    for (Drawable* renderer : Living(handler->renderers)) AddRendererToPlayer(renderer);
  }
}

}  // namespace Qel
