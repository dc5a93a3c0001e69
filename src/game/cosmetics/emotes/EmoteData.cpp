/*
 * Ties the fields of an emote's data to the names its template uses for them; only emoteName is
 * Required, so an emote can go without clips, picture, sound or behaviour.
 */
#include "game/cosmetics/emotes/EmoteData.h"

#include "engine/animation/AnimationClip.h"
#include "engine/content/Assets.h"

namespace Qel {

void EmoteData::Describe(Type<EmoteData>& type) {
  type.Field("emoteName", &EmoteData::emoteName, Required)
      .Field("networkMachineRestriction", &EmoteData::networkMachineRestriction)
      .Field("bearAnimation", &EmoteData::bearAnimation)
      .Field("zavoriAnimation", &EmoteData::zavoriAnimation)
      .Field("bubbleTemplate", &EmoteData::bubbleTemplate)
      .Field("emoteBehaviourTemplate", &EmoteData::emoteBehaviourTemplate)
      .Field("offsetBubbleSpawn", &EmoteData::offsetBubbleSpawn)
      .Field("emoteSoundEvent", &EmoteData::emoteSoundEvent);
}

}  // namespace Qel
