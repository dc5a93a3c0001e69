/*
 * Grants rewards and runs the advertisements that earn them. InitializeAds must come first: once
 * the service reports that it is initialised, SetUpUnit subscribes to the events of both units and
 * loads them. ShowRewardedAd remembers the wanted reward in _reward, mutes the game and shows a
 * rewarded unit offline or an interstitial online. From there the service's events drive the
 * pause, the resume, the next load and the grant. GiveAdReward is also called directly by buttons,
 * and it clears _reward when done.
 */
#include "game/services/AdsManager.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/content/Settings.h"
#include "engine/services/Advertising.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/core/save/SaveGame.h"
#include "game/core/save/SaveManager.h"
#include "game/cosmetics/emotes/EmoteName.h"
#include "game/levels/arcade/ArcadeEntrance.h"
#include "game/levels/missions/MissionManager.h"
#include "game/online/session/QELSessionManager.h"
#include "game/player/PlayerBearController.h"
#include "game/services/AdButton.h"
#include "game/services/ConsentManager.h"

namespace Qel {
namespace {

constexpr int CONSENT_DELAY_FRAMES = 10;
constexpr int MAX_RETRY_EXPONENT = 6;
constexpr float EMOTE_BEFORE_AD = 0.2f;  // seconds
constexpr int COINS_BUNDLE = 100;
}  // namespace

void AdsManager::Describe(Type<AdsManager>& type) {
  type.Field("consentManager", &AdsManager::consentManager);
}

void AdsManager::OnCreate() {
  // A second manager removes its whole object and returns before it can ask for consent again.
  if (instance && instance.Get() != this) {
    Destroy(GetObject());
    return;
  }
  instance = this;
  StartRoutine(AskForConsent());
}

void AdsManager::OnDestroy() {
  // The test matters when a surplus manager is destroyed: it must not clear the pointer to the one
  // in use.
  if (instance.Get() == this) instance = nullptr;
}

Routine AdsManager::AskForConsent() {
  for (int i = 0; i < CONSENT_DELAY_FRAMES; ++i) co_await NextFrame();
  if (consentManager) consentManager->InitializeConsent();
}

// Rewards

bool AdsManager::IsFree(RewardedAdType reward) {
  using enum RewardedAdType;
  return reward == DoubleLife || reward == DoubleCoinsHub || reward == DoubleCoinsArcade ||
         reward == DoubleCoinsRestart;
}

// Two rewards are boosters with a state in the save. For the others the result is empty, which
// equals neither Active nor Inactive, so both queries below answer false.
std::optional<BoosterState> AdsManager::BoosterStateOf(RewardedAdType reward) {
  if (reward == RewardedAdType::DoubleLife) return gameSaveData().GetDoubleHealthState();
  if (reward == RewardedAdType::CoinDetector) return gameSaveData().GetCoinDetectorState();
  return std::nullopt;
}

bool AdsManager::IsRewardGrantedAndActive(RewardedAdType reward) {
  return BoosterStateOf(reward) == BoosterState::Active;
}

bool AdsManager::IsRewardGrantedButInactive(RewardedAdType reward) {
  return BoosterStateOf(reward) == BoosterState::Inactive;
}

void AdsManager::GiveAdReward(RewardedAdType reward) {
  using enum RewardedAdType;
  switch (reward) {
    case None: break;
    case Revive:
      if (localPlayer) localPlayer->HandlePlayerRevive();
      break;
    case DoubleLife:
      // The save is written before the buttons are refreshed, since they read the booster's state
      // from it.
      gameSaveData().SetDoubleHealthState(BoosterState::Active);
      if (localPlayer) localPlayer->SetMaxHealth();
      AdButton::UpdateAllButtons();
      break;
    case CoinsBundle:
      gameSaveData().AddTotalCoinCount(COINS_BUNDLE);
      AdButton::UpdateAllButtons();
      if (game) game->ShowCoinCountNotification();
      break;
    case CoinDetector:
      gameSaveData().SetCoinDetectorState(BoosterState::Active);
      AdButton::UpdateAllButtons();
      break;
    case DoubleCoinsHub:
      // The flag is raised before the level is left, so that code run by the exit already sees it;
      // the arcade and restart cases keep the same order.
      coinsDoubled = true;
      if (game) game->ExitLevel();
      break;
    case DoubleCoinsArcade:
      coinsDoubled = true;
      if (ArcadeEntrance* entrance = ArcadeEntrance::Current()) entrance->StartArcade();
      break;
    case MissionLife: MissionManager::GiveMissionLife(); break;
    case DoubleCoinsRestart:
      coinsDoubled = true;
      if (game) game->RestartLevel();
      break;
  }
  // Clearing the pending reward keeps an interstitial that is closed later from granting it a
  // second time.
  _reward = None;
}

// Rewards other than the two boosters leave nothing to take back, so they are ignored.
void AdsManager::RemoveReward(RewardedAdType reward) {
  if (reward == RewardedAdType::CoinDetector) {
    gameSaveData().SetCoinDetectorState(BoosterState::Inactive);
    AdButton::UpdateAllButtons();
  } else if (reward == RewardedAdType::DoubleLife) {
    gameSaveData().SetDoubleHealthState(BoosterState::Inactive);
    if (localPlayer) localPlayer->SetMaxHealth();
    AdButton::UpdateAllButtons();
  }
}

bool AdsManager::ShouldRewardedAdBeDisplayed(RewardedAdType reward) const {
  // A booster that is owned but switched off is not refused here; an active one is.
  if (SaveManager::isPlayingOnSpeedrunSave || IsRewardGrantedAndActive(reward)) return false;
  return !IsFree(reward);
}

// Showing

bool AdsManager::IsRewardedReady() {
  if (!Advertising::Exists()) return false;
  // The unit asked about has to be the one ShowRewardedAd would show, so both choose by whether
  // the session is online.
  return Advertising::Get().IsLoaded(QELSessionManager::IsOnline() ? AdUnit::Interstitial
                                                                   : AdUnit::Rewarded);
}

void AdsManager::ShowRewardedAd(RewardedAdType reward) {
  if (!ShouldRewardedAdBeDisplayed(reward)) return;
  _reward = reward;
  if (!IsRewardedReady()) return;  // the reward waits; its button shows that it is loading
  if (!QELSessionManager::IsOnline()) {
    // The sound is muted before the advertisement appears; ResumeAfterAd brings it back, also when
    // the display fails.
    Audio::SetGlobalParam(VOLUME_ADS_PARAM_NAME, 0);
    Advertising::Get().Show(AdUnit::Rewarded);
    return;
  }
  if (localPlayer) localPlayer->PlayEmote(EmoteName::TV, 0, false);
  StartRoutine(ShowInterstitialAfterEmote());
}

Routine AdsManager::ShowInterstitialAfterEmote() {
  // The emote gets a moment to be seen before the advertisement covers the screen.
  co_await Seconds(EMOTE_BEFORE_AD);
  Audio::SetGlobalParam(VOLUME_ADS_PARAM_NAME, 0);
  Advertising::Get().Show(AdUnit::Interstitial);
}

void AdsManager::PauseForAd() {
  _isAdShowing = true;
  // Offline the game's clock stops. Online it keeps running, and the local bear is deactivated
  // instead.
  if (!QELSessionManager::IsOnline()) {
    Time::SetScale(0);
  } else if (localPlayer) {
    localPlayer->SetActive(false);
  }
}

// This can run twice for one rewarded advertisement, on the reward and again when it is hidden. It
// therefore sets fixed values and toggles nothing. The call on hiding is still needed for a player
// who closes the advertisement without earning the reward.
void AdsManager::ResumeAfterAd() {
  _isAdShowing = false;
  if (!QELSessionManager::IsOnline()) {
    Time::SetScale(1);
  } else if (localPlayer) {
    localPlayer->SetActive(true);
  }
  Audio::SetGlobalParam(VOLUME_ADS_PARAM_NAME, 1);
  if (localPlayer) localPlayer->PlayEmote(EmoteName::None, 0, false);
}

// The advertising service

void AdsManager::InitializeAds() {
  Advertising& ads = Advertising::Get();
  if (ads.IsInitialised()) return;
  // A repeated call before the service is ready would otherwise add a second handler, and both
  // units would be set up twice.
  ads.initialised.Unsubscribe(this);
  ads.initialised.Subscribe(this, [this] {
    SetUpUnit(AdUnit::Rewarded);
    SetUpUnit(AdUnit::Interstitial);
  });
  // The user id and the consent flags are set before Initialise, which follows a frame later.
  ads.SetUserId(SaveManager::GetSaveGuid());
  ConsentManager::SetupMediationConsentFlags();
  StartRoutine(InitializeNextFrame());
}

Routine AdsManager::InitializeNextFrame() {
  co_await NextFrame();
  Advertising::Get().Initialise();
}

std::string AdsManager::UnitId(AdUnit unit) {
  return Settings::Text(unit == AdUnit::Rewarded ? "advertising.rewardedUnit"
                                                 : "advertising.interstitialUnit");
}

void AdsManager::SetUpUnit(AdUnit unit) {
  AdUnitEvents& events = Advertising::Get().Events(unit);
  int& attempts =
      unit == AdUnit::Rewarded ? _rewardedLoadAttemptCount : _intersitialLoadAttemptCount;
  // The reference stands for a member of the manager, not a local, so the handler can use it after
  // this function has returned.
  events.loaded.Subscribe(this, [&attempts] { attempts = 0; });
  events.loadFailed.Subscribe(this, [this, unit] { LoadFailed(unit); });
  events.displayed.Subscribe(this, &AdsManager::PauseForAd);
  // A failed display grants nothing; it requests a new advertisement and undoes the muting.
  events.displayFailed.Subscribe(this, [this, unit] {
    Advertising::Get().Load(unit, UnitId(unit));
    ResumeAfterAd();
  });
  if (unit == AdUnit::Rewarded) {
    events.rewardReceived.Subscribe(this, [this] {
      // Resuming comes first, so that a revive or a restart does not begin while time is stopped.
      ResumeAfterAd();
      GiveAdReward(_reward);
    });
    events.hidden.Subscribe(this, &AdsManager::OnRewardedHidden);
  } else {
    events.hidden.Subscribe(this, &AdsManager::OnInterstitialHidden);
  }
  // The first load waits until the handlers are in place, or its result could be missed.
  Advertising::Get().Load(unit, UnitId(unit));
}

void AdsManager::LoadFailed(AdUnit unit) {
  int& attempts =
      unit == AdUnit::Rewarded ? _rewardedLoadAttemptCount : _intersitialLoadAttemptCount;
  ++attempts;
  // The wait doubles with each failure in a row: 2, 4, 8, 16, 32, then 64 seconds, where the
  // exponent's limit of 6 holds it. A successful load sets the count back to 0, so the next
  // failure waits 2 seconds again.
  StartRoutine(
      LoadAfter(unit, std::exp2(static_cast<float>(std::min(MAX_RETRY_EXPONENT, attempts)))));
}

Routine AdsManager::LoadAfter(AdUnit unit, float seconds) {
  co_await Seconds(seconds);
  Advertising::Get().Load(unit, UnitId(unit));
}

void AdsManager::OnRewardedHidden() {
  // An advertisement is used up once shown, so the next one is requested as soon as this one
  // closes.
  Advertising::Get().Load(AdUnit::Rewarded, UnitId(AdUnit::Rewarded));
  ResumeAfterAd();
}

void AdsManager::OnInterstitialHidden() {
  Advertising::Get().Load(AdUnit::Interstitial, UnitId(AdUnit::Interstitial));
  ResumeAfterAd();
  // Interstitials have no reward handler here, so closing one counts as earning the reward.
  // Without a pending reward, nothing is granted.
  if (QELSessionManager::IsOnline() && _reward != RewardedAdType::None) GiveAdReward(_reward);
}

}  // namespace Qel
