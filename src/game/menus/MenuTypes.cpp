/*
 * Registers the components of the game's screens, from the HUD to the title, pause and result
 * menus, with the type registry it is handed. The work is one flat run of Add calls in a single
 * function, each naming its type as a template argument, so the headers above have to bring in
 * every type named below. Behaviour stays in the components themselves: CurrencyDisplay, for
 * instance, names its bindable fields in a static Describe that takes a Type of itself.
 */
#include "engine/world/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/menus/hud/CurrencyDisplay.h"
#include "game/menus/hud/HealthDisplay.h"
#include "game/menus/hud/HiddenWhilePaused.h"
#include "game/menus/hud/MainCoinDisplay.h"
#include "game/menus/hud/OxygenMeterUI.h"
#include "game/menus/hud/VehicleInputsUI.h"
#include "game/menus/hud/ZavoriTipsUI.h"
#include "game/menus/pause/PauseMenuManager.h"
#include "game/menus/photo/PhotoModeUI.h"
#include "game/menus/results/BearTableUI.h"
#include "game/menus/results/ClockIcon.h"
#include "game/menus/results/MedalsUI.h"
#include "game/menus/results/TimeResultsUI.h"
#include "game/menus/title/GameVersionInfoText.h"
#include "game/menus/title/LanguageSelectWindow.h"
#include "game/menus/title/MainMenuController.h"
#include "game/menus/title/SelectedSaveUI.h"
#include "game/menus/title/ShownWhenSceneBuilt.h"
#include "game/menus/windows/DataFolderText.h"
#include "game/menus/windows/DisconnectMessageUI.h"
#include "game/menus/windows/GameOverUI.h"
#include "game/menus/windows/LevelProgressionUI.h"
#include "game/menus/windows/LevelStartUI.h"
#include "game/menus/windows/MoleLevelEnterUI.h"
#include "game/menus/windows/PlayerListUI.h"
#include "game/menus/windows/RuzazivivShopUI.h"
#include "game/menus/windows/SavedBearUI.h"
#include "game/menus/windows/ShownOnDesktop.h"
#include "game/menus/windows/ShownWhenLinkSet.h"
#include "game/menus/windows/ToolCaption.h"

namespace Qel {

void RegisterMenuTypes(TypeRegistry& types) {
  types.Add<CurrencyDisplay>();
  // Shares CurrencyDisplay.h with the type above but needs a line of its own, since a call to Add
  // names just one type.
  types.Add<CoinCountDisplay>();
  types.Add<HealthDisplay>();
  types.Add<ZavoriTipsUI>();
  types.Add<HiddenWhilePaused>();
  types.Add<VehicleInputsUI>();
  types.Add<OxygenMeterUI>();
  types.Add<MainCoinDisplay>();
  types.Add<PauseMenuManager>();
  types.Add<PhotoModeUI>();
  types.Add<MainMenuController>();
  types.Add<SelectedSaveUI>();
  types.Add<ShownWhenSceneBuilt>();
  types.Add<ShownOnDesktop>();
  types.Add<ShownWhenLinkSet>();
  types.Add<DataFolderText>();
  types.Add<ToolCaption>();
  types.Add<GameVersionInfoText>();
  types.Add<LanguageButton>();
  types.Add<LanguageSelectWindow>();
  types.Add<LevelStartUI>();
  types.Add<RuzazivivShopUI>();
  types.Add<LevelProgressionUI>();
  types.Add<PlayerListUI>();
  types.Add<SavedBearUI>();
  // No include above bears this name, so the type arrives through another header. Removing an
  // include can therefore break a line that looks unrelated to it.
  types.Add<PlayerListRowUI>();
  types.Add<ClockIcon>();
  types.Add<MedalDisplayComponents>();
  types.Add<MedalsUI>();
  types.Add<TimeResultsUI>();
  types.Add<BearTableUI>();
  types.Add<BearTableRowUI>();
  types.Add<MoleLevelEnterUI>();
  types.Add<GameOverUI>();
  types.Add<GameOverMultiplayerUI>();
  types.Add<DisconnectMessageUI>();
  types.Add<MissionPreviewCard>();
}

}  // namespace Qel
