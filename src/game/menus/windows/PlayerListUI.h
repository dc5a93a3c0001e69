// The players of the room.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class PlayerListUI : public QelBehaviour {
 public:
  void UpdateUI() {}
};

}  // namespace Qel
