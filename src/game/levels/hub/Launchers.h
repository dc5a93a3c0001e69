// The two ways in which an entrance sends the party off.
#pragma once

#include "engine/base/Curve.h"
#include "engine/world/SceneEvent.h"
#include "game/levels/hub/LevelEntrance.h"

namespace Qel {

/// Throws the bears into the sky.
class LaunchPlatform : public LevelEntrance {
 public:
  static void Describe(Type<LaunchPlatform>& type);

 private:
  void OnStartAnim() override;
  Routine Launch(Ref<PlayerBearController> bear);

  AudioEvent launchSoundEvent;
  SceneEvent<> startAction;
};

/// Shrinks them, for a level in which everything is huge.
class ShrinkingMachine : public LevelEntrance {
 public:
  static void Describe(Type<ShrinkingMachine>& type);

 private:
  void OnStartAnim() override;
  Routine Shrink(Ref<PlayerBearController> bear);

  Curve sizeCurve;  // a bear's scale, over 0..1
  float playerShrinkCenterHeight = 1;
  AudioEvent shrinkingSoundEvent;
};

}  // namespace Qel
