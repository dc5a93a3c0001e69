/*
 * Compares, once per late frame, whether the caption is wanted with whether it is showing, and
 * acts only when the two differ. The button's own state is polled, so no event has to be wired up.
 */
#include "game/menus/windows/ToolCaption.h"

#include "engine/ui/Text.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/world/Type.h"
#include "game/core/text/LanguageManager.h"

namespace Qel {

void ToolCaption::Describe(Type<ToolCaption>& type) {
  type.Field("caption", &ToolCaption::caption, Required).Field("key", &ToolCaption::key);
}

void ToolCaption::OnLateFrame() {
  const Selectable* button = GetObject().Get<Selectable>();
  const bool isWanted = !key.empty() && button && button->IsInteractable() &&
                        (button->IsSelected() || button->IsHovered());
  // Without this return the text would be looked up and set again on every frame the caption stays
  // open.
  if (caption->IsActiveSelf() == isWanted) return;
  // Read each time it opens, so that it follows a change of language.
  if (isWanted)
    caption->GetInChildren<Text>(Inactive::Include)->SetText(LanguageManager::GetText(key));
  caption->SetActive(isWanted);
}

}  // namespace Qel
