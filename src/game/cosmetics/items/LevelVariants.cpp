/*
 * Turns an item's level into a colour, material, mesh or stretch of texture. The base class passes
 * the level from the equip event to SetItemLevel, where all but the slicer look up their entry
 * with AtLevel. That clamps the level but has nothing to return from an empty list, so each list
 * needs at least one entry. A missing renderer or mesh filter leaves the item as it is.
 */
#include "game/cosmetics/items/LevelVariants.h"

#include "engine/model/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/world/Type.h"

namespace Qel {

void CosmeticLevelColorChanger::Describe(Type<CosmeticLevelColorChanger>& type) {
  type.Field("levelColors", &CosmeticLevelColorChanger::levelColors, Required)
      .Field("materialIndex", &CosmeticLevelColorChanger::materialIndex);
}

void CosmeticLevelColorChanger::SetItemLevel(int itemLevel) {
  if (auto* renderer = Get<Renderer>()) {
    renderer->OwnMaterial(materialIndex)->color = AtLevel(levelColors, itemLevel);
  }
}

void CosmeticLevelMaterialChanger::Describe(Type<CosmeticLevelMaterialChanger>& type) {
  type.Field("levelMaterials", &CosmeticLevelMaterialChanger::levelMaterials, Required)
      .Field("materialIndex", &CosmeticLevelMaterialChanger::materialIndex);
}

void CosmeticLevelMaterialChanger::SetItemLevel(int itemLevel) {
  if (auto* renderer = Get<Renderer>()) {
    renderer->SetMaterial(AtLevel(levelMaterials, itemLevel), materialIndex);
  }
}

void CosmeticLevelMeshChanger::Describe(Type<CosmeticLevelMeshChanger>& type) {
  type.Field("meshFilter", &CosmeticLevelMeshChanger::meshFilter)
      .Field("levelMeshes", &CosmeticLevelMeshChanger::levelMeshes, Required);
}

void CosmeticLevelMeshChanger::SetItemLevel(int itemLevel) {
  if (meshFilter) meshFilter->SetMesh(AtLevel(levelMeshes, itemLevel));
}

void CosmeticLevelUvOffseter::Describe(Type<CosmeticLevelUvOffseter>& type) {
  type.Field("offsets", &CosmeticLevelUvOffseter::offsets, Required);
}

void CosmeticLevelUvOffseter::SetItemLevel(int itemLevel) {
  if (auto* renderer = Get<Renderer>()) {
    renderer->OwnMaterial()->textureOffset = AtLevel(offsets, itemLevel);
  }
}

void CosmeticLevelUvSlicer::Describe(Type<CosmeticLevelUvSlicer>& type) {
  type.Field("sliceCount", &CosmeticLevelUvSlicer::sliceCount);
}

void CosmeticLevelUvSlicer::SetItemLevel(int itemLevel) {
  auto* renderer = Get<Renderer>();
  if (!renderer) return;
  // With 4 slices, level 3 gives a width of 0.25 and an offset of (3 - 1) * 0.25 = 0.5, the third
  // slice. Level 9 is clamped to 4 and gives 0.75, level 0 to 1 and gives 0. The count must be at
  // least 1.
  const float width = 1.0f / sliceCount;
  Material& material = *renderer->OwnMaterial();
  material.textureScale = {width, 1};
  material.textureOffset = {(Clamp(itemLevel, 1, sliceCount) - 1) * width, 0};
}

}  // namespace Qel
