// A point of view that draws nothing itself. Of those that are active, the CameraBrain shows the
// one of highest priority; a tie goes to the one activated last.
#pragma once

#include <functional>

#include "engine/world/Component.h"

namespace Qel {

struct Lens {
  float fieldOfView = 60;  // vertical
  float nearClip = 0.1f;
  float farClip = 350;
};

/// Everything that the real camera takes over.
struct CameraView {
  Vec3 position = VEC_ZERO;
  Quat rotation = NO_ROTATION;
  Lens lens;
};

class VirtualCamera : public Component {
 public:
  /// What `followOffset` is measured in.
  enum class FollowSpace {
    World,
    Target,  // turns with the followed object
    Sight,   // +z leads level from the followed object toward the one looked at
  };

  static void Describe(Type<VirtualCamera>& type);
  /// Null when none is active.
  static VirtualCamera* Foremost();

  /// Places its object, with no damping from where it was.
  void ForcePose(Vec3 position, Quat rotation);
  /// Moves and turns its object after its targets. The brain calls it while the camera is in view.
  void Track(float deltaTime, float aspect);
  /// Its object's pose, shaken by the noise.
  CameraView View() const;

  void OnEnable() override;
  void OnDisable() override;

  int priority = 10;
  float fieldOfView = Lens().fieldOfView;
  float nearClip = Lens().nearClip;
  float farClip = Lens().farClip;

  Ref<Object> follow;
  Vec3 followOffset{0, 3, -8};
  FollowSpace followSpace = FollowSpace::World;
  Ref<Object> lookAt;
  Vec3 lookOffset = VEC_ZERO;
  /// Where on the screen the target is kept, from the top left corner (0, 0) to (1, 1).
  Vec2 screenPosition{0.5f, 0.5f};
  /// Seconds in which it makes up most of the way to where its targets want it.
  float damping = 0;
  /// Given the place that following leads to, the place to take instead, such as one in front of a
  /// wall that would hide what it follows. Unset, it goes where it is led.
  std::function<Vec3(Vec3 wanted)> keepClear;

  /// 1 trembles by about 0.15 degrees.
  float noiseGain = 0;

 private:
  static constexpr int64_t NEVER = -2;

  Vec3 FollowPosition() const;
  Quat AimRotation(float aspect) const;

  int64_t _lastTrackedFrame = NEVER;
};

}  // namespace Qel
