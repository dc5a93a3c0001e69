#include "game/menus/windows/SavedBearUI.h"

#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/world/cages/BearCage.h"

namespace Qel {

void SavedBearUI::Describe(Type<SavedBearUI>& type) {
  type.Extends<UIWindow>().Operation("ResumeLevel", &SavedBearUI::ResumeLevel);
}

void SavedBearUI::OnBearSaved(BearCage* /*openedCage*/, bool /*isHive*/) { ShowWindow(true); }

void SavedBearUI::ResumeLevel() {
  ShowWindow(false);
  game->ResumeLevel();
  game->currentCage->OnResumeLevel();
}

}  // namespace Qel
