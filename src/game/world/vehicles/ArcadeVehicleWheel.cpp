/*
 * Sets the look of one wheel as its vehicle asks: trail, sparks, inner material and rotation. The
 * effects and the inner part are optional and are skipped when unset.
 */
#include "game/world/vehicles/ArcadeVehicleWheel.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/effects/TrailRenderer.h"
#include "engine/world/Type.h"

namespace Qel {

void ArcadeVehicleWheel::Describe(Type<ArcadeVehicleWheel>& type) {
  using Self = ArcadeVehicleWheel;
  type.Field("wheel", &Self::wheel, Required)
      .Field("driftSparks", &Self::driftSparks)
      .Field("driftTrail", &Self::driftTrail)
      .Field("steeringTurnAmount", &Self::steeringTurnAmount)
      .Field("wheelInside", &Self::wheelInside)
      .Field("normalWheelInsideMaterial", &Self::normalWheelInsideMaterial)
      .Field("gravityWheelInsideMaterial", &Self::gravityWheelInsideMaterial);
}

void ArcadeVehicleWheel::EnableDriftTrail(bool enable) {
  if (driftTrail) driftTrail->SetEmitting(enable);
}

void ArcadeVehicleWheel::EnableDriftSparks(bool enable) {
  if (!driftSparks) return;
  enable ? driftSparks->Play() : driftSparks->Stop();
}

void ArcadeVehicleWheel::EnableGravityTires(bool enable) {
  // If the material for the wanted state is missing, the wheel keeps the one it has.
  const auto& material = enable ? gravityWheelInsideMaterial : normalWheelInsideMaterial;
  if (wheelInside && material) wheelInside->SetMaterial(material);
}

void ArcadeVehicleWheel::UpdateWheelRotation(float spin, float steer) {
  // The spin adds up in a stored angle that starts over at 360, so 350 plus 20 gives 10. Steering
  // is not added up but set afresh from the input: half steer gives half of steeringTurnAmount.
  _wheelRotation = Clamp(std::fmod(_wheelRotation + spin, 360.0f), 0.0f, 360.0f);
  wheel->SetLocalRotation(Euler(_wheelRotation, steeringTurnAmount * steer, 0));
}

}  // namespace Qel
