#include "game/cosmetics/emotes/EmoteBubble.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/tween/Tween.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

constexpr float GROW_TIME = 0.5f;
constexpr float SHRINK_TIME = 0.25f;

}  // namespace

void EmoteBubble::Describe(Type<EmoteBubble>& type) {
  type.Field("emoteDuration", &EmoteBubble::emoteDuration)
      .Field("emoteRoot", &EmoteBubble::emoteRoot)
      .Field("overlay", &EmoteBubble::overlay)
      .Field("animator", &EmoteBubble::animator);
}

void EmoteBubble::OnEmoteStart(bool isWorldSpace) {
  if (!isWorldSpace) return;
  Tweens::Scale(GetObject(), VEC_ONE, GROW_TIME).From(VEC_ZERO).SetEase(Ease::OutBack);
}

void EmoteBubble::OnEmoteStop(bool isWorldSpace) {
  if (!isWorldSpace) return;
  Tweens::Kill(GetObject());
  Tweens::Scale(GetObject(), VEC_ZERO, SHRINK_TIME).SetEase(Ease::InCubic).OnComplete(this, [this] {
    Destroy(GetObject());
  });
}

}  // namespace Qel
