// Gives the scene's sun the shadows that this scene was made for, whatever the quality settings
// would pick: a dark level with short, crisp shadows, say.
#pragma once

#include "engine/render/Light.h"

namespace Qel {

enum class ShadowResolution { Low, Medium, High, VeryHigh };

class EditorOverrideLightSettings : public Component {
 public:
  static void Describe(Type<EditorOverrideLightSettings>& type);
  void OnStart() override;

 private:
  ShadowResolution resolution = ShadowResolution::High;
  Shadows shadowType = Shadows::Soft;
  float shadowDistance = 20;
};

}  // namespace Qel
