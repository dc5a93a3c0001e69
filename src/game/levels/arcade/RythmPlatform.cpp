/*
 * Switches a block's renderer and collider together each frame, from the time since the scene
 * loaded, so blocks with equal beats keep step without sharing state.
 */
#include "game/levels/arcade/RythmPlatform.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/world/Object.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"

namespace Qel {

void RythmPlatform::Describe(Type<RythmPlatform>& type) {
  type.Field("beatPerSecond", &RythmPlatform::beatPerSecond)
      .Field("reverse", &RythmPlatform::reverse);
}

void RythmPlatform::OnCreate() {
  _renderer = GetObject().GetInChildren<Renderer>(Inactive::Include);
  _collider = GetObject().GetInChildren<Collider>(Inactive::Include);
}

bool RythmPlatform::IsShownAt(float secondsSinceLoad) const {
  // The phase runs from 0 to 2 beats. At 2 seconds with the default beat it is about 1.17, so only
  // a reversed block shows.
  const float phase = std::fmod(secondsSinceLoad / beatPerSecond, 2.0f);
  return reverse ? phase >= 1 : phase < 1;
}

void RythmPlatform::OnFrame() {
  const bool shown = IsShownAt(Time::SinceLoad());
  if (_renderer) _renderer->SetEnabled(shown);
  if (_collider) _collider->SetEnabled(shown);
}

}  // namespace Qel
