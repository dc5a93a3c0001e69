/*
 * Ties the scenery camera's pose and field of view to the main camera. Enabling and disabling both
 * go through TakeOverSky, which passes the clearing of the sky between the two cameras.
 */
#include "game/camera/staging/SkyboxCamera.h"

#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"

namespace Qel {

void SkyboxCamera::Describe(Type<SkyboxCamera>& type) {
  // Runs after the camera brain, so that it copies this frame's view and not the last one's.
  type.Order(CAMERA_BRAIN_ORDER + 1)
      .Field("positionOffset", &SkyboxCamera::_positionOffset)
      .Operation("SetOffset", &SkyboxCamera::SetOffset);
}

void SkyboxCamera::OnCreate() {
  instance = this;
  _startPos = GetObject().Position();
  _myCamera = Require<Camera>();
  _myCamera->SetEnabled(IsEnabled());
}

void SkyboxCamera::TakeOverSky(bool enable) {
  // Either may have gone first when the scene is being taken down.
  if (_myCamera) _myCamera->SetEnabled(enable);
  if (cameraManager && cameraManager->mainCamera)
    cameraManager->mainCamera->clear = enable ? ClearMode::DepthOnly : ClearMode::Sky;
}

void SkyboxCamera::OnLateFrame() {
  constexpr float MODEL_SCALE = 0.04f;
  const Camera& targetCamera = *cameraManager->mainCamera;
  const Object& eye = targetCamera.GetObject();
  _myCamera->SetEnabled(true);
  _myCamera->fieldOfView = targetCamera.fieldOfView;
  // An eye 50 units from the offset puts this camera 2 units from its start.
  GetObject().SetPose(_startPos + (eye.Position() - _positionOffset) * MODEL_SCALE, eye.Rotation());
}

}  // namespace Qel
