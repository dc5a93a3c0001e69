// Plays one clip on the objects below it: for a blink, a bobbing sign or a turning mill.
#pragma once

#include <memory>

#include "engine/animation/Skeleton.h"
#include "engine/world/Component.h"

namespace Qel {

class AnimationPlayer : public Component {
 public:
  static void Describe(Type<AnimationPlayer>& type);

  /// Goes on from its time; from the start (at a negative speed, the end) once it has run out.
  void Play();
  /// Rewinds, and leaves the bones as they are.
  void Stop();
  /// A clip that does not loop stops at its end.
  bool IsPlaying() const { return _isPlaying; }

  const std::shared_ptr<AnimationClip>& Clip() const { return clip; }
  void SetClip(std::shared_ptr<AnimationClip> newClip);
  float Length() const;
  /// Seconds into the clip; it goes on counting through loops.
  float ClipTime() const { return time; }
  void SetClipTime(float seconds) { time = seconds; }
  float Speed() const { return speed; }
  void SetSpeed(float newSpeed) { speed = newSpeed; }
  /// Poses the bones for the present time, at once.
  void Sample();

  void OnCreate() override;
  void OnEnable() override;
  void OnLateFrame() override;

 private:
  Skeleton& Bones();
  bool HasRunOut() const;

  std::shared_ptr<AnimationClip> clip;
  bool autoPlay = true;  // whenever it is enabled
  float speed = 1;
  float time = 0;
  bool realTime = false;
  bool _isPlaying = false;
  bool _hasMoved = false;
  std::optional<Skeleton> _skeleton;
  BoundClip _bound;
  Pose _pose;
};

}  // namespace Qel
