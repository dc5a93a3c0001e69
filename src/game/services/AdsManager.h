// Advertisements and the rewards that they buy. It starts the advertising service once consent
// allows, keeps one rewarded and one interstitial advertisement loaded, and shows one when a reward
// needs it: alone the game stops meanwhile; in a party, where time cannot stop, the bear steps
// out to watch television and the interstitial stands in for the rewarded one.
#pragma once

#include <functional>
#include <optional>

#include "engine/world/Routine.h"
#include "game/core/QelBehaviour.h"
#include "game/services/RewardedAdType.h"

namespace Qel {

class ConsentManager;
enum class AdUnit;
enum class BoosterState;

class AdsManager : public QelBehaviour {
 public:
  static void Describe(Type<AdsManager>& type);
  void OnCreate() override;
  void OnDestroy() override;

  /// Runs the callback at once; no advertisement is shown between scenes, chests or resumes.
  static void TryDisplayInterstitial(const std::function<void()>& onAdCompleteCallback = nullptr) {
    if (onAdCompleteCallback) onAdCompleteCallback();
  }
  static bool IsAdShowing() { return instance && instance->_isAdShowing; }
  static bool IsRewardedReady();
  static bool IsRewardGrantedAndActive(RewardedAdType reward);
  static bool IsRewardGrantedButInactive(RewardedAdType reward);
  static bool IsFree(RewardedAdType reward);

  void GiveAdReward(RewardedAdType reward);
  /// Switches a booster off.
  void RemoveReward(RewardedAdType reward);
  bool ShouldRewardedAdBeDisplayed(RewardedAdType reward) const;
  void ShowRewardedAd(RewardedAdType reward);
  /// Starts the advertising service; the consent manager calls it once advertisements may be
  /// requested.
  void InitializeAds();

  static inline Ref<AdsManager> instance;
  /// The coins of the current level count twice when they are banked.
  static inline bool coinsDoubled = false;
  static constexpr const char* VOLUME_ADS_PARAM_NAME = "VOLUME_Ads";

  Ref<ConsentManager> consentManager;

 private:
  static std::string UnitId(AdUnit unit);
  static std::optional<BoosterState> BoosterStateOf(RewardedAdType reward);
  Routine AskForConsent();
  Routine InitializeNextFrame();
  Routine LoadAfter(AdUnit unit, float seconds);
  Routine ShowInterstitialAfterEmote();
  void SetUpUnit(AdUnit unit);
  void LoadFailed(AdUnit unit);
  void OnRewardedHidden();
  void OnInterstitialHidden();
  void PauseForAd();
  void ResumeAfterAd();

  RewardedAdType _reward = RewardedAdType::None;
  int _rewardedLoadAttemptCount = 0;
  int _intersitialLoadAttemptCount = 0;
  bool _isAdShowing = false;
};

}  // namespace Qel
