// The bubble above a bear's head.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class EmoteData;

class PlayerEmoteBubbleController : public QelBehaviour {
 public:
  void DisplayEmoteBubble(const EmoteData&) {}
  void CloseBubble() {}
};

}  // namespace Qel
