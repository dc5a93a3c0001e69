// A chest that holds an emote.
#pragma once

#include "engine/audio/Audio.h"
#include "game/cosmetics/emotes/EmoteName.h"
#include "game/world/collectibles/Chest.h"

namespace Qel {

class EmoteData;

class EmoteChest : public Chest {
 public:
  static void Describe(Type<EmoteChest>& type);

 private:
  static constexpr float DELAY_BEFORE_CLOSING = 2;  // seconds

  bool IsRewardOwned() const override;
  void OpenChest() override;
  void GetReward() override;
  void CloseWindow() override;
  void LoadEmote(EmoteName emoteName);
  /// Null when it could not be loaded: the window must open all the same, to free the bear.
  void OnRequestedEmoteLoaded(const EmoteData* emoteData);
  void ShowBubble(const Object& bubbleTemplate);

  EmoteName emoteToUnlock = EmoteName::None;
  float bubbleSizeMultiplier = 2.5f;
  AudioEvent openChestSoundEvent;
  AudioEvent chestRewardSoundEvent;
};

}  // namespace Qel
