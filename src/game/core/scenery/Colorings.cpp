/*
 * Sets colours from what happens in the scene: height and the local player's distance drive a
 * renderer's tint, time drives a material's glow, and a trigger changes the sky's light. Fading
 * and the shadow area read the original colour in OnStart and rely on it afterwards. A material or
 * the environment is shared, so a change there shows on everything that uses it.
 */
#include "game/core/scenery/Colorings.h"

#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/world/Type.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void ColorByHeight::Describe(Type<ColorByHeight>& type) {
  type.Field("colors", &ColorByHeight::colors)
      .Field("minHeight", &ColorByHeight::minHeight)
      .Field("maxHeight", &ColorByHeight::maxHeight);
}

void ColorByHeight::OnFrame() {
  auto* renderer = Get<Renderer>();
  // Between heights 0 and 10, an object at 2.5 takes the colour a quarter of the way along the
  // gradient.
  if (renderer)
    renderer->SetTint(colors.Evaluate(InverseLerp(minHeight, maxHeight, GetObject().Position().y)));
}

void EmissionColors::Describe(Type<EmissionColors>& type) {
  type.Field("target", &EmissionColors::target, Required)
      .Field("colors", &EmissionColors::colors)
      .Field("speed", &EmissionColors::speed)
      .Field("offset", &EmissionColors::offset);
}

void EmissionColors::OnFrame() {
  // The phase stays within one cycle: 0.9 plus a step of 0.2 wraps to 0.1, not back to the start.
  offset = Repeat(offset + speed * Time::Delta(), 1);
  target->emission = colors.Evaluate(offset);
}

void FadeByDistance::Describe(Type<FadeByDistance>& type) {
  type.Field("meshRenderer", &FadeByDistance::meshRenderer, Required)
      .Field("fadingStartDistance", &FadeByDistance::fadingStartDistance)
      .Field("fadingEndDistance", &FadeByDistance::fadingEndDistance);
}

// OnFrame replaces the alpha of this colour, so the tint must be read before the first fade.
void FadeByDistance::OnStart() { _color = meshRenderer->Tint(); }

void FadeByDistance::OnFrame() {
  if (!localPlayer || !meshRenderer) return;
  const float distance = Distance(localPlayer->GetPosition(), GetObject().Position());
  // The end distance comes first, so alpha grows with distance: with the defaults it is 0 at 5,
  // 0.5 at 10 and 1 at 15.
  meshRenderer->SetTint(
      _color.WithAlpha(InverseLerp(fadingEndDistance, fadingStartDistance, distance)));
}

void RandomMaterial::Describe(Type<RandomMaterial>& type) {
  type.Field("materials", &RandomMaterial::materials);
}

void RandomMaterial::OnStart() {
  if (materials.empty()) return;
  for (Renderer* renderer : GetObject().GetAllInChildren<Renderer>()) {
    // The object's own renderer is left alone. Each pick is separate, so two renderers may get the
    // same material.
    if (&renderer->GetObject() != &GetObject()) renderer->SetMaterial(Chance().Pick(materials));
  }
}

void ShadowColorArea::Describe(Type<ShadowColorArea>& type) {
  type.Field("shadowColor", &ShadowColorArea::shadowColor);
}

// A shadow is lit by the sky alone, so the sky's light is its colour.
void ShadowColorArea::OnStart() { _sceneColor = Environment::Shown().ambientSky; }

void ShadowColorArea::Apply(const Collider& visitor, Color color) {
  // Entering passes the area's colour and leaving passes the one read at the start; visitors
  // without the tag change nothing.
  if (visitor.GetObject().HasTag("Player")) Environment::Current().ambientSky = color;
}

}  // namespace Qel
