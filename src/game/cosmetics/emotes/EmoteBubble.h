// The picture above the head of a bear that plays an emote.
#pragma once

#include "engine/base/Color.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class AnimationPlayer;
class Image;
class NetworkPlayerController;
class Text;

class EmoteBubble : public QelBehaviour {
 public:
  static void Describe(Type<EmoteBubble>& type);

  // In the world it pops up, and later shrinks away for good. On a button it is only a picture.
  virtual void OnEmoteStart(bool isWorldSpace);
  void OnEmoteStop(bool isWorldSpace);

  float emoteDuration = 3;  // seconds
  Ref<Object> emoteRoot;
  Ref<Object> overlay;  // shown on a wheel's button while the emote is locked
  Ref<AnimationPlayer> animator;
  Ref<NetworkPlayerController> owner;  // none on a button
};

/// Shows how many of the eggs that its player has hidden are still out, in the player's colour.
class EmoteBubbleEggCount : public EmoteBubble {
 public:
  static void Describe(Type<EmoteBubbleEggCount>& type);
  void OnEmoteStart(bool isWorldSpace) override;

  Ref<Text> countLabel;
};

/// Fills as the nearest other bear comes closer; while anyone hides, only those who hide count.
class EmoteBubbleThermometer : public EmoteBubble {
 public:
  static constexpr float NO_PLAYER_DISTANCE = 9999;

  static void Describe(Type<EmoteBubbleThermometer>& type);
  void OnEmoteStart(bool isWorldSpace) override;

  /// NO_PLAYER_DISTANCE when there is nobody to count.
  float CheckDistancesWithOtherPlayers() const;
  bool OnePlayerIsHiding() const;
  float NearestPlayerDistance() const { return _nearestPlayerDist; }

  Ref<Image> gaugeImage;
  Gradient gaugeGradient;
  float worstPossibleDist = 300;  // at this distance and beyond, the gauge is empty

 private:
  float _nearestPlayerDist = NO_PLAYER_DISTANCE;
};

}  // namespace Qel
