// Drives the Camera on its object: shows the foremost virtual camera, and blends when another takes
// over. It runs after every other late hook, and only then looks at priorities and the blend time.
#pragma once

#include <optional>

#include "engine/rig/VirtualCamera.h"

namespace Qel {

/// Its place among the late hooks.
inline constexpr int CAMERA_BRAIN_ORDER = 10000;

class CameraBrain : public Component {
 public:
  static void Describe(Type<CameraBrain>& type);

  /// The one being shown or blended to, as of the last frame; null before the first.
  VirtualCamera* LiveCamera() const { return _live; }
  bool IsBlending() const { return _blend.has_value(); }
  /// This frame ends on the foremost camera, whatever the blend time and any blend under way.
  void Cut() { _isCutDue = true; }

  void OnLateFrame() override;

  float blendTime = 0.5f;  // seconds; 0 cuts
  bool ignoreTimeScale = false;

 private:
  struct Blend {
    Ref<VirtualCamera> source;  // followed for as long as it stays active
    CameraView from;
    float duration;
    float elapsed = 0;
  };

  void BeginBlend();
  CameraView AdvanceBlend(const CameraView& goal, float deltaTime, float aspect);
  void Show(const CameraView& view);

  Ref<VirtualCamera> _live;
  std::optional<Blend> _blend;
  std::optional<CameraView> _shown;
  bool _isCutDue = false;
};

}  // namespace Qel
