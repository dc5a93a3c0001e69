#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/cosmetics/emotes/EmoteData.h"

namespace Qel {

void RegisterCosmeticTypes(TypeRegistry& types) { types.Add<EmoteData>(); }

}  // namespace Qel
