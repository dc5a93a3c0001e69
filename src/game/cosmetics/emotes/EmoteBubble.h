// The picture above the head of a bear that plays an emote.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class NetworkPlayerController;

class EmoteBubble : public QelBehaviour {
 public:
  void OnEmoteStart(bool /*animate*/) {}
  void OnEmoteStop(bool /*animate*/) { Destroy(GetObject()); }

  float emoteDuration = 3;
  Ref<NetworkPlayerController> owner;
};

}  // namespace Qel
