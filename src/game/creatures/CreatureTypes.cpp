#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/creatures/enemies/EnemyTypes.h"

namespace Qel {

void RegisterCreatureTypes(TypeRegistry& types) { RegisterEnemyTypes(types); }

}  // namespace Qel
