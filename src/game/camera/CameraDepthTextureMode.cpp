/*
 * Copies the configured mode to the camera once, at creation, so later changes to the field do not
 * reach it.
 */
#include "game/camera/CameraDepthTextureMode.h"

#include "engine/world/Type.h"

namespace Qel {

void CameraDepthTextureMode::Describe(Type<CameraDepthTextureMode>& type) {
  type.Field("depthTextureMode", &CameraDepthTextureMode::depthTextureMode);
}

void CameraDepthTextureMode::OnCreate() { Require<Camera>().depthTextureMode = depthTextureMode; }

}  // namespace Qel
