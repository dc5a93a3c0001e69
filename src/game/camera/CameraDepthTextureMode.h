// Has the camera on its object keep its depth for shaders, from the moment it is made.
#pragma once

#include "engine/render/Camera.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class CameraDepthTextureMode : public QelBehaviour {
 public:
  static void Describe(Type<CameraDepthTextureMode>& type);
  void OnCreate() override;

  DepthTextureMode depthTextureMode = DepthTextureMode::None;
};

}  // namespace Qel
