/*
 * Hands the level components to the type registry in a single function, one Add call per class.
 * The class is passed as a template argument, so its header has to be included above. A component
 * added to these folders needs both an include and a line in the list.
 */
#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/levels/CreditsManager.h"
#include "game/levels/LevelExit.h"
#include "game/levels/arcade/ArcadeCircle.h"
#include "game/levels/arcade/ArcadeEntrance.h"
#include "game/levels/arcade/ArcadeManager.h"
#include "game/levels/arcade/ArcadeWallCamera.h"
#include "game/levels/arcade/InfiniteParkour.h"
#include "game/levels/arcade/RaceController.h"
#include "game/levels/arcade/RythmPlatform.h"
#include "game/levels/backrooms/BackroomsGhost.h"
#include "game/levels/backrooms/BackroomsManager.h"
#include "game/levels/backrooms/BackroomsTriggers.h"
#include "game/levels/dunes/AstralDunes.h"
#include "game/levels/hive/BeeShop.h"
#include "game/levels/hive/DestructibleByAttack.h"
#include "game/levels/hive/HiveManager.h"
#include "game/levels/hive/HiveScenery.h"
#include "game/levels/hub/ClimbChallengeController.h"
#include "game/levels/hub/DateTimeManager.h"
#include "game/levels/hub/DjAreaManager.h"
#include "game/levels/hub/HubManager.h"
#include "game/levels/hub/Launchers.h"
#include "game/levels/hub/PlayerReplayClone.h"
#include "game/levels/hub/SpeakerAnimation.h"
#include "game/levels/manor/TVGame.h"
#include "game/levels/manor/TVInput.h"
#include "game/levels/missions/MissionCinematic.h"
#include "game/levels/missions/MissionController.h"
#include "game/levels/missions/MissionGoals.h"
#include "game/levels/moles/MoleComponents.h"
#include "game/levels/story/IntroManager.h"

namespace Qel {

// The calls run straight down with no condition, so the same set is registered in each scene, and
// a class stands in the list once.
void RegisterLevelTypes(TypeRegistry& types) {
  types.Add<BackroomsEntranceTrigger>();
  types.Add<BackroomsGhost>();
  types.Add<BackroomsLoopTeleporter>();
  types.Add<BackroomsManager>();
  types.Add<ScaleFilmGrain>();
  types.Add<CreditsManager>();
  types.Add<ArcadeCircle>();
  // The arms' component is separate from ArcadeCircle and holds no reference to it, so it needs an
  // entry of its own.
  types.Add<ArcadeCircleObstacle>();
  types.Add<ArcadeEntrance>();
  // Its fields refer to InfiniteParkour and RaceController, which are added further down, so the
  // list does not run in order of dependence.
  types.Add<ArcadeManager>();
  // This class and LevelExit both extend PlayerTrigger, which belongs to game/world/triggers and
  // is not added here.
  types.Add<ArcadeWallCamera>();
  types.Add<InfiniteParkour>();
  // Its Describe is empty, but it is still a component in its own right and is listed like the
  // others.
  types.Add<ParkourTrigger>();
  types.Add<RaceButton>();
  types.Add<RythmPlatform>();
  types.Add<AstralDunesManager>();
  types.Add<AstralDunesGroup>();
  types.Add<AstralDunesRuneActivator>();
  types.Add<PyramidTopPuzzle>();
  types.Add<PyramidSoundSource>();
  types.Add<IntroSceneScroller>();
  types.Add<IntroManager>();
  types.Add<BeeShop>();
  types.Add<ClimbChallengeController>();
  types.Add<ClimbChallengeTimerTrigger>();
  types.Add<DateTimeManager>();
  types.Add<DestructibleByAttack>();
  types.Add<DjAreaManager>();
  types.Add<HiveManager>();
  types.Add<HivePlatformFx>();
  types.Add<HiveSlopeGears>();
  types.Add<HiveFactoryPartsGenerator>();
  types.Add<HiveRiverPlatforms>();
  types.Add<HubManager>();
  types.Add<RaceController>();
  types.Add<LaunchPlatform>();
  types.Add<LevelExit>();
  types.Add<MissionCinematic>();
  types.Add<MissionController>();
  types.Add<MissionObject>();
  types.Add<RuzazivivTrigger>();
  types.Add<MissionDeathTrigger>();
  types.Add<VirtualBarrier>();
  types.Add<EggHunt>();
  types.Add<RaceRings>();
  types.Add<PlaneRings>();
  types.Add<Flooding>();
  types.Add<ElectricWater>();
  types.Add<MoleDoor>();
  types.Add<MoleUnlockNPC>();
  types.Add<PlayerReplayClone>();
  types.Add<ShrinkingMachine>();
  types.Add<SpeakerAnimation>();
  types.Add<TVGame>();
  types.Add<TVInput>();
  types.Add<TVPlayer>();
}

}  // namespace Qel
