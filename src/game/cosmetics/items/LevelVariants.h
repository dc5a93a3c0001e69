// Items that look different at each of their levels. All but the mesh changer work on the renderer
// of their own object.
#pragma once

#include <memory>

#include "engine/base/Color.h"
#include "engine/base/Lists.h"
#include "game/cosmetics/CosmeticEventHandler.h"

namespace Qel {

struct Material;
struct Mesh;

/// Level 1 is the first entry, and a level beyond the list is the last.
template <class T>
const T& AtLevel(const std::vector<T>& perLevel, int itemLevel) {
  return perLevel.at(Clamp(itemLevel, 1, Count(perLevel)) - 1);
}

class CosmeticLevelVariant : public CosmeticEventListener {
 public:
  void OnCosmeticEquiped(CosmeticEventData eventData) final { SetItemLevel(eventData.itemLevel); }
  virtual void SetItemLevel(int itemLevel) = 0;
};

class CosmeticLevelColorChanger : public CosmeticLevelVariant {
 public:
  static void Describe(Type<CosmeticLevelColorChanger>& type);
  void SetItemLevel(int itemLevel) override;

 private:
  std::vector<Color> levelColors;
  int materialIndex = 0;
};

class CosmeticLevelMaterialChanger : public CosmeticLevelVariant {
 public:
  static void Describe(Type<CosmeticLevelMaterialChanger>& type);
  void SetItemLevel(int itemLevel) override;

 private:
  std::vector<std::shared_ptr<Material>> levelMaterials;
  int materialIndex = 0;
};

class CosmeticLevelMeshChanger : public CosmeticLevelVariant {
 public:
  static void Describe(Type<CosmeticLevelMeshChanger>& type);
  void SetItemLevel(int itemLevel) override;

 private:
  Ref<Renderer> meshFilter;
  std::vector<std::shared_ptr<const Mesh>> levelMeshes;
};

class CosmeticLevelUvOffseter : public CosmeticLevelVariant {
 public:
  static void Describe(Type<CosmeticLevelUvOffseter>& type);
  void SetItemLevel(int itemLevel) override;

 private:
  std::vector<Vec2> offsets;
};

/// The picture is a row of equal slices, one for each level.
class CosmeticLevelUvSlicer : public CosmeticLevelVariant {
 public:
  static void Describe(Type<CosmeticLevelUvSlicer>& type);
  void SetItemLevel(int itemLevel) override;

 private:
  int sliceCount = 2;
};

}  // namespace Qel
