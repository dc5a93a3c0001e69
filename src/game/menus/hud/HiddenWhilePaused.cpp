/*
 * Polls the global pause flag on every frame, so an alpha set on the group elsewhere lasts no
 * longer than that.
 */
#include "game/menus/hud/HiddenWhilePaused.h"

#include "engine/ui/Canvas.h"
#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"

namespace Qel {

void HiddenWhilePaused::Describe(Type<HiddenWhilePaused>& type) {
  type.Field("group", &HiddenWhilePaused::group, Required);
}

void HiddenWhilePaused::OnFrame() { group->SetAlpha(GameManager::isGamePaused ? 0 : 1); }

}  // namespace Qel
