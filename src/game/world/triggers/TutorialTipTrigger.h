// A volume that shows the local player a tip on the hub's tutorial panel.
#pragma once

#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class TutorialTipTrigger : public PlayerTrigger {
 public:
  static void Describe(Type<TutorialTipTrigger>& type);
  void ShowTutorialTip();

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;

  static inline std::vector<int> alreadySeenTips;  // since launch

  int tipIndex = 0;
  bool allowWordWrapping = false;
};

}  // namespace Qel
