// Plays the clip of its object's AnimationPlayer at random moments, while it is enabled.
#pragma once

#include "engine/world/Component.h"

namespace Qel {

class EyesBlink : public Component {
 public:
  static void Describe(Type<EyesBlink>& type);
  void OnEnable() override;
  void OnDisable() override { StopAllRoutines(); }

 private:
  Routine Blinking();

  // Seconds between two blinks.
  float minBlinkTime = 1;
  float maxBlinkTime = 5;
};

}  // namespace Qel
