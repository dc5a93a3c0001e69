/*
 * Hands the type registry the components that creatures are built from: the birds, fish and
 * walking characters, the bosses with their projectiles, cameras and sound managers, and, through
 * a second function, the enemies. Nothing is created or run here. One call passes the registry
 * along and adds the types one after another, and it keeps no state of its own.
 */
#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/creatures/bosses/BeeQueenFight.h"
#include "game/creatures/bosses/BossAnimationEvents.h"
#include "game/creatures/bosses/CaterpillarAI.h"
#include "game/creatures/bosses/FinalBossParts.h"
#include "game/creatures/bosses/GuardianBoss.h"
#include "game/creatures/bosses/GuardianBossLegacy.h"
#include "game/creatures/bosses/GuardianSoundManager.h"
#include "game/creatures/bosses/HiveFightCamera.h"
#include "game/creatures/bosses/PurpleBearBoss.h"
#include "game/creatures/bosses/PurpleBearProjectile.h"
#include "game/creatures/bosses/RatBoss.h"
#include "game/creatures/bosses/RatBossLegacy.h"
#include "game/creatures/bosses/RatSoundManager.h"
#include "game/creatures/bosses/TurtleBoss.h"
#include "game/creatures/bosses/TurtleBossAnimationEvents.h"
#include "game/creatures/bosses/TurtleBossSoundManager.h"
#include "game/creatures/bosses/YetiBoss.h"
#include "game/creatures/bosses/YetiBossLegacy.h"
#include "game/creatures/bosses/YetiSoundManager.h"
#include "game/creatures/bosses/ZavoriPathController.h"
#include "game/creatures/enemies/EnemyTypes.h"
#include "game/creatures/npcs/BirdsAI.h"
#include "game/creatures/npcs/FishAI.h"
#include "game/creatures/npcs/HeadLook.h"
#include "game/creatures/npcs/WalkingNPCs.h"

namespace Qel {

// A new creature component needs its header above and a line here.
void RegisterCreatureTypes(TypeRegistry& types) {
  // The enemies keep their own list behind this call, so an enemy type belongs there and not
  // below.
  RegisterEnemyTypes(types);
  types.Add<BirdsAI>();
  types.Add<FishAI>();
  types.Add<HeadLook>();
  types.Add<MovingNPC>();
  types.Add<NPC>();
  types.Add<SplineNPC>();
  types.Add<ArtifactAnimation>();
  types.Add<BeeQueenFight>();
  types.Add<CaterpillarAI>();
  types.Add<CaterpillarPart>();
  types.Add<FinalBossBeeSpawner>();
  // One header can bring several types, and each needs its own line: BossAnimationEvents.h
  // declares this one and the relays of the yeti and the rat.
  types.Add<GuardianAnimationEvents>();
  types.Add<GuardianBoss>();
  // The guardian, the rat and the yeti each have a second, separate type with this ending,
  // registered beside the first.
  types.Add<GuardianBossLegacy>();
  types.Add<GuardianGroundAttack>();
  types.Add<GuardianSoundManager>();
  types.Add<HiveFightCamera>();
  types.Add<PlayableZavoriAnimEvents>();
  types.Add<PurpleBearBoss>();
  types.Add<PurpleBearProjectile>();
  types.Add<RatBoss>();
  types.Add<RatBossLegacy>();
  types.Add<RatBossAnimationEvents>();
  types.Add<RatSoundManager>();
  types.Add<TurtleBoss>();
  types.Add<TurtleBossAnimationEvents>();
  types.Add<TurtleBossSoundManager>();
  types.Add<YetiBoss>();
  types.Add<YetiBossLegacy>();
  types.Add<YetiAnimationEvents>();
  types.Add<YetiSoundManager>();
  types.Add<ZavoriPathController>();
}

}  // namespace Qel
