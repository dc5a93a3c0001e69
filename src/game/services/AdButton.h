// A button that grants a reward.
#pragma once

#include "game/core/QelBehaviour.h"
#include "game/services/RewardedAdType.h"

namespace Qel {

class AdButton : public QelBehaviour {
 public:
  static void Describe(Type<AdButton>& type);
  void OnButtonClicked();

 private:
  RewardedAdType rewardType = RewardedAdType::None;
};

}  // namespace Qel
