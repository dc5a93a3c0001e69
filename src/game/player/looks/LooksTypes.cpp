#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/player/looks/EyesBlink.h"
#include "game/player/looks/Limb.h"

namespace Qel {

void RegisterPlayerLooksTypes(TypeRegistry& types) {
  types.Add<EyesBlink>();
  types.Add<Limb>();
}

}  // namespace Qel
