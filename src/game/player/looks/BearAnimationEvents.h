// Receives the events of a bear's clips: footsteps with their prints, strokes, shakes and the trail
// of a punch. It stands beside the animator.
#pragma once

#include "engine/base/Event.h"
#include "engine/world/Layers.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class PlayerSoundController;
class TrailRenderer;
struct AnimationEvent;
struct RaycastHit;

class BearAnimationEvents : public QelBehaviour {
 public:
  static void Describe(Type<BearAnimationEvents>& type);
  void OnStart() override;

  /// The float is the foot's offset to the right; the integer, 0..100, quietens the step.
  void PlayFootstep(const AnimationEvent& event);
  void PlayWallRunStep(const AnimationEvent& event);
  void PlayWalkLedgeGrab(const AnimationEvent& event);
  void PlaySwimSound();
  void PlayClimbSound();
  /// The float is the duration, and the integer the amplitude.
  void CamShake(const AnimationEvent& event);
  void EnablePunchTrail(bool enable);

  /// With the place of the footprint; also on ice, which takes none.
  Event<Vec3> footstepEvent;

 private:
  bool IsRepeatOfLastFootstep(Vec3 point) const;
  void LeaveFootprint(const RaycastHit& ground, Vec3 position) const;
  bool CanSoundStroke() const;

  bool onlyCaptureEvents = false;  // for a bear that is no player: no steps and no sounds
  Ref<Object> footstepTemplate;
  Ref<Object> honeyFootstepTemplate;
  LayerMask groundLayers;
  Ref<Object> bearRootTransform;
  Ref<TrailRenderer> punchTrail;

  Vec3 _lastFootstepPosition = VEC_ZERO;
  float _lastFootstepTime = -INFINITE;
  Ref<PlayerBearController> _parentPlayer;
  Ref<PlayerSoundController> _playerSoundController;
};

}  // namespace Qel
