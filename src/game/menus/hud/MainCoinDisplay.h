// The coin counter of the HUD, whose digits hop as they change. In a mission it counts lives.
#pragma once

#include "engine/base/Curve.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Animator;
class Text;

class MainCoinDisplay : public QelBehaviour {
 public:
  static void Describe(Type<MainCoinDisplay>& type);

  void OnDisable() override;

  void UpdateCoinDisplay();
  void ShowVrHeadset(bool show);

  Ref<Object> animatedCoin;

 private:
  Routine HopChangedDigits(int count);

  Ref<Text> textComponent;
  Ref<Animator> coinAnimator;
  Ref<Object> vrHeadsetIcon;
  float animationDuration = 0.4f;  // seconds
  Curve coinNumberCurve;           // the height of a hop, over 0..1

  RoutineHandle _hop;
};

}  // namespace Qel
