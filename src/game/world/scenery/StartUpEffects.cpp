/*
 * Runs one-shot effects as their components start: a colour tween on a material or sprite, a scale
 * tween on an object, and the removal of listed objects. The two tweening components work alike:
 * they fill in a start value from the live object unless one is configured, hand the motion to the
 * tween engine, and may destroy the tweened object on completion.
 */
#include "game/world/scenery/StartUpEffects.h"

#include "engine/render/Renderer.h"
#include "engine/render/effects/SpriteRenderer.h"
#include "engine/tween/MaterialTweens.h"
#include "engine/tween/Tween.h"
#include "engine/world/Object.h"
#include "engine/world/Type.h"

namespace Qel {

constexpr const char* MAIN_COLOR = "_Color";

void DoColor::Describe(Type<DoColor>& type) {
  type.Field("meshRenderer", &DoColor::meshRenderer)
      .Field("materialIndex", &DoColor::materialIndex)
      .Field("spriteRenderer", &DoColor::spriteRenderer)
      .Field("useColorFrom", &DoColor::useColorFrom)
      .Field("colorFrom", &DoColor::colorFrom)
      .Field("colorTo", &DoColor::colorTo)
      .Field("duration", &DoColor::duration)
      .Field("delay", &DoColor::delay)
      .Field("ease", &DoColor::ease)
      .Field("destroyOnEnd", &DoColor::destroyOnEnd);
}

void DoColor::OnStart() {
  Object* tweened = nullptr;
  Tween tween;
  if (meshRenderer) {
    Material& material = *meshRenderer->OwnMaterial(materialIndex);
    // The configured colorFrom is overwritten here, so from now on the field holds the colour that
    // the tween really starts from.
    if (!useColorFrom) colorFrom = material.GetColor(MAIN_COLOR);
    tween = Tweens::MaterialColor(material, MAIN_COLOR, colorTo, duration).From(colorFrom);
    tweened = &meshRenderer->GetObject();
  } else if (spriteRenderer) {
    SpriteRenderer& sprite = *spriteRenderer;
    if (!useColorFrom) colorFrom = sprite.color;
    tween = Tweens::Field(sprite, sprite.color, colorTo, duration).From(colorFrom);
    tweened = &sprite.GetObject();
  } else {
    // With neither renderer set there is nothing to tween, and destroyOnEnd has no effect either.
    return;
  }
  tween.SetDelay(delay).SetEase(ease);
  if (destroyOnEnd) {
    // The callback keeps its own reference and tests it again, because the object may have been
    // destroyed by other means during the delay or the tween.
    const Ref<Object> ending = tweened;
    tween.OnComplete(this, [ending] {
      if (ending) Destroy(*ending);
    });
  }
}

void DoScale::Describe(Type<DoScale>& type) {
  type.Field("target", &DoScale::target, Required)
      .Field("useScaleFrom", &DoScale::useScaleFrom)
      .Field("scaleFrom", &DoScale::scaleFrom)
      .Field("scaleTo", &DoScale::scaleTo)
      .Field("duration", &DoScale::duration)
      .Field("startDelay", &DoScale::startDelay)
      .Field("destroyOnEnd", &DoScale::destroyOnEnd)
      .Field("ease", &DoScale::ease);
}

void DoScale::OnStart() {
  // The target is used without a test, which relies on its being registered as Required; only the
  // callback, which runs later, checks it again.
  Object& scaled = *target;
  if (!useScaleFrom) scaleFrom = scaled.LocalScale();
  const Tween tween =
      Tweens::Scale(scaled, scaleTo, duration).From(scaleFrom).SetDelay(startDelay).SetEase(ease);
  if (destroyOnEnd) {
    tween.OnComplete(this, [this] {
      if (target) Destroy(*target);
    });
  }
}

void DestroyOnStart::Describe(Type<DestroyOnStart>& type) {
  type.Field("objectsToDestroy", &DestroyOnStart::objectsToDestroy);
}

void DestroyOnStart::OnStart() {
  for (const Ref<Object>& object : objectsToDestroy) {
    // Empty entries, and objects that are already gone, are passed over.
    if (object) Destroy(*object);
  }
}

}  // namespace Qel
