// Something that an idle bear looks at.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class PlayerLookPoint : public QelBehaviour {
 public:
  Vec3 GetPos() const { return GetObject().Position(); }
};

}  // namespace Qel
