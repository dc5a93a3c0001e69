// The small companion on a bear's back.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class EmoteData;

class ZavoriAnimController : public QelBehaviour {
 public:
  void PlayEmote(const EmoteData&) {}
};

}  // namespace Qel
