// One sail of the sand ship, which fades while the helmsman's camera looks along it, so that the
// way ahead stays in view.
#pragma once

#include <memory>

#include "game/core/QelBehaviour.h"

namespace Qel {

class Renderer;
struct Material;

class ShipSailRenderer : public QelBehaviour {
 public:
  static constexpr const char* ShaderPropertyAlpha = "_Alpha";

  static void Describe(Type<ShipSailRenderer>& type);
  /// Opaque unless the camera looks within `sailsHideAngle` of the sail's own facing.
  void UpdateSailTransparency(Vec3 cameraForward);
  void RevertSailTransparency();
  /// 1 while opaque.
  float Alpha() const { return _alpha; }

 private:
  Ref<Renderer> sailRenderer;
  std::shared_ptr<Material> sailOpaqueMaterial;
  std::shared_ptr<Material> sailTransparentMaterial;
  float sailsHideAngle = 45;      // degrees
  float sailsMinAlphaAngle = 20;  // degrees
  float sailsMinAlpha = 0.1f;
  float _alpha = 1;
};

}  // namespace Qel
