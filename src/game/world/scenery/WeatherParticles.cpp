/*
 * Keeps one box of particles centred above the camera and recycles those that leave it. Starting
 * up measures the emitter's box and works out where its middle may go, then starts playing. While
 * it plays, a routine recentres the box after each interval, wraps or ends particles against the
 * new box, and moves the emitter there.
 */
#include "game/world/scenery/WeatherParticles.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"

namespace Qel {

void WeatherParticles::Describe(Type<WeatherParticles>& type) {
  type.Field("heightOffset", &WeatherParticles::heightOffset)
      .Field("worldBounds", &WeatherParticles::worldBounds)
      .Field("useExcludeBounds", &WeatherParticles::useExcludeBounds)
      .Field("excludeBounds", &WeatherParticles::excludeBounds)
      .Operation("Play", &WeatherParticles::Play)
      .Operation("Stop", &WeatherParticles::Stop);
}

void WeatherParticles::OnStart() {
  _camTransform = &cameraManager->mainCamera->GetObject();
  _particleSystem = &Require<ParticleSystem>();
  // The emitter lies turned a quarter about x, so its box's depth is the height in the world.
  const Vec3 box = _particleSystem->box;
  _particleEmitterBoxSize = {box.x, box.z, box.y};
  _particleSystem->Particles().reserve(_particleSystem->maxParticles);
  _particlesBounds = Bounds::FromSize(VEC_ZERO, _particleEmitterBoxSize);

  const Vec3 boundsSize = worldBounds.Size();
  // The box is confined only if the level is larger on both x and z. A box 20 wide in bounds 50
  // wide leaves its middle 30 to move in.
  if (boundsSize.x > _particleEmitterBoxSize.x && boundsSize.z > _particleEmitterBoxSize.z) {
    // Bounds lower than the box have no room for it up or down: its middle keeps to their middle.
    const Vec3 room = glm::max(boundsSize - _particleEmitterBoxSize, VEC_ZERO);
    _emitterPositionBounds = Bounds::FromSize(worldBounds.center, room);
    _useWorldBounds = true;
  }
  Play();
}

void WeatherParticles::Play() {
  _particleSystem->Play();
  _isPlaying = true;
  // Ending the previous loop first means that repeated calls leave one loop running. The flag is
  // set before the new loop starts, since the loop tests it at once.
  _update.Stop();
  _update = StartRoutine(UpdateLoop());
}

void WeatherParticles::Stop() {
  _particleSystem->Stop();
  _isPlaying = false;
}

Routine WeatherParticles::UpdateLoop() {
  while (_isPlaying) {
    co_await Seconds(UPDATE_INTERVAL);
    co_await NextFrame();
    UpdateParticles();
  }
}

void WeatherParticles::UpdateParticles() {
  // Stop leaves the routine waiting, so it can wake after play has ended; this test keeps that
  // last pass from moving anything.
  if (!_isPlaying) return;
  Vec3 center = _camTransform->Position() + VEC_UP * heightOffset;
  if (_useWorldBounds) center = _emitterPositionBounds.ClosestPoint(center);
  _particlesBounds = Bounds::FromSize(center, _particleEmitterBoxSize);

  for (Particle& particle : _particleSystem->Particles()) {
    if (useExcludeBounds && excludeBounds.Contains(particle.position)) {
      particle.remainingLifetime = 0;
    } else if (Wrap(particle)) {
      // A wrapped particle gets its full lifetime back, as if it had just been emitted.
      particle.remainingLifetime = particle.startLifetime;
    }
  }
  GetObject().SetPosition(center);
}

bool WeatherParticles::Wrap(Particle& particle) const {
  const Vec3 corner = _particlesBounds.Min();
  Vec3 local = particle.position - corner;
  for (int axis = 0; axis < 3; ++axis) {
    const float size = _particleEmitterBoxSize[axis];
    if (local[axis] >= 0 && local[axis] <= size) continue;
    // With a size of 20, a particle at -3 goes to 17 and one at 23 goes to 3. The clamp keeps
    // rounding from putting it just outside.
    local[axis] = std::clamp(Repeat(local[axis] + size, size), 0.0f, size);
    particle.position = corner + local;
    return true;
  }
  return false;
}

}  // namespace Qel
