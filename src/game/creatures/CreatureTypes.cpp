#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/creatures/enemies/EnemyTypes.h"

namespace Qel {

void RegisterCreatureTypes(TypeRegistry& types) { RegisterEnemyTypes(types); }
#include "game/creatures/npcs/HeadLook.h"
#include "game/creatures/npcs/FishAI.h"
#include "game/creatures/npcs/BirdsAI.h"
#include "game/creatures/npcs/WalkingNPCs.h"
#include "game/creatures/npcs/NPC.h"

namespace Qel {

void RegisterCreatureTypes(TypeRegistry& types) {
  types.Add<HeadLook>();
  types.Add<FishAI>();
  types.Add<BirdsAI>();
  types.Add<SplineNPC>();
  types.Add<MovingNPC>();
  types.Add<NPC>();
}

}  // namespace Qel
