// How the model of an item learns that it has been put on or is about to be taken off: a handler on
// its root passes the news to the listeners that give the item its behaviour.
#pragma once

#include <vector>

#include "game/core/QelBehaviour.h"

namespace Qel {

class BearCosmetics;
class CosmeticDataV2;
class Renderer;

struct CosmeticEventData {
  bool IsEquippedOnLocalPlayer() const;

  /// Null for a preview on a tile.
  BearCosmetics* bear = nullptr;
  // A removal has neither.
  const CosmeticDataV2* cosmeticData = nullptr;
  int itemLevel = 0;
};

/// Each event comes at most once. No removal comes for a preview, or when the bear is destroyed.
class CosmeticEventListener : public QelBehaviour {
 public:
  virtual void OnCosmeticEquiped(CosmeticEventData eventData) = 0;
  virtual void OnCosmeticUnequiped(CosmeticEventData) {}
};

/// For an item with a part that leaves the bear, such as a pet. The part still shows, hides and
/// goes with the item.
class CosmeticEventListenerExternalChild : public CosmeticEventListener {
 public:
  void OnCosmeticUnequiped(CosmeticEventData) override { AttachChild(); }
  void OnEnable() override { ShowDetachedChild(true); }
  void OnDisable() override { ShowDetachedChild(false); }
  void OnDestroy() override;

 protected:
  void DetachChild(Object& child);
  void AttachChild();

 private:
  void ShowDetachedChild(bool show);

  Ref<Object> _targetTransform;
  bool _isTransformInChildren = true;
};

class CosmeticEventHandler : public Component {
 public:
  static void Describe(Type<CosmeticEventHandler>& type);

  void OnCosmeticEquipped(CosmeticEventData eventData);
  void OnCosmeticRemoved(CosmeticEventData eventData);
  /// Has `renderers` lit at the wearer's anchor, unless they keep their own.
  void SetLightProbeAnchors(Object& anchor);

  /// The first of that type, or null.
  template <class T>
  T* GetListener() const {
    for (const Ref<CosmeticEventListener>& listener : listeners) {
      if (auto* match = dynamic_cast<T*>(listener.Get())) return match;
    }
    return nullptr;
  }

  // A list that content leaves empty gets all that the model has, in order, when it is put on.
  std::vector<Ref<CosmeticEventListener>> listeners;
  bool renderersIgnoreBearLightProbe = false;
  /// These blink and hide with a player's bear, and are lit where it is.
  std::vector<Ref<Renderer>> renderers;
};

}  // namespace Qel
