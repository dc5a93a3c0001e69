// A rock that drops from above. Its clip moves it and says when it strikes and when it is gone.
#pragma once

#include "engine/base/Event.h"
#include "game/core/scenery/Removers.h"

namespace Qel {

class ShadowAutoPlacer;

/// The dust of the strike, inactive until then.
class FallingRockParticleImpact : public AutoDestroy {};

class FallingRock : public AutoDestroy {
 public:
  static void Describe(Type<FallingRock>& type);

  void OnHitGround();
  void OnRockBelowGround();

  Event<> OnHitGroundEvent;

 private:
  Ref<FallingRockParticleImpact> particleImpact;
  Ref<ShadowAutoPlacer> shadowAutoPlacer;
};

}  // namespace Qel
