/*
 * Animates the bubble over a bear and fills in the two bubbles that show live figures. The derived
 * OnEmoteStart methods run the base's pop-up first, then read the game through owner, so owner
 * must be set before the call; without it they leave their display alone. The figures are taken
 * once at the start and do not follow the game while the bubble shows.
 */
#include "game/cosmetics/emotes/EmoteBubble.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/cosmetics/toys/ToysManager.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

constexpr float GROW_TIME = 0.5f;
constexpr float SHRINK_TIME = 0.25f;
constexpr float GAUGE_FILL_TIME = 1;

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
  // A stop may come while the bubble still grows; both tweens would then drive the same scale.
  Tweens::Kill(GetObject());
  Tweens::Scale(GetObject(), VEC_ZERO, SHRINK_TIME).SetEase(Ease::InCubic).OnComplete(this, [this] {
    Destroy(GetObject());
  });
}

// The egg count

void EmoteBubbleEggCount::Describe(Type<EmoteBubbleEggCount>& type) {
  type.Extends<EmoteBubble>().Field("countLabel", &EmoteBubbleEggCount::countLabel);
}

void EmoteBubbleEggCount::OnEmoteStart(bool isWorldSpace) {
  EmoteBubble::OnEmoteStart(isWorldSpace);
  if (!owner || !countLabel) return;
  const int eggs =
      game && game->toysManager ? game->toysManager->CountEggsForPlayer(owner->playerId) : 0;
  countLabel->SetText(std::to_string(eggs));
  countLabel->SetColor(QELMultiplayerManager::GetPlayerColor(owner->playerId));
}

// The thermometer

void EmoteBubbleThermometer::Describe(Type<EmoteBubbleThermometer>& type) {
  type.Extends<EmoteBubble>()
      .Field("gaugeImage", &EmoteBubbleThermometer::gaugeImage)
      .Field("gaugeGradient", &EmoteBubbleThermometer::gaugeGradient)
      .Field("worstPossibleDist", &EmoteBubbleThermometer::worstPossibleDist);
}

void EmoteBubbleThermometer::OnEmoteStart(bool isWorldSpace) {
  EmoteBubble::OnEmoteStart(isWorldSpace);
  if (!owner) return;
  // Stored before the gauge is checked, so NearestPlayerDistance answers even without an image.
  _nearestPlayerDist = CheckDistancesWithOtherPlayers();
  // With a worstPossibleDist of 300, a bear at 75 gives 0.75; nobody to count gives 1 - 9999 /
  // 300, clamped to 0.
  const float fill = Clamp01(1 - _nearestPlayerDist / worstPossibleDist);
  if (!gaugeImage) return;
  Tweens::Property(*gaugeImage, &Image::FillAmount, &Image::SetFillAmount, fill, GAUGE_FILL_TIME);
  // The colour is that of the final fill from the start, while the fill itself takes its time to
  // get there.
  gaugeImage->SetColor(gaugeGradient.Evaluate(fill));
}

bool EmoteBubbleThermometer::OnePlayerIsHiding() const {
  if (!game || !owner) return false;
  for (const PlayerBearController* other : game->GetAlivePlayerCharactersList()) {
    if (other != owner->playerController.Get() && other->IsHiding()) return true;
  }
  return false;
}

float EmoteBubbleThermometer::CheckDistancesWithOtherPlayers() const {
  if (!game || !owner) return NO_PLAYER_DISTANCE;
  // Decided once for the whole search: with a hider at 200 and another bear at 10, the result is
  // 200.
  const bool onlyHiders = OnePlayerIsHiding();
  const Vec3 from = owner->GetObject().Position();
  float nearest = NO_PLAYER_DISTANCE;
  for (const PlayerBearController* other : game->GetAlivePlayerCharactersList()) {
    if (other == owner->playerController.Get() || (onlyHiders && !other->IsHiding())) continue;
    nearest = std::min(nearest, Distance(from, other->GetPosition()));
  }
  return nearest;
}

}  // namespace Qel
