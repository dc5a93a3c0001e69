/*
 * Hands the component types of this folder to the type registry through a single function, one Add
 * for each type, in alphabetical order.
 */
#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/player/looks/BearAnimationEvents.h"
#include "game/player/looks/CharacterRenderersController.h"
#include "game/player/looks/CharacterShadow.h"
#include "game/player/looks/EyesBlink.h"
#include "game/player/looks/Limb.h"
#include "game/player/looks/PlayerAnimController.h"
#include "game/player/looks/PlayerEmoteBubbleController.h"
#include "game/player/looks/PlayerLookPoint.h"
#include "game/player/looks/PlayerSilhouette.h"
#include "game/player/looks/PlayerSoundController.h"
#include "game/player/looks/ZavoriAnimController.h"

namespace Qel {

// A new component needs both its include above and its own Add here. PlayerLookPoint is listed
// like the rest, although its class declares no fields and no Describe of its own.
void RegisterPlayerLooksTypes(TypeRegistry& types) {
  types.Add<BearAnimationEvents>();
  types.Add<CharacterRenderersController>();
  types.Add<CharacterShadow>();
  types.Add<EyesBlink>();
  types.Add<Limb>();
  types.Add<PlayerAnimController>();
  types.Add<PlayerEmoteBubbleController>();
  types.Add<PlayerLookPoint>();
  types.Add<PlayerSilhouette>();
  types.Add<PlayerSoundController>();
  types.Add<ZavoriAnimController>();
}

}  // namespace Qel
