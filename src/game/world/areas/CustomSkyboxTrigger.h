// A place with a sky of its own: while the local player is inside, the scene's sky is another, and
// decorations far out in it (planets, an aurora) stay round the camera.
#pragma once

#include <memory>

#include "game/world/areas/LightingAreas.h"

namespace Qel {

struct Material;

class CustomSkyboxTrigger : public LocalPlayerArea {
 public:
  static void Describe(Type<CustomSkyboxTrigger>& type);
  void OnStart() override;
  void OnLateFrame() override;

 private:
  // Just inside the camera's far clip, where nothing else is drawn beyond them.
  static constexpr float FAR_SHARE = 0.99f;

  void OnLocalPlayerCrossed(bool isInside) override;

  std::shared_ptr<Material> newSkybox;  // none keeps the scene's
  Ref<Object> skyboxElements;           // of unit radius
  std::shared_ptr<Material> _originalSkybox;
};

}  // namespace Qel
