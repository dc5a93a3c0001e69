/*
 * Measures the player's place in the box each frame and reports the factor only when it has
 * changed.
 */
#include "game/sound/music/MusicVolumeProbe.h"

#include "engine/world/Type.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void MusicVolumeProbe::Describe(Type<MusicVolumeProbe>& type) {
  type.Field("minBoxSize", &MusicVolumeProbe::minBoxSize, Required)
      .Field("maxBoxSize", &MusicVolumeProbe::maxBoxSize, Required)
      .Field("volumeParam", &MusicVolumeProbe::volumeParam)
      .Field("onDistanceFactorChanged", &MusicVolumeProbe::onDistanceFactorChanged);
}

void MusicVolumeProbe::OnFrame() {
  if (!localPlayer) return;
  const float factor = DistanceFactorAt(localPlayer->GetObject().Position());
  // The last factor starts at 0, so a bear that begins inside the inner box causes no report until
  // it leaves it.
  if (std::abs(factor - lastDistanceFactor) <= FLOAT_EPSILON) return;
  lastDistanceFactor = factor;
  onDistanceFactorChanged.Raise(factor);
  Audio::SetGlobalParam(volumeParam, factor);
}

float MusicVolumeProbe::DistanceFactorAt(Vec3 position) const {
  const Vec3 local = GetObject().InverseTransformPoint(position);
  float factor = 0;
  for (int axis = 0; axis < 3; ++axis) {
    // The axis furthest out decides. With half sizes 0 and 1, a local position of (0.2, -0.7, 0)
    // gives 0.2, 0.7 and 0, so the factor is 0.7.
    factor =
        std::max(factor, InverseLerp(minBoxSize[axis], maxBoxSize[axis], std::abs(local[axis])));
  }
  return factor;
}

}  // namespace Qel
