/*
 * Enters the component types of the game's core in the registry that it is given, once the save's
 * random vector has been dealt with. It is one flat list with no conditions, so the same types are
 * added on every call, and the registry is the only object passed in to receive them.
 */
#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/core/PostProcessingManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/InAppUpdateManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/flow/QELResourceLoader.h"
#include "game/core/flow/SharedSceneManager.h"
#include "game/core/flow/SplashScreenManager.h"
#include "game/core/flow/TeleportManager.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/progression/CoinsManager.h"
#include "game/core/progression/LevelsDataManager.h"
#include "game/core/save/SaveHandlerMobile.h"
#include "game/core/save/SaveIndicator.h"
#include "game/core/scenery/BezierPath.h"
#include "game/core/scenery/Colorings.h"
#include "game/core/scenery/Followers.h"
#include "game/core/scenery/Motions.h"
#include "game/core/scenery/Removers.h"
#include "game/core/settings/SettingsManager.h"
#include "game/core/settings/SettingsRows.h"
#include "game/core/text/TranslateUI.h"

namespace Qel {

void RegisterCoreTypes(TypeRegistry& types) {
  // The first write needs the save's vector, long after the start, and a player's own settings may
  // name one: one that is wrong stops the start rather than every save.
  SaveHandlerMobile::SaveRandomArray();
  // Each class is named on its own, related ones included: the four whose names begin with
  // TranslateUI have four entries. A new core component needs its own entry here and its header
  // among the includes.
  types.Add<EnableInBeta>();
  types.Add<DisableOnPlay>();
  types.Add<FootstepsDispawner>();
  types.Add<AutoDestroy>();
  types.Add<ShadowColorArea>();
  types.Add<RandomMaterial>();
  types.Add<FadeByDistance>();
  types.Add<EmissionColors>();
  types.Add<ColorByHeight>();
  types.Add<TransformSetter>();
  types.Add<RandomForce>();
  types.Add<SimpleMove>();
  types.Add<ShakeObject>();
  types.Add<SimpleRotation>();
  types.Add<ShadowAutoPlacer>();
  types.Add<MoveOnStart>();
  types.Add<LineRendererLinker>();
  types.Add<MoveNearCameraOnSegment>();
  types.Add<FollowTransform>();
  types.Add<FollowPlayer>();
  types.Add<FollowCamera>();
  types.Add<SplashScreenManager>();
  types.Add<SharedSceneManager>();
  types.Add<DataInitializer>();
  types.Add<InAppUpdateManager>();
  types.Add<LevelLoader>();
  types.Add<GameManager>();
  types.Add<TimerManager>();
  types.Add<TeleportManager>();
  types.Add<QELResourceLoader>();
  // The fields of this one are named in PostProcessingManager::Describe. Components such as
  // TvAnimation and ZavoriCamera have a Describe as well but aren't in this list.
  types.Add<PostProcessingManager>();
  types.Add<BezierPath>();
  types.Add<BezierController>();
  types.Add<CoinsManager>();
  types.Add<LevelsDataManager>();
  types.Add<SaveIndicator>();
  types.Add<SettingsManager>();
  types.Add<SettingsRows>();
  types.Add<TranslateUI>();
  types.Add<TranslateUIConcat>();
  types.Add<TranslateUIConst>();
  types.Add<TranslateUIExtra>();
}

}  // namespace Qel
