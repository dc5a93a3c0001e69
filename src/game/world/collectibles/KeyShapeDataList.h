// What each kind of key looks like.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"

namespace Qel {

struct Mesh;

struct KeyShapeData {
  std::shared_ptr<const Mesh> keyMesh;
  std::shared_ptr<Material> keyColorMaterial;
};

struct KeyShapeDataList {
  static constexpr const char* FOLDER = "Data";
  static void Describe(Type<KeyShapeDataList>&) {}

  const KeyShapeData& GetShapeDataFromKeyId(int keyId) const {
    return keyShapeDataList.at(keyId % 8);
  }

  std::vector<KeyShapeData> keyShapeDataList;
};

}  // namespace Qel
