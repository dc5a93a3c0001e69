// A sky item: the local player sees another sky, with elements such as stars and a moon hung round
// the camera at the edge of its view, and a filter in front of each camera. Other bears and
// previews show none of it. It comes back after every load, and goes when the item comes off or the
// bear goes. Mole levels keep their own sky.
#pragma once

#include <memory>
#include <vector>

#include "game/cosmetics/CosmeticEventHandler.h"

namespace Qel {

class Camera;
struct Material;

class CustomSkyboxEffects : public CosmeticEventListener {
 public:
  static void Describe(Type<CustomSkyboxEffects>& type);
  void OnCosmeticEquiped(CosmeticEventData eventData) override;
  void OnCosmeticUnequiped(CosmeticEventData eventData) override;
  void OnLateFrame() override;
  void OnDisable() override;
  void OnDestroy() override;

  void ApplySkyboxEffects();
  void RemoveSkyboxEffects();
  void TryRevertSkyboxToOriginal();
  void CleanExistingFilters();
  void AttachScreenFilterToCamera(Camera& parentCamera);
  void DestroyCosmetic();
  void OnLevelLoaded(const std::string& levelName);
  int FilterCount() const { return static_cast<int>(_screenFilterClones.size()); }

  std::shared_ptr<Material> newSkybox;
  Ref<Object> screenFilterTemplate;  // a child of the item, kept switched off
  Ref<Object> skyboxElements;        // a child of the item, one unit across

 private:
  std::shared_ptr<Material> _originalSkybox;
  Ref<Camera> _targetCamera;
  std::vector<Ref<Object>> _screenFilterClones;
  bool _isWornByLocalPlayer = false;
};

}  // namespace Qel
