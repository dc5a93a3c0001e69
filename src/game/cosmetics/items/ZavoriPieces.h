// Items that move, dress or rebuild Zavori. Without a bear, or on a bear that has no Zavori, their
// pieces stay on the model.
#pragma once

#include <string>

#include "game/cosmetics/CosmeticEventHandler.h"

namespace Qel {

/// Shows a piece in place of one of Zavori's parts.
class ReplaceZavoriHead : public CosmeticEventListener {
 public:
  static void Describe(Type<ReplaceZavoriHead>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnCosmeticUnequiped(CosmeticEventData eventData) override;

 private:
  void ShowOriginal(BearCosmetics& bear, const Object& part, bool show) const;

  Ref<Object> newHead;
  std::string bodyElementToReplace = "head";
  bool replaceEyes = true;
};

/// Its object becomes Zavori's seat, in place of the sling.
class ZavoriAnchor : public CosmeticEventListener {
 public:
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnCosmeticUnequiped(CosmeticEventData eventData) override;

 private:
  Ref<Object> _zavori;
  Ref<Object> _straps;
  Vec3 _slingPosition = VEC_ZERO;
};

/// On tops: the sling's straps go under them, so that they do not poke out through the cloth. The
/// pouch stays.
class HideZavoriStraps : public CosmeticEventListener {
 public:
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnCosmeticUnequiped(CosmeticEventData eventData) override;

 private:
  static void ShowStraps(BearCosmetics* bear, bool show);
};

class ZavoriHandCosmetic : public CosmeticEventListener {
 public:
  static void Describe(Type<ZavoriHandCosmetic>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnCosmeticUnequiped(CosmeticEventData eventData) override;

 private:
  Ref<Object> handItem;
};

/// Moves the rider's seat when the giant Zavori wears this item.
class OverrideGiantZavoriHeadAnchor : public CosmeticEventListener {
 public:
  static void Describe(Type<OverrideGiantZavoriHeadAnchor>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;

 private:
  Ref<Object> anchorOverride;
};

/// Gives Zavori a second pair of the bear's glasses.
class GlassesBearZavori : public CosmeticEventListener {
 public:
  static void Describe(Type<GlassesBearZavori>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnCosmeticUnequiped(CosmeticEventData eventData) override;

 private:
  Ref<Object> zavoriGlasses;
};

}  // namespace Qel
