/*
 * Runs one endless routine while enabled, which waits a random time and then plays the clip.
 */
#include "game/player/looks/EyesBlink.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/base/Random.h"
#include "engine/world/Type.h"

namespace Qel {

void EyesBlink::Describe(Type<EyesBlink>& type) {
  type.Field("minBlinkTime", &EyesBlink::minBlinkTime)
      .Field("maxBlinkTime", &EyesBlink::maxBlinkTime);
}

void EyesBlink::OnEnable() { StartRoutine(Blinking()); }

Routine EyesBlink::Blinking() {
  while (true) {
    // Waiting comes first, so enabling never blinks at once.
    co_await Seconds(Chance().Range(minBlinkTime, maxBlinkTime));
    Require<AnimationPlayer>().Play();
  }
}

}  // namespace Qel
