/*
 * Sets the first child's active state afresh each frame from the jump button, skipping an object
 * without children.
 */
#include "game/world/mechanisms/TestManager.h"

#include "engine/input/Input.h"
#include "engine/world/Type.h"

namespace Qel {

void TestManager::Describe(Type<TestManager>&) {}

void TestManager::OnFrame() {
  Object& object = GetObject();
  if (object.ChildCount() > 0) object.Child(0).SetActive(!Input::IsHeld("Jump"));
}

}  // namespace Qel
