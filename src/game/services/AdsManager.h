// Advertisements and the rewards that they buy.
#pragma once

#include "game/core/QelBehaviour.h"
#include "game/services/RewardedAdType.h"

namespace Qel {

class ConsentManager;

class AdsManager : public QelBehaviour {
 public:
  static void TryDisplayInterstitial(const std::function<void()>& onAdCompleteCallback = nullptr) {
    if (onAdCompleteCallback) onAdCompleteCallback();
  }
  static bool IsAdShowing() { return false; }
  void GiveAdReward(RewardedAdType) {}
  bool ShouldRewardedAdBeDisplayed(RewardedAdType) const { return false; }
  void ShowRewardedAd(RewardedAdType) {}

  static inline Ref<AdsManager> instance;
  static inline bool coinsDoubled = false;
  Ref<ConsentManager> consentManager;
};

}  // namespace Qel
