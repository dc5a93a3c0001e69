/*
 * Switches off the object it sits on at creation when the platform is a handheld.
 */
#include "game/menus/windows/ShownOnDesktop.h"

#include "engine/platform/Desktop.h"
#include "engine/world/Type.h"

namespace Qel {

void ShownOnDesktop::Describe(Type<ShownOnDesktop>&) {}

void ShownOnDesktop::OnCreate() {
  if (Desktop::IsHandheld()) GetObject().SetActive(false);
}

}  // namespace Qel
