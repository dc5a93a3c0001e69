/*
 * Checks once, on creation, whether the named scene is listed, and switches its own object off if
 * not.
 */
#include "game/menus/title/ShownWhenSceneBuilt.h"

#include "engine/content/Scenes.h"
#include "engine/world/Type.h"

namespace Qel {

void ShownWhenSceneBuilt::Describe(Type<ShownWhenSceneBuilt>& type) {
  type.Field("scene", &ShownWhenSceneBuilt::scene, Required);
}

void ShownWhenSceneBuilt::OnCreate() {
  if (!Scenes::IsListed(scene)) GetObject().SetActive(false);
}

}  // namespace Qel
