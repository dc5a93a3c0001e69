/*
 * Passes the news of putting on and taking off from a model's root to its listeners, and looks
 * after a piece that an item has moved out of its model. The lists of listeners and renderers are
 * filled when the item is put on, so removal and lighting rely on that having come first.
 */
#include "game/cosmetics/CosmeticEventHandler.h"

#include "engine/base/Lists.h"
#include "engine/render/Renderer.h"
#include "engine/world/Type.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

template <class T>
void FillIfEmpty(std::vector<Ref<T>>& list, const Object& model) {
  if (!list.empty()) return;
  for (T* component : model.GetAllInChildren<T>(Inactive::Include)) list.emplace_back(component);
}

}  // namespace

bool CosmeticEventData::IsEquippedOnLocalPlayer() const {
  return bear && bear->IsPlayer() && bear->GetPlayer()->IsLocalPlayer();
}

// Once it has no parent, the piece no longer hides with the model, so it is hidden by hand if the
// model is inactive already.
void CosmeticEventListenerExternalChild::DetachChild(Object& child) {
  _targetTransform = child;
  _isTransformInChildren = false;
  child.SetParent(nullptr);
  if (!GetObject().IsActive()) child.SetActive(false);
}

// Back under the model, the piece is destroyed along with it.
void CosmeticEventListenerExternalChild::AttachChild() {
  if (!_targetTransform) return;
  _targetTransform->SetParent(&GetObject());
  _isTransformInChildren = true;
}

void CosmeticEventListenerExternalChild::ShowDetachedChild(bool show) {
  if (_targetTransform && !_isTransformInChildren) _targetTransform->SetActive(show);
}

// Covers a model destroyed without a removal, which would leave the detached piece behind in the
// world.
void CosmeticEventListenerExternalChild::OnDestroy() {
  if (_targetTransform && !_isTransformInChildren) Destroy(*_targetTransform);
}

void CosmeticEventHandler::Describe(Type<CosmeticEventHandler>& type) {
  type.Field("listeners", &CosmeticEventHandler::listeners)
      .Field("renderersIgnoreBearLightProbe", &CosmeticEventHandler::renderersIgnoreBearLightProbe)
      .Field("renderers", &CosmeticEventHandler::renderers);
}

void CosmeticEventHandler::OnCosmeticEquipped(CosmeticEventData eventData) {
  // Before any listener moves a piece out of the model, or Zavori into it.
  FillIfEmpty(listeners, GetObject());
  // Inactive renderers are gathered too, so parts that are shown later are included.
  FillIfEmpty(renderers, GetObject());
  for (CosmeticEventListener* listener : Living(listeners)) {
    Guarded(*listener, [&] { listener->OnCosmeticEquiped(eventData); });
  }
}

void CosmeticEventHandler::OnCosmeticRemoved(CosmeticEventData eventData) {
  for (CosmeticEventListener* listener : Living(listeners)) {
    Guarded(*listener, [&] { listener->OnCosmeticUnequiped(eventData); });
  }
}

// Changes nothing before the item is put on if content left the list empty.
void CosmeticEventHandler::SetLightProbeAnchors(Object& anchor) {
  if (renderersIgnoreBearLightProbe) return;
  for (Renderer* renderer : Living(renderers)) {
    if (renderer->UsesLightProbes()) renderer->SetProbeAnchor(&anchor);
  }
}

}  // namespace Qel
