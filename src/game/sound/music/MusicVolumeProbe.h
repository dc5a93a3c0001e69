// Turns how far the bear is from a box into a global parameter: 0 inside the inner box, rising to 1
// at the outer one.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/world/SceneEvent.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class MusicVolumeProbe : public QelBehaviour {
 public:
  static void Describe(Type<MusicVolumeProbe>& type);
  void OnFrame() override;

  float DistanceFactorAt(Vec3 position) const;

  SceneEvent<float> onDistanceFactorChanged;

 private:
  // Half sizes, in the probe's own space.
  Vec3 minBoxSize = VEC_ZERO;
  Vec3 maxBoxSize = VEC_ONE;
  AudioParam volumeParam;
  float lastDistanceFactor = 0;
};

}  // namespace Qel
