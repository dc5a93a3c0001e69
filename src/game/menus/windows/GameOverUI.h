// The windows that a death opens.
#pragma once

#include "game/core/ui/UIWindow.h"

namespace Qel {

class Text;

/// Alone: it offers a revive or, in the hive, the last checkpoint.
class GameOverUI : public UIWindow {
 public:
  static void Describe(Type<GameOverUI>& type);
  void OnStart() override;

 private:
  Ref<Button> reviveAdButton;
  Ref<Button> checkpointButton;
  Ref<Object> tokenBalance;
};

/// In a party: it counts down to a free revive.
class GameOverMultiplayerUI : public UIWindow {
 public:
  static constexpr int AUTO_REVIVE_DELAY = 30;  // real seconds

  static void Describe(Type<GameOverMultiplayerUI>& type);
  void ShowWindow(bool show) override;

 private:
  Routine CountDownToRevive();

  Ref<Text> autoReviveText;

  RoutineHandle _countdown;
};

}  // namespace Qel
