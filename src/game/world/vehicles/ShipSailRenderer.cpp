/*
 * Fades one sail by the angle between the camera's view and the sail's facing, swapping between an
 * opaque and a transparent material; the outcome stays in `_alpha`.
 */
#include "game/world/vehicles/ShipSailRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/world/Type.h"

namespace Qel {

void ShipSailRenderer::Describe(Type<ShipSailRenderer>& type) {
  using Self = ShipSailRenderer;
  type.Field("sailRenderer", &Self::sailRenderer, Required)
      .Field("sailOpaqueMaterial", &Self::sailOpaqueMaterial)
      .Field("sailTransparentMaterial", &Self::sailTransparentMaterial)
      .Field("sailsHideAngle", &Self::sailsHideAngle)
      .Field("sailsMinAlphaAngle", &Self::sailsMinAlphaAngle)
      .Field("sailsMinAlpha", &Self::sailsMinAlpha);
}

void ShipSailRenderer::UpdateSailTransparency(Vec3 cameraForward) {
  const float angle = Angle(cameraForward, GetObject().Forward());
  // Without a transparent material the sail stays opaque at any angle.
  if (angle >= sailsHideAngle || !sailTransparentMaterial) return RevertSailTransparency();
  // With the defaults, up to 20 degrees gives 0.1 and 32.5 degrees gives 0.1 + 12.5 / 25 = 0.6.
  // The clamp holds 1 from 42.5 degrees on, so the swap at 45 does not show as a jump.
  _alpha = Clamp01(sailsMinAlpha + std::max(angle - sailsMinAlphaAngle, 0.0f) /
                                       (sailsHideAngle - sailsMinAlphaAngle));
  sailRenderer->SetMaterial(sailTransparentMaterial);
  sailTransparentMaterial->SetFloat(ShaderPropertyAlpha, _alpha);
}

void ShipSailRenderer::RevertSailTransparency() {
  _alpha = 1;
  if (sailOpaqueMaterial) sailRenderer->SetMaterial(sailOpaqueMaterial);
}

}  // namespace Qel
