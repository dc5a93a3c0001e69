/*
 * Shows one emote on a wheel button and passes its clicks on to the wheel and the save.
 * SetEmoteType clears the old picture and asks for the emote's data; the answer comes back through
 * OnRequestedEmoteLoaded, which copies the bubble under the button and settles whether it can be
 * pressed. All of this hangs on emoteName, which tells a late answer from a current one and is the
 * key for the favourites.
 */
#include "game/cosmetics/emotes/EmoteButton.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/render/Texture.h"
#include "engine/render/effects/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/Button.h"
#include "engine/world/Type.h"
#include "game/core/save/SaveGame.h"
#include "game/cosmetics/emotes/EmoteBubble.h"
#include "game/cosmetics/emotes/EmoteData.h"
#include "game/cosmetics/emotes/EmoteManager.h"
#include "game/cosmetics/emotes/EmoteWheelUI.h"

namespace Qel {

void EmoteButton::Describe(Type<EmoteButton>& type) {
  type.Field("placeHolder", &EmoteButton::placeHolder)
      .Field("emoteWheelUI", &EmoteButton::emoteWheelUI)
      .Field("button", &EmoteButton::button, Required)
      .Field("bFavorite", &EmoteButton::bFavorite)
      .Field("favoriteIcon", &EmoteButton::favoriteIcon)
      .Field("sFavoriteOn", &EmoteButton::sFavoriteOn)
      .Field("sFavoriteOff", &EmoteButton::sFavoriteOff)
      .Field("prohibitedFeedback", &EmoteButton::prohibitedFeedback)
      .Field("emoteName", &EmoteButton::emoteName);
}

void EmoteButton::OnEnable() {
  // The clicks are subscribed only the first time, as the wheel switches its buttons off and on
  // when pages change.
  if (std::exchange(_isInit, true)) return;
  if (placeHolder) Destroy(*placeHolder);
  button->onClick.Subscribe(this, &EmoteButton::OnButtonClicked);
  if (bFavorite) bFavorite->onClick.Subscribe(this, &EmoteButton::OnFavoriteButtonClicked);
}

void EmoteButton::SetEmoteType(EmoteName emote) {
  RemovePicture();
  // Set before the load starts, since both answers compare their emote with it.
  emoteName = emote;
  _isProhibited = false;
  if (emote == EmoteName::None) return EnableEmote(false, false);
  // A load that ends after the button has moved on to another emote is dropped.
  EmoteManager::LoadEmoteData(
      emote, this,
      [this, emote](const EmoteData* data) {
        if (emote == emoteName) OnRequestedEmoteLoaded(data);
      },
      [this, emote] {
        // No picture, but the emote can still be played if it may.
        if (emote == emoteName) EnableEmote(EmoteManager::IsUnlocked(emote), false);
      });
}

void EmoteButton::OnRequestedEmoteLoaded(const EmoteData* emoteData) {
  // Going from one emote to another and back leaves two loads whose emote matches; without this
  // the second would add a second picture.
  RemovePicture();
  if (!emoteData || !emoteData->bubbleTemplate) return;

  Object& picture = Instantiate(*emoteData->bubbleTemplate, &GetObject());
  picture.SetLocalPosition(VEC_ZERO);
  picture.SetSiblingIndex(0);  // behind the rest of the button
  // The bubble's sprites are for the world; on a button its interface face shows.
  for (SpriteRenderer* sprite : picture.GetAllInChildren<SpriteRenderer>(Inactive::Include))
    sprite->SetEnabled(false);
  _currentEmoteBubble = picture.Require<EmoteBubble>();

  const bool isUnlocked = EmoteManager::IsUnlocked(emoteName);
  const bool isRestricted = emoteWheelUI && emoteWheelUI->useNetworkMachineRestrictions;
  _isProhibited =
      emoteData->networkMachineRestriction == EmoteData::NetworkMachineRestriction::Prohibited;
  EnableEmote(isUnlocked, isRestricted);
  // EnableEmote leaves the press alone on a restricted wheel, so it is settled here: an unlocked
  // but Prohibited emote keeps its star and moving picture, yet cannot be pressed.
  if (isRestricted) button->SetInteractable(isUnlocked && !_isProhibited);
  if (prohibitedFeedback)
    prohibitedFeedback->SetActive(isRestricted && isUnlocked && _isProhibited);
}

void EmoteButton::EnableEmote(bool enable, bool useNetworkMachineRestrictions) {
  if (!useNetworkMachineRestrictions) button->SetInteractable(enable);
  if (bFavorite) bFavorite->GetObject().SetActive(enable);
  if (!_currentEmoteBubble) return;
  if (AnimationPlayer* animator = _currentEmoteBubble->animator) animator->SetEnabled(enable);
  if (Object* overlay = _currentEmoteBubble->overlay) overlay->SetActive(!enable);
}

bool EmoteButton::IsInFavoritesList() const { return gameSaveData().IsEmoteFavorite(emoteName); }

void EmoteButton::OnButtonClicked() {
  if (emoteWheelUI) emoteWheelUI->TryPlayEmote(emoteName);
}

void EmoteButton::OnFavoriteButtonClicked() {
  // The wheel calls this directly for the stick, past the star itself, so a star switched off by a
  // full list has to be refused here.
  if (!bFavorite || !bFavorite->IsInteractable()) return;
  gameSaveData().SetEmoteFavorite(emoteName, !IsInFavoritesList());
  // One change can fill the list or make room in it, which alters the other stars too.
  if (emoteWheelUI) emoteWheelUI->UpdateAllFavoriteButtons();
}

void EmoteButton::UpdateFavoriteButton(bool isListFull) {
  const bool isFavorite = IsInFavoritesList();
  if (favoriteIcon) favoriteIcon->SetTexture(isFavorite ? sFavoriteOn : sFavoriteOff);
  // With a full list the stars already lit stay pressable, so that one can be taken off.
  if (bFavorite) bFavorite->SetInteractable(!isListFull || isFavorite);
}

void EmoteButton::RemovePicture() {
  if (const auto picture = std::exchange(_currentEmoteBubble, nullptr))
    Destroy(picture->GetObject());
}

}  // namespace Qel
