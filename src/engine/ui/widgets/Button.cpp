/*
 * Runs clicks, submits and the Press operation through one check, then flashes and raises onClick.
 */
#include "engine/ui/widgets/Button.h"

#include "engine/world/Type.h"

namespace Qel {

void Button::Describe(Type<Button>& type) {
  type.Extends<Selectable>().Field("onClick", &Button::onClick).Operation("Press", &Button::Press);
}

void Button::Press() {
  if (!IsUsable()) return;
  Flash();
  onClick.Raise();
}

}  // namespace Qel
