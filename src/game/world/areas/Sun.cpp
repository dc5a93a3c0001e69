/*
 * Looks the scene's sun up anew on each call, then switches it, fades it or changes its shadows
 * alone.
 */
#include "game/world/areas/Sun.h"

#include "engine/render/Light.h"
#include "engine/tween/Tween.h"

namespace Qel::Sun {

Light* Find() {
  for (Light* light : FindAll<Light>()) {
    if (light->kind == LightKind::Sun) return light;
  }
  return nullptr;
}

void Switch(bool on) {
  Light* sun = Find();
  if (!sun) return;
  // Asked before the kill, which ends the very tween it looks for. A fade stopped at 0.4 would
  // otherwise leave the sun that dim when next switched on.
  if (Tweens::IsTweening(*sun)) sun->intensity = 1;
  Tweens::Kill(*sun);
  sun->SetEnabled(on);
}

void Fade(bool on, float duration) {
  Light* sun = Find();
  if (!sun) return;
  Tweens::Kill(*sun);
  // Fading in needs the light enabled from the start; fading out disables it only on completion.
  if (on) sun->SetEnabled(true);
  Tweens::Field(*sun, sun->intensity, on ? 1 : 0, duration)
      .From(on ? 0 : 1)
      .SetEase(Ease::Linear)
      .OnComplete(sun, [sun, on] {
        sun->SetEnabled(on);
        sun->intensity = 1;  // for whoever switches it on without a fade
      });
}

void SwitchShadows(bool on) {
  if (Light* sun = Find()) sun->shadows = on ? Shadows::Soft : Shadows::None;
}

}  // namespace Qel::Sun
