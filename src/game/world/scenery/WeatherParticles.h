// Weather that seems to fill the level: one box of snow or rain hangs round the camera, and what
// drifts out of the box comes back in at the far side. The box can be kept within the level, and
// the weather kept out from under a roof.
#pragma once

#include "engine/base/Bounds.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class ParticleSystem;
struct Particle;

class WeatherParticles : public QelBehaviour {
 public:
  static void Describe(Type<WeatherParticles>& type);
  void OnStart() override;

  void Play();
  void Stop();

 private:
  static constexpr float UPDATE_INTERVAL = 0.2f;  // seconds, and then a frame

  Routine UpdateLoop();
  void UpdateParticles();
  /// Brings it back into the box over the first of its axes that it is out on; says whether it
  /// had to.
  bool Wrap(Particle& particle) const;

  float heightOffset = 10;  // of the box's middle above the camera
  Ref<Object> _camTransform;
  Ref<ParticleSystem> _particleSystem;
  Vec3 _particleEmitterBoxSize;
  Bounds worldBounds;  // the box's middle stays where the whole box fits in here
  bool _useWorldBounds = false;
  Bounds _emitterPositionBounds;
  bool useExcludeBounds = false;
  Bounds excludeBounds;  // what falls in here is gone
  bool _isPlaying = false;
  RoutineHandle _update;
  Bounds _particlesBounds;
};

}  // namespace Qel
