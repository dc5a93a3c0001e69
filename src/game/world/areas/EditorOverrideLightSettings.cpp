/*
 * Writes the scene's own kind, size and distance of shadows onto its sun once, at the start, and
 * does nothing where there is no sun.
 */
#include "game/world/areas/EditorOverrideLightSettings.h"

#include "engine/world/Type.h"
#include "game/world/areas/Sun.h"

namespace Qel {
namespace {

// Pixels along each side of the shadow map, by resolution.
constexpr int SHADOW_MAP_SIZES[] = {512, 1024, 2048, 4096};

}  // namespace

void EditorOverrideLightSettings::Describe(Type<EditorOverrideLightSettings>& type) {
  type.Field("resolution", &EditorOverrideLightSettings::resolution)
      .Field("shadowType", &EditorOverrideLightSettings::shadowType)
      .Field("shadowDistance", &EditorOverrideLightSettings::shadowDistance);
}

void EditorOverrideLightSettings::OnStart() {
  Light* sun = Sun::Find();
  if (!sun) return;
  sun->shadows = shadowType;
  // The enumerators index the table, so the two must keep the same order: High is 2, which gives
  // 2048.
  sun->shadowResolution = SHADOW_MAP_SIZES[static_cast<int>(resolution)];
  sun->shadowDistance = shadowDistance;
}

}  // namespace Qel
