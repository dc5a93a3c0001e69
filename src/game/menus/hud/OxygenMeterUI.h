// The air gauge, which floats beside the local bear for as long as it is short of breath.
#pragma once

#include "engine/base/Color.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class AnimationPlayer;
class Image;
class UIRect;

class OxygenMeterUI : public QelBehaviour {
 public:
  static void Describe(Type<OxygenMeterUI>& type);
  void OnFrame() override;

  /// 0..1. A full gauge hides.
  void SetOxygenValue(float level);
  void PlayOxygenFX();

 private:
  Ref<UIRect> rootRectTransform;  // anchored at the screen's bottom left
  Ref<Image> indicatorFill;       // its parent is the dial
  Ref<AnimationPlayer> damageParticleEffect;
  Gradient fillColorGradient;
  Ref<Object> circleLimitSeparator;

  bool _isOxygenIndicatorEnabled = false;
};

}  // namespace Qel
