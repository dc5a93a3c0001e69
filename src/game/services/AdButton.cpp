#include "game/services/AdButton.h"

#include "engine/world/Type.h"
#include "game/levels/missions/MissionManager.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void AdButton::Describe(Type<AdButton>& type) {
  type.Field("rewardType", &AdButton::rewardType)
      .Operation("OnButtonClicked", &AdButton::OnButtonClicked);
}

void AdButton::OnButtonClicked() {
  if (rewardType == RewardedAdType::Revive) localPlayer->HandlePlayerRevive();
  if (rewardType == RewardedAdType::MissionLife) MissionManager::GiveMissionLife();
}

}  // namespace Qel
