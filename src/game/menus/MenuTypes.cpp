#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/menus/hud/MainCoinDisplay.h"
#include "game/menus/hud/OxygenMeterUI.h"
#include "game/menus/hud/VehicleInputsUI.h"
#include "game/menus/pause/PauseMenuManager.h"
#include "game/menus/photo/PhotoModeUI.h"
#include "game/menus/title/GameVersionInfoText.h"
#include "game/menus/title/LanguageSelectWindow.h"
#include "game/menus/title/MainMenuController.h"
#include "game/menus/title/SelectedSaveUI.h"
#include "game/menus/windows/LevelProgressionUI.h"
#include "game/menus/windows/PlayerListUI.h"
#include "game/menus/windows/SavedBearUI.h"

namespace Qel {

void RegisterMenuTypes(TypeRegistry& types) {
  types.Add<VehicleInputsUI>();
  types.Add<OxygenMeterUI>();
  types.Add<MainCoinDisplay>();
  types.Add<PauseMenuManager>();
  types.Add<PhotoModeUI>();
  types.Add<MainMenuController>();
  types.Add<SelectedSaveUI>();
  types.Add<GameVersionInfoText>();
  types.Add<LanguageButton>();
  types.Add<LanguageSelectWindow>();
  types.Add<LevelProgressionUI>();
  types.Add<PlayerListUI>();
  types.Add<SavedBearUI>();
}

}  // namespace Qel
