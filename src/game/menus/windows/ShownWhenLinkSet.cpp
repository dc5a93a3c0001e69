/*
 * Looks up one named setting as the object is created and switches the object off if the text is
 * empty. A later change goes unnoticed.
 */
#include "game/menus/windows/ShownWhenLinkSet.h"

#include "engine/content/Settings.h"
#include "engine/world/Type.h"

namespace Qel {

void ShownWhenLinkSet::Describe(Type<ShownWhenLinkSet>& type) {
  type.Field("setting", &ShownWhenLinkSet::setting, Required);
}

void ShownWhenLinkSet::OnCreate() {
  if (!IsSet(setting)) GetObject().SetActive(false);
}

bool ShownWhenLinkSet::IsSet(const std::string& setting) {
  return !Settings::Text(setting).empty();
}

}  // namespace Qel
