/*
 * Hands the concrete enemy classes one by one to the registry it is given, and keeps no state of
 * its own.
 */
#include "game/creatures/enemies/EnemyTypes.h"

#include "engine/world/Type.h"
#include "engine/world/TypeRegistry.h"
#include "game/creatures/enemies/BeeAI.h"
#include "game/creatures/enemies/CockroachAI.h"
#include "game/creatures/enemies/CrocodileAI.h"
#include "game/creatures/enemies/FennecAI.h"
#include "game/creatures/enemies/PenguinAI.h"
#include "game/creatures/enemies/RabbitAI.h"
#include "game/creatures/enemies/RatAI.h"
#include "game/creatures/enemies/ReindeerAI.h"
#include "game/creatures/enemies/SandBearAI.h"
#include "game/creatures/enemies/TurtleAI.h"
#include "game/creatures/enemies/UndergroundEnemy.h"

namespace Qel {

// A new kind of enemy needs its header above and a line here, or this call will not add it.
// ReindeerKingAI has no header under its own name; it comes with one of the others.
void RegisterEnemyTypes(TypeRegistry& types) {
  types.Add<BeeAI>();
  types.Add<CockroachAI>();
  types.Add<FennecAI>();
  types.Add<PenguinAI>();
  types.Add<RabbitAI>();
  types.Add<CrocodileAI>();
  types.Add<RatAI>();
  types.Add<ReindeerAI>();
  types.Add<ReindeerKingAI>();
  types.Add<TurtleAI>();
  types.Add<SandBearAI>();
  types.Add<UndergroundEnemy>();
}

}  // namespace Qel
