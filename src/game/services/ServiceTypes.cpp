#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/services/AdButton.h"

namespace Qel {

void RegisterServiceTypes([[maybe_unused]] TypeRegistry& types) {
  types.Add<AdButton>();
  types.Add<AdButton>();
}

}  // namespace Qel
