// The renderers of a character.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class CharacterRenderersController : public QelBehaviour {
 public:
  void EnableRenderers(bool) {}
};

}  // namespace Qel
