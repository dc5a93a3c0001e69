// A second camera that draws a 1:25 model of distant scenery behind the main one. The model stands
// around where this camera begins, on the layer "Skybox". While it is disabled the main camera
// draws the sky itself.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class Camera;

class SkyboxCamera : public QelBehaviour {
 public:
  static void Describe(Type<SkyboxCamera>& type);
  void OnCreate() override;
  void OnEnable() override { TakeOverSky(true); }
  void OnDisable() override { TakeOverSky(false); }
  void OnLateFrame() override;

  /// The place in the level that answers to this camera's starting point.
  void SetOffset(Vec3 newOffset) { _positionOffset = newOffset; }
  Camera& GetCamera() const { return *_myCamera; }

  static inline Ref<SkyboxCamera> instance;

 private:
  void TakeOverSky(bool enable);

  Vec3 _positionOffset = VEC_ZERO;

  Vec3 _startPos = VEC_ZERO;
  Ref<Camera> _myCamera;
};

}  // namespace Qel
