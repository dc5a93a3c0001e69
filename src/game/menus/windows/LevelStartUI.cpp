#include "game/menus/windows/LevelStartUI.h"

#include "engine/world/Type.h"
#include "game/core/text/TranslateUI.h"
#include "game/core/ui/UINavManager.h"
#include "game/levels/hub/HubManager.h"
#include "game/levels/hub/LevelEntrance.h"

namespace Qel {

void LevelStartUI::Describe(Type<LevelStartUI>& type) {
  type.Field("levelNameDisplay", &LevelStartUI::levelNameDisplay, Required)
      .Operation("StartLevel", &LevelStartUI::StartLevel)
      .Operation("CancelStart", &LevelStartUI::CancelStart);
}

void LevelStartUI::Init(int levelID) {
  GetObject().SetActive(true);
  levelNameDisplay->UpdateKey(fmt::format("ui_level{}", levelID));
}

void LevelStartUI::StartLevel() {
  HubManager::lastPlatform->TryStartPlatform();
  CloseMenu();
}

void LevelStartUI::CancelStart() { HubManager::lastPlatform->ForceLocalPlayerToExitPlatform(); }

void LevelStartUI::CloseMenu() {
  navManager->UnSelect();
  navManager->ShowCursor(false);
  GetObject().SetActive(false);
}

}  // namespace Qel
