// What playing an emote involves. It stands on the root of the template "emotes/<name>".
#pragma once

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/world/Component.h"
#include "game/cosmetics/emotes/EmoteName.h"

namespace Qel {

struct AnimationClip;

class EmoteData : public Component {
 public:
  /// On a wheel that applies the restrictions, NoEffect plays without its behaviour and Prohibited
  /// cannot be chosen.
  enum class NetworkMachineRestriction { None, NoEffect, Prohibited };

  static void Describe(Type<EmoteData>& type);

  EmoteName emoteName = EmoteName::None;
  NetworkMachineRestriction networkMachineRestriction = NetworkMachineRestriction::None;
  // Any of these may be absent.
  std::shared_ptr<AnimationClip> bearAnimation;
  std::shared_ptr<AnimationClip> zavoriAnimation;
  Ref<Object> bubbleTemplate;
  Ref<Object> emoteBehaviourTemplate;
  Vec3 offsetBubbleSpawn = VEC_ZERO;  // under the bear's bubble root
  AudioEvent emoteSoundEvent;
};

}  // namespace Qel
