/*
 * Decides once, at start, whether the marker shows: the tutorial must be completed and its
 * character's cutscene not yet viewed.
 */
#include "game/world/props/QuestMarker.h"

#include "engine/world/Type.h"

namespace Qel {

void QuestMarker::Describe(Type<QuestMarker>& type) {
  type.Field("type", &QuestMarker::type, Required)
      .Operation("DisableMarker", &QuestMarker::DisableMarker);
}

void QuestMarker::OnStart() {
  const SaveGame& save = gameSaveData();
  GetObject().SetActive(save.IsTutorialCompleted() && !save.HasViewedCharacterCutscene(type));
}

}  // namespace Qel
