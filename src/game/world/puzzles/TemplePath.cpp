/*
 * Fades a tile's material by the time since one activation moment that all tiles share, so
 * Activate on a single tile restarts the fade that each tile works out in its own OnFrame.
 */
#include "game/world/puzzles/TemplePath.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/sound/objects/TempleCountdown.h"

namespace Qel {

void TemplePath::Describe(Type<TemplePath>& type) {
  type.Field("opacityCurve", &TemplePath::opacityCurve)
      .Field("templeCountdown", &TemplePath::templeCountdown)
      .Operation("Activate", &TemplePath::Activate)
      .Operation("StartSound", &TemplePath::StartSound);
}

void TemplePath::OnStart() {
  mat = Require<Renderer>().OwnMaterial();
  startColor = mat->color;
  mat->color = startColor.WithAlpha(0);
}

void TemplePath::Activate() { lastActivation = Time::Now(); }

void TemplePath::OnFrame() {
  const float shown = Time::Now() - lastActivation;
  // The shared time starts at -5, so at game time 0 the age is already 5 and nothing shows. Two
  // seconds after an activation the default curve is read at 0.4 and gives alpha 0.6.
  if (shown < visibleTime)
    mat->color = startColor.WithAlpha(opacityCurve.Evaluate(shown / visibleTime));
}

float TemplePath::Alpha() const { return mat ? mat->color.a : 0; }

void TemplePath::StartSound() {
  if (templeCountdown) templeCountdown->PostCountdown();
}

}  // namespace Qel
