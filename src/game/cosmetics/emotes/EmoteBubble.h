// The picture above the head of a bear that plays an emote.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class AnimationPlayer;
class NetworkPlayerController;

class EmoteBubble : public QelBehaviour {
 public:
  static void Describe(Type<EmoteBubble>& type);

  // In the world it pops up, and later shrinks away for good. On a button it is only a picture.
  void OnEmoteStart(bool isWorldSpace);
  void OnEmoteStop(bool isWorldSpace);

  float emoteDuration = 3;  // seconds
  Ref<Object> emoteRoot;
  Ref<Object> overlay;  // shown on a wheel's button while the emote is locked
  Ref<AnimationPlayer> animator;
  Ref<NetworkPlayerController> owner;  // none on a button
};

}  // namespace Qel
