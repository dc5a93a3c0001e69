/*
 * Adds the player's own types to the registry that the caller passes in, from controllers and
 * input widgets to spawning and travel triggers.
 */
#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/player/PlayerAttackController.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"
#include "game/player/input/TouchControls.h"
#include "game/player/ride/PlayerZavoriController.h"
#include "game/player/travel/LevelTransitionTrigger.h"
#include "game/player/travel/PlayerSpawner.h"
#include "game/player/travel/TeleportTrigger.h"

namespace Qel {

void RegisterPlayerTypes(TypeRegistry& types) {
  types.Add<PlayerAttackController>();
  types.Add<QELInput>();
  types.Add<Joystick>();
  types.Add<TouchButton>();
  types.Add<CameraDragInput>();
  types.Add<TutorialGraffiti>();
  types.Add<InputManagerLinker>();
  // PlayerControllerBase itself is not added: it has pure virtual methods, so no object of exactly
  // that type can exist.
  types.Add<PlayerBearController>();
  types.Add<PlayerZavoriController>();
  types.Add<PlayerSpawner>();
  types.Add<TeleportTrigger>();
  types.Add<LevelTransitionTrigger>();
  types.Add<AsyncLevelLoadTrigger>();
}

}  // namespace Qel
