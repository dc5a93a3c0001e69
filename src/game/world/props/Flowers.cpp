/*
 * Squashes the object when a player enters its trigger and scales it back to full size after the
 * player leaves. Each handler kills the tween before it, so coming back within the delay also
 * cancels the regrowth still waiting.
 */
#include "game/world/props/Flowers.h"

#include "engine/tween/Tween.h"

namespace Qel {
namespace {

constexpr Vec3 FLATTENED_SCALE{1.2f, 0.25f, 1.2f};
constexpr float FLATTEN_DURATION = 0.5f;
constexpr float REGROW_DELAY = 1;
constexpr float REGROW_DURATION = 1.5f;

}  // namespace

void Flowers::OnPlayerEnter(PlayerControllerBase& /*enteringPlayer*/) {
  Tweens::Kill(GetObject());
  Tweens::Scale(GetObject(), FLATTENED_SCALE, FLATTEN_DURATION).SetEase(Ease::OutBack);
}

void Flowers::OnPlayerExit(PlayerControllerBase* /*exitingPlayer*/) {
  Tweens::Kill(GetObject());
  Tweens::Scale(GetObject(), VEC_ONE, REGROW_DURATION)
      .SetDelay(REGROW_DELAY)
      .SetEase(Ease::OutBounce);
}

}  // namespace Qel
