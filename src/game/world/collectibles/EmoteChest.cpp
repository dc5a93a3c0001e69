/*
 * Unlocks an emote and presents its bubble in the shared reward window. GetReward saves the
 * unlock, enables the emote in the wheel and then loads its data. Success and failure both lead to
 * OnRequestedEmoteLoaded, which opens the window. CloseWindow switches the cosmetic displayer on
 * again and removes the bubble, since both are shared through game.
 */
#include "game/world/collectibles/EmoteChest.h"

#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/SaveGame.h"
#include "game/core/text/LanguageManager.h"
#include "game/core/ui/UIWindow.h"
#include "game/cosmetics/CosmeticDisplayer.h"
#include "game/cosmetics/emotes/EmoteBubble.h"
#include "game/cosmetics/emotes/EmoteData.h"
#include "game/cosmetics/emotes/EmoteManager.h"
#include "game/cosmetics/emotes/EmoteWheelUI.h"
#include "game/sound/AudioManager.h"

namespace Qel {

void EmoteChest::Describe(Type<EmoteChest>& type) {
  type.Extends<Chest>()
      .Field("emoteToUnlock", &EmoteChest::emoteToUnlock, Required)
      .Field("bubbleSizeMultiplier", &EmoteChest::bubbleSizeMultiplier)
      .Field("openChestSoundEvent", &EmoteChest::openChestSoundEvent)
      .Field("chestRewardSoundEvent", &EmoteChest::chestRewardSoundEvent);
}

bool EmoteChest::IsRewardOwned() const { return EmoteManager::IsUnlocked(emoteToUnlock); }

void EmoteChest::OpenChest() {
  Chest::OpenChest();
  audioManager->CreateSoundEvent(openChestSoundEvent, GetObject().Position());
}

void EmoteChest::GetReward() {
  // Saved before the load, so that a failed load costs the player the bubble but not the emote.
  gameSaveData().SetEmoteUnlocked(emoteToUnlock, true);
  // The wheel is told as well as the save. It may be inactive at this moment, so the search
  // includes inactive children.
  if (auto* wheel = game->GetObject().GetInChildren<EmoteWheelUI>(Inactive::Include)) {
    wheel->EnableEmote(emoteToUnlock, true);
  }
  LoadEmote(emoteToUnlock);
}

void EmoteChest::LoadEmote(EmoteName emoteName) {
  EmoteManager::LoadEmoteData(
      emoteName, this, [this](const EmoteData* data) { OnRequestedEmoteLoaded(data); },
      [this] { OnRequestedEmoteLoaded(nullptr); });
}

void EmoteChest::OnRequestedEmoteLoaded(const EmoteData* emoteData) {
  game->cosmeticDisplayer->GetObject().SetActive(false);
  // Must come before ShowBubble, which overwrites game->bubbleDisplayer and would lose hold of an
  // older bubble.
  RemoveBubble();
  if (emoteData && emoteData->bubbleTemplate) ShowBubble(*emoteData->bubbleTemplate);
  game->rewardResultText->SetText(LanguageManager::GetText("ui_new_emote"));
  game->rewardWindow->ShowWindow(true);
  audioManager->Create2DSoundEvent(chestRewardSoundEvent);

  CloseWindowOnCancel();
  // The button belongs to the shared window, so the delayed call below has to switch it on again,
  // or whoever uses the window next would find it dead.
  game->rewardWindow->cancelButton->SetInteractable(false);
  QELUtils::Invoke(*this, DELAY_BEFORE_CLOSING,
                   [] { game->rewardWindow->cancelButton->SetInteractable(true); });
}

void EmoteChest::ShowBubble(const Object& bubbleTemplate) {
  Object& bubble = Instantiate(bubbleTemplate, game->bubblePos);
  bubble.SetLocalScale(Vec3(bubbleSizeMultiplier));
  game->bubbleDisplayer = bubble.Require<EmoteBubble>();
}

void EmoteChest::CloseWindow() {
  Chest::CloseWindow();
  game->cosmeticDisplayer->GetObject().SetActive(true);
  RemoveBubble();
}

}  // namespace Qel
