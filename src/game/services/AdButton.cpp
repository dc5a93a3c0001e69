/*
 * Keeps a reward button's face in step with the save and the advertising service, and carries out
 * its press. UpdateButtonState derives the state, SetButtonState shows it, and OnButtonClicked
 * acts on the state last shown. Enabled buttons register in the static _activeButtons, through
 * which UpdateAllButtons refreshes them after a reward changes. While an advertisement's face is
 * shown, a routine polls whether one is ready.
 */
#include "game/services/AdButton.h"

#include "engine/tween/Tween.h"
#include "engine/ui/widgets/Button.h"
#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/SaveGame.h"
#include "game/core/save/SaveManager.h"
#include "game/menus/hud/CurrencyDisplay.h"
#include "game/services/AdsManager.h"

namespace Qel {
namespace {

using State = AdButton::RewardButtonState;

constexpr float PULSE_SCALE = 1.1f, PULSE_TIME = 0.3f;
constexpr float PRESS_SCALE = 0.9f, PRESS_TIME = 0.075f;
constexpr float POLL_INTERVAL = 1;  // seconds of game time

}  // namespace

void AdButton::Describe(Type<AdButton>& type) {
  type.Field("rewardType", &AdButton::rewardType)
      .Field("adElement", &AdButton::adElement)
      .Field("adLoadingElement", &AdButton::adLoadingElement)
      .Field("tokenElement", &AdButton::tokenElement)
      .Field("freeRewardElement", &AdButton::freeRewardElement)
      .Field("alreadyActiveElement", &AdButton::alreadyActiveElement)
      .Field("disabledElement", &AdButton::disabledElement)
      .Operation("OnButtonClicked", &AdButton::OnButtonClicked);
}

void AdButton::OnEnable() {
  if (!_button) _button = GetObject().Get<Button>();
  // Entries of destroyed buttons are cleared out first, and the search below keeps a button from
  // being listed, and so refreshed, twice.
  std::erase_if(_activeButtons, [](const Ref<AdButton>& button) { return !button; });
  if (std::find(_activeButtons.begin(), _activeButtons.end(), Ref(this)) == _activeButtons.end())
    _activeButtons.emplace_back(this);
  UpdateButtonState();
}

void AdButton::OnDisable() {
  std::erase_if(_activeButtons,
                [this](const Ref<AdButton>& button) { return !button || button.Get() == this; });
}

void AdButton::UpdateAllButtons() {
  // It walks a copy, because a refresh switches objects on and off and could thereby alter the
  // list. The test covers a button destroyed on the way.
  for (const Ref<AdButton>& button : std::vector(_activeButtons)) {
    if (button) button->UpdateButtonState();
  }
}

// The order of the checks decides. A booster the player owns comes before everything, even on a
// speedrun save; then come the speedrun lock, free rewards, tokens and finally advertisements.
// With two tokens a reward that is not free shows Token, with none it shows AdReady or AdLoading.
void AdButton::UpdateButtonState() {
  _hasTokens = gameSaveData().GetZuzaviredTokenCount() > 0;
  _useAds = !_hasTokens;
  if (AdsManager::IsRewardGrantedAndActive(rewardType)) return SetButtonState(State::BoosterActive);
  if (AdsManager::IsRewardGrantedButInactive(rewardType))
    return SetButtonState(State::BoosterInactive);
  if (SaveManager::isPlayingOnSpeedrunSave) return SetButtonState(State::Disabled);
  if (!AdsManager::IsFree(rewardType)) {
    if (!_useAds) return SetButtonState(State::Token);
    SetButtonState(AdsManager::IsRewardedReady() ? State::AdReady : State::AdLoading);
    // One poll at a time: a refresh while it runs must not start another.
    if (!_poll.IsRunning() && GetObject().IsActive()) _poll = StartRoutine(PollReadiness());
    return;
  }
  SetButtonState(State::Free);
}

void AdButton::SetButtonState(RewardButtonState state) {
  _buttonState = state;
  const auto show = [](const Ref<Object>& face, bool shown) {
    if (face) face->SetActive(shown);
  };
  // While loading, both the advertisement's face and the loading element are visible.
  show(adElement, state == State::AdReady || state == State::AdLoading);
  show(adLoadingElement, state == State::AdLoading);
  show(tokenElement, state == State::Token);
  show(freeRewardElement, state == State::Free);
  show(alreadyActiveElement, state == State::BoosterActive);
  show(disabledElement, state == State::BoosterInactive || state == State::Disabled);
  Pulse(adElement);
  Pulse(tokenElement);
  if (!_button) return;
  // A switched-off booster shares the disabled face but has to stay pressable, since a press is
  // what turns it on again.
  const bool interactable = state == State::AdReady || state == State::Free ||
                            state == State::BoosterActive || state == State::BoosterInactive ||
                            (state == State::Token && _hasTokens);
  _button->SetInteractable(interactable);
}

void AdButton::Pulse(Object* face) {
  if (!face) return;
  // The old tween is ended and the scale reset, or a new pulse would start from a half-grown size
  // and compete with the old one.
  Tweens::Kill(*face);
  face->SetLocalScale(Vec3(1));
  Tweens::Scale(*face, PULSE_SCALE, PULSE_TIME).SetEase(Ease::OutQuad).Yoyo().InRealTime();
}

Routine AdButton::PollReadiness() {
  co_await EndOfFrame();
  _isAdReady = _buttonState == State::AdReady;
  // It ends as soon as the button shows anything but an advertisement's face, or the face of
  // a token or booster would be overwritten.
  while (_buttonState == State::AdReady || _buttonState == State::AdLoading) {
    const bool isReady = AdsManager::IsRewardedReady();
    // The face is redrawn on a change alone; doing it at each poll would restart the pulse every
    // second.
    if (isReady != _isAdReady) {
      SetButtonState(isReady ? State::AdReady : State::AdLoading);
      _isAdReady = isReady;
    }
    co_await Seconds(POLL_INTERVAL);
  }
}

void AdButton::OnButtonClicked() {
  if (_buttonState == State::AdLoading || _buttonState == State::Disabled) return;
  // Quick presses would otherwise stack their tweens and leave the button at a wrong size.
  Tweens::Kill(GetObject());
  GetObject().SetLocalScale(Vec3(1));
  Tweens::Scale(GetObject(), PRESS_SCALE, PRESS_TIME).SetEase(Ease::OutQuad).Yoyo(2).InRealTime();
  AdsManager* ads = AdsManager::instance;
  switch (_buttonState) {
    case State::BoosterInactive:
      // Turning an owned booster back on costs neither a token nor an advertisement.
      if (ads) ads->GiveAdReward(rewardType);
      SetButtonState(State::BoosterActive);
      break;
    case State::BoosterActive:
      if (ads) ads->RemoveReward(rewardType);
      SetButtonState(State::BoosterInactive);
      break;
    case State::AdReady:
      // Nothing is granted yet: the game manager is asked to confirm the advertisement first.
      if (_useAds && game) game->ConfirmRewardedAd(rewardType);
      break;
    case State::Token:
      if (!_hasTokens) break;
      // The token is taken before the reward is given, because giving it may refresh the buttons,
      // which read the token count. After the last token goes on a coin bundle, the count is 0 and
      // the refresh moves that button to an advertisement's face.
      gameSaveData().SubZuzaviredTokens(1);
      CurrencyDisplay::UpdateAllDisplays();
      if (ads) ads->GiveAdReward(rewardType);
      break;
    // Free is the one state that gets here, as AdLoading and Disabled returned at the top.
    default:
      if (ads) ads->GiveAdReward(rewardType);
      break;
  }
}

}  // namespace Qel
