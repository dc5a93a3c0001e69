/*
 * Looks for angry enemies at intervals while enabled and, when the answer changes, tweens the
 * visor's blend shape to open or closed.
 */
#include "game/cosmetics/items/KnightHelmetHat.h"

#include "engine/render/Renderer.h"
#include "engine/world/Type.h"
#include "game/creatures/enemies/EnemyBase.h"

namespace Qel {
namespace {

constexpr float OPEN_WEIGHT = 0;
constexpr float CLOSED_WEIGHT = 100;
constexpr float VISOR_TIME = 0.5f;

}  // namespace

void KnightHelmetHat::Describe(Type<KnightHelmetHat>& type) {
  type.Field("visorRenderer", &KnightHelmetHat::visorRenderer, Required)
      .Field("detectionRadius", &KnightHelmetHat::detectionRadius)
      .Field("checkDelay", &KnightHelmetHat::checkDelay)
      .Operation("SetVisorOpened", &KnightHelmetHat::SetVisorOpened);
}

void KnightHelmetHat::OnCosmeticEquiped(CosmeticEventData) {
  // Flag and weight are set together without a tween, so the helmet starts shut and the first
  // check without a near enemy opens it.
  _isHelmetOpened = false;
  visorRenderer->SetBlendShapeWeight(CLOSED_WEIGHT);
}

Routine KnightHelmetHat::CheckForVisorClosing() {
  while (true) {
    co_await Seconds(checkDelay);
    UpdateVisorState();
  }
}

void KnightHelmetHat::UpdateVisorState() {
  const bool isSafe = !EnemyBase::IsAnyAngryEnemyNearby(GetObject().Position(), detectionRadius);
  // Acts on a change only, or each check would restart the tween.
  if (isSafe != _isHelmetOpened) SetVisorOpened(isSafe);
}

void KnightHelmetHat::SetVisorOpened(bool isOpened) {
  _isHelmetOpened = isOpened;
  // Two running tweens would both write the weight.
  _visorTween.Kill();
  _visorTween =
      Tweens::Property(*visorRenderer, &Renderer::BlendShapeWeight, &Renderer::SetBlendShapeWeight,
                       isOpened ? OPEN_WEIGHT : CLOSED_WEIGHT, VISOR_TIME)
          .SetEase(Ease::OutBack);
}

}  // namespace Qel
