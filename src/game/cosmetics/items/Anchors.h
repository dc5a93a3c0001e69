// Items that move the places where other items hang, and pieces that follow such a move.
#pragma once

#include "game/cosmetics/CosmeticEventHandler.h"
#include "game/cosmetics/catalogue/CosmeticDataV2.h"

namespace Qel {

/// Taking it off puts those anchors back to their defaults, whatever they were before.
class CosmeticAnchorPointSetter : public CosmeticEventListener {
 public:
  struct AnchorSetterSettings {
    static void Describe(Type<AnchorSetterSettings>& type);

    AnchorPoint anchor = AnchorPoint::None;
    Vec3 offset = VEC_ZERO;  // the other two count only when this is not zero
    Vec3 eulerAngles = VEC_ZERO;
    Vec3 scale = VEC_ONE;
  };

  static void Describe(Type<CosmeticAnchorPointSetter>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnCosmeticUnequiped(CosmeticEventData eventData) override;

 private:
  std::vector<AnchorSetterSettings> anchorSettings;
};

/// A piece that belongs at one anchor, of an item that hangs on another.
class CosmeticOverrideAnchor : public CosmeticEventListener {
 public:
  static void Describe(Type<CosmeticOverrideAnchor>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void SetAnchor(BearCosmetics& bear);

 private:
  AnchorPoint anchorType = AnchorPoint::None;
  AnchorPoint parentAnchorType = AnchorPoint::None;
};

}  // namespace Qel
