#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/menus/hud/MainCoinDisplay.h"
#include "game/menus/hud/OxygenMeterUI.h"
#include "game/menus/hud/VehicleInputsUI.h"
#include "game/menus/pause/PauseMenuManager.h"
#include "game/menus/photo/PhotoModeUI.h"

namespace Qel {

void RegisterMenuTypes(TypeRegistry& types) {
  types.Add<VehicleInputsUI>();
  types.Add<OxygenMeterUI>();
  types.Add<MainCoinDisplay>();
  types.Add<PauseMenuManager>();
  types.Add<PhotoModeUI>();
}

}  // namespace Qel
