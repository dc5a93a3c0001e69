#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/cosmetics/emotes/EmoteData.h"

namespace Qel {

void RegisterCosmeticTypes(TypeRegistry& types) {
  types.Add<BearCosmetics>();
  types.Add<EmoteData>();
}

}  // namespace Qel
