/*
 * Enters the service types in the engine's type registry, so that a caller needs this one function
 * and not the header of each type.
 */
#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/services/AdButton.h"
#include "game/services/AdsManager.h"
#include "game/services/ConsentManager.h"
#include "game/services/GamesServiceLoginButton.h"
#include "game/services/GamesServiceManager.h"

namespace Qel {

void RegisterServiceTypes(TypeRegistry& types) {
  types.Add<AdButton>();
  types.Add<AdsManager>();
  types.Add<ConsentManager>();
  types.Add<GamesServiceLoginButton>();
  types.Add<GamesServiceManager>();
}

}  // namespace Qel
