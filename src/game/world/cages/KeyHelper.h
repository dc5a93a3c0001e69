// The arrow that points from a key to its cage.
#pragma once

#include "game/core/SingletonBehavior.h"

namespace Qel {

class KeyHelper : public SingletonBehavior<KeyHelper> {
 public:
  bool isHelperActive = true;
};

}  // namespace Qel
