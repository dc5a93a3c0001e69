// One wheel of the arcade kart: it spins with the speed, turns with the steering, leaves a trail
// and sparks while the kart drifts, and glows in another colour while the kart drives up a wall.
#pragma once

#include <memory>

#include "engine/world/Component.h"

namespace Qel {

class ParticleSystem;
class Renderer;
class TrailRenderer;
struct Material;

class ArcadeVehicleWheel : public Component {
 public:
  static void Describe(Type<ArcadeVehicleWheel>& type);

  void EnableDriftTrail(bool enable);
  void EnableDriftSparks(bool enable);
  void EnableGravityTires(bool enable);
  /// `spin` in degrees, `steer` from -1 to 1.
  void UpdateWheelRotation(float spin, float steer);

 private:
  Ref<Object> wheel;
  Ref<ParticleSystem> driftSparks;
  Ref<TrailRenderer> driftTrail;
  float steeringTurnAmount = 0;  // degrees at full steer
  Ref<Renderer> wheelInside;
  std::shared_ptr<Material> normalWheelInsideMaterial;
  std::shared_ptr<Material> gravityWheelInsideMaterial;
  float _wheelRotation = 0;
};

}  // namespace Qel
