/*
 * Plays on a lobby pedestal whatever emote its player picks. Picks reach Play by two routes that
 * exclude each other: the wheel's static event when the pedestal holds the local player, and the
 * followed bear's OnPlayEmote when it holds a remote one. Play asks for the emote's data, and
 * ShowEmote then starts the bubble, clips and sound from it. OnDisable drops both subscriptions
 * and closes the bubble.
 */
#include "game/cosmetics/emotes/PedestalEmote.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/cosmetics/emotes/EmoteData.h"
#include "game/cosmetics/emotes/EmoteManager.h"
#include "game/cosmetics/emotes/EmoteWheelUI.h"
#include "game/online/lobby/LobbyBearPlatform.h"
#include "game/online/session/QELSessionManager.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/player/PlayerBearController.h"
#include "game/player/looks/PlayerEmoteBubbleController.h"
#include "game/sound/AudioManager.h"

namespace Qel {
namespace {

constexpr float FADE = 0.2f;
// How long before the clip's end the fade to idle begins. A clip of length 2 is left at 1.9, so it
// still has movement for the first half of the 0.2 fade.
constexpr float EARLY_EXIT = 0.1f;

// As on the player's bear, emotes take turns in two states so that one fades into the next.
constexpr const char* STATES[] = {"emote", "emote_alt"};
// Entry i names the clip to replace in state i of STATES, so the two arrays must keep the same
// order.
constexpr const char* PLACEHOLDERS[] = {"player_override_placeholder",
                                        "player_override_placeholder_alt"};

}  // namespace

void PedestalEmote::Describe(Type<PedestalEmote>& type) {
  type.Field("platform", &PedestalEmote::platform, Required)
      .Field("bubbleController", &PedestalEmote::bubbleController, Required)
      .Field("animator", &PedestalEmote::animator)
      .Field("zavoriAnimator", &PedestalEmote::zavoriAnimator);
}

void PedestalEmote::OnEnable() {
  EmoteWheelUI::OnEmotePicked.Subscribe(this, [this](EmoteName emote, uint8_t) {
    // Tested at each pick rather than on subscribing, so it goes by whoever the pedestal holds at
    // that moment.
    if (IsLocalPlayers()) Play(emote);
  });
}

// Looking the bear up anew each frame catches a change of member, or a bear that appears late,
// without an event for either. Follow returns at once while the answer stays the same.
void PedestalEmote::OnFrame() { Follow(FindPlayerBear()); }

void PedestalEmote::OnDisable() {
  EmoteWheelUI::OnEmotePicked.Unsubscribe(this);
  Follow(nullptr);
  bubbleController->CloseBubble();
}

bool PedestalEmote::IsLocalPlayers() const {
  const LobbyBearPlatform::LobbyBearData& data = platform->GetBearData();
  return data.isEnabled && !data.isRemotePlayer;
}

PlayerBearController* PedestalEmote::FindPlayerBear() const {
  const LobbyBearPlatform::LobbyBearData& data = platform->GetBearData();
  if (!data.isEnabled || !data.isRemotePlayer || !session || !data.roomPlayer) return nullptr;
  const NetworkPlayerController* member =
      session->playerListData.TryGetOwnedPlayerControllerFromRoomPlayer(data.roomPlayer);
  return member ? member->playerController.Get() : nullptr;
}

void PedestalEmote::Follow(PlayerBearController* bear) {
  if (bear == _followedBear) return;
  if (_followedBear) _followedBear->OnPlayEmote.Unsubscribe(this);
  _followedBear = bear;
  if (bear) bear->OnPlayEmote.Subscribe(this, [this](EmoteName emote, uint8_t) { Play(emote); });
}

void PedestalEmote::Play(EmoteName emote) {
  // Null data and the last callback both end in a closed bubble, so an earlier emote's bubble does
  // not stay up in place of one that cannot be shown.
  EmoteManager::LoadEmoteData(
      emote, this,
      [this](const EmoteData* data) { data ? ShowEmote(*data) : bubbleController->CloseBubble(); },
      [this] { bubbleController->CloseBubble(); });
}

void PedestalEmote::ShowEmote(const EmoteData& data) {
  bubbleController->DisplayEmoteBubble(data);
  if (animator && data.bearAnimation) {
    // Takes the current slot and flips it for the next emote: 0, 1, 0 and so on. The new clip goes
    // into the state that was not used last, so the emote still on screen keeps its own clip while
    // it fades out.
    const int slot = std::exchange(_useAltSlot, !_useAltSlot);
    animator->SetClipOverride(PLACEHOLDERS[slot], data.bearAnimation);
    animator->CrossFade(STATES[slot], FADE);
    // Otherwise the earlier emote's timer would cut this one short: with a clip of length 3
    // followed by another after 1, the bear would go idle at 2.9, only 1.9 into the second.
    _backToIdle.Stop();
    _backToIdle = QELUtils::Invoke(*this, data.bearAnimation->length - EARLY_EXIT,
                                   [this] { animator->CrossFade("idle", FADE); });
  }
  if (zavoriAnimator && data.zavoriAnimation) {
    zavoriAnimator->SetClipOverride("zavori_idle_emote", data.zavoriAnimation);
    zavoriAnimator->SetTrigger("onPlayEmote");
  }
  if (audioManager) audioManager->CreateSoundEvent(data.emoteSoundEvent, GetObject().Position());
}

}  // namespace Qel
