/*
 * Both listeners act when an item goes on a bear. The setter writes its list of transforms into
 * the bear's anchors, and writes default ones in their place when the item comes off. The override
 * reads two anchors and places its own object by how they differ, so it reflects the anchors as
 * they stand when SetAnchor runs.
 */
#include "game/cosmetics/items/Anchors.h"

#include "engine/world/Type.h"
#include "game/cosmetics/BearCosmetics.h"

namespace Qel {

void CosmeticAnchorPointSetter::AnchorSetterSettings::Describe(Type<AnchorSetterSettings>& type) {
  type.Field("anchor", &AnchorSetterSettings::anchor, Required)
      .Field("offset", &AnchorSetterSettings::offset)
      .Field("eulerAngles", &AnchorSetterSettings::eulerAngles)
      .Field("scale", &AnchorSetterSettings::scale);
}

void CosmeticAnchorPointSetter::Describe(Type<CosmeticAnchorPointSetter>& type) {
  type.Field("anchorSettings", &CosmeticAnchorPointSetter::anchorSettings);
}

void CosmeticAnchorPointSetter::OnCosmeticEquiped(CosmeticEventData eventData) {
  if (!eventData.bear) return;
  // The names bind by position to the fields of AnchorSetterSettings, while the transform below
  // takes scale before the angles. Reordering either type's fields would mix up the values.
  for (const auto& [anchor, offset, eulerAngles, scale] : anchorSettings) {
    eventData.bear->SetAnchorTransform(anchor, {nullptr, offset, scale, eulerAngles});
  }
}

void CosmeticAnchorPointSetter::OnCosmeticUnequiped(CosmeticEventData eventData) {
  if (!eventData.bear) return;
  for (const auto& setting : anchorSettings) eventData.bear->SetAnchorTransform(setting.anchor, {});
}

void CosmeticOverrideAnchor::Describe(Type<CosmeticOverrideAnchor>& type) {
  type.Field("anchorType", &CosmeticOverrideAnchor::anchorType, Required)
      .Field("parentAnchorType", &CosmeticOverrideAnchor::parentAnchorType, Required);
}

void CosmeticOverrideAnchor::OnCosmeticEquiped(CosmeticEventData eventData) {
  if (eventData.bear) SetAnchor(*eventData.bear);
}

void CosmeticOverrideAnchor::SetAnchor(BearCosmetics& bear) {
  const BearCosmetics::AnchorData& own = bear.GetAnchorData(anchorType);
  const BearCosmetics::AnchorData& parent = bear.GetAnchorData(parentAnchorType);
  // The piece hangs from the parent anchor, so it moves only by the difference: an own offset of
  // (0, 3, 0) under a parent offset of (0, 1, 0) gives (0, 2, 0).
  GetObject().SetLocalPosition(own.offset - parent.offset);
  GetObject().SetLocalScale(own.scale * parent.scale);
  GetObject().SetLocalRotation(Euler(own.eulerAngles - parent.eulerAngles));
}

}  // namespace Qel
