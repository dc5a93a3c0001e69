/*
 * Ends an object's life a set number of seconds after it starts, either at once or through a tween
 * that runs out at that moment. The tween waits for the life less its own length, and only its
 * completion callback destroys the object.
 */
#include "game/core/scenery/Removers.h"

#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"

namespace Qel {

void AutoDestroy::Describe(Type<AutoDestroy>& type) {
  type.Field("time", &AutoDestroy::time)
      .Field("animateDestroy", &AutoDestroy::animateDestroy)
      .Field("animateDestroyDuration", &AutoDestroy::animateDestroyDuration);
}

void AutoDestroy::OnStart() {
  Initialize();
  if (!animateDestroy) return Destroy(GetObject(), time);
  // With a time of 5 and a duration of 2, the shrinking waits 3 seconds and the object goes at 5.
  Tweens::Scale(GetObject(), VEC_ZERO, animateDestroyDuration)
      .SetEase(Ease::InCubic)
      .SetDelay(time - animateDestroyDuration)
      .OnComplete(this, [this] { Destroy(GetObject()); });
}

void FootstepsDispawner::Describe(Type<FootstepsDispawner>& type) {
  type.Field("lifeTime", &FootstepsDispawner::lifeTime)
      .Field("fadingDuration", &FootstepsDispawner::fadingDuration);
}

void FootstepsDispawner::OnStart() {
  // Without a fade no renderer is needed, so this comes before the look-up.
  if (fadingDuration == 0) return Destroy(GetObject(), lifeTime);
  // The fade is what ends it, so a print with nothing to fade stays.
  auto* renderer = Get<Renderer>();
  if (!renderer) return;
  Tweens::Property(*renderer, &Renderer::Tint, &Renderer::SetTint, QELUtils::INVISIBLE_WHITE,
                   fadingDuration)
      .SetEase(Ease::InQuad)
      .SetDelay(lifeTime - fadingDuration)
      .OnComplete(this, [this] { Destroy(GetObject()); });
}

}  // namespace Qel
