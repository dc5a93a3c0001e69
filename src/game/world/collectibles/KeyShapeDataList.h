// The eight looks of keys, and of the locks that they fit.
#pragma once

#include <memory>
#include <vector>

#include "engine/world/Component.h"

namespace Qel {

class Renderer;
struct Material;
struct Mesh;

enum class KeyType { Boss, Square, Triangle, Coin, Puzzle, Circle, SemiCircle, Star };

/// Of a key's id, or that of the bear whom it frees.
constexpr KeyType KeyTypeOf(int id) { return static_cast<KeyType>(id % 8); }

struct KeyShapeData {
  /// The slot of both meshes that `keyColorMaterial` is for.
  static constexpr int COLOR_SLOT = 1;

  static void Describe(Type<KeyShapeData>& type);

  KeyType keyType = KeyType::Boss;
  std::shared_ptr<const Mesh> keyMesh;
  std::shared_ptr<const Mesh> shapeMesh;  // its symbol alone
  std::shared_ptr<Material> keyColorMaterial;
};

struct KeyShapeDataList {
  static constexpr const char* FOLDER = "Data";
  static void Describe(Type<KeyShapeDataList>& type);

  /// A type past the end gives the last record.
  const KeyShapeData& GetShapeData(KeyType type) const;
  const KeyShapeData& GetShapeDataFromKeyId(int keyId) const {
    return GetShapeData(KeyTypeOf(keyId));
  }

  std::vector<KeyShapeData> keyShapeDataList;  // in the order of the types
};

}  // namespace Qel
