/*
 * Describes the meshes and material of each key shape and looks a record up by its type. The
 * type's number serves as the position, so the records must stand in the order of KeyType.
 */
#include "game/world/collectibles/KeyShapeDataList.h"

#include "engine/base/Lists.h"
#include "engine/content/Assets.h"
#include "engine/model/Mesh.h"
#include "engine/render/Material.h"

namespace Qel {

void KeyShapeData::Describe(Type<KeyShapeData>& type) {
  type.Field("keyType", &KeyShapeData::keyType, Required)
      .Field("keyMesh", &KeyShapeData::keyMesh, Required)
      .Field("shapeMesh", &KeyShapeData::shapeMesh, Required)
      .Field("keyColorMaterial", &KeyShapeData::keyColorMaterial, Required);
}

void KeyShapeDataList::Describe(Type<KeyShapeDataList>& type) {
  type.Field("keyShapeDataList", &KeyShapeDataList::keyShapeDataList, Required);
}

const KeyShapeData& KeyShapeDataList::GetShapeData(KeyType type) const {
  // With five records, Star, number 7, gives the one at 4. An empty list has no last record, and
  // at() throws.
  return keyShapeDataList.at(Clamp(static_cast<int>(type), 0, Count(keyShapeDataList) - 1));
}

}  // namespace Qel
