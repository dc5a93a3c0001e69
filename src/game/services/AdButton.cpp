#include "game/services/AdButton.h"

#include "engine/world/Type.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void AdButton::Describe(Type<AdButton>& type) {
  type.Field("rewardType", &AdButton::rewardType)
      .Operation("OnButtonClicked", &AdButton::OnButtonClicked);
}

void AdButton::OnButtonClicked() {
  if (rewardType == RewardedAdType::Revive) localPlayer->HandlePlayerRevive();
}

}  // namespace Qel
