// A button that grants a reward: for free, for a token, or after an advertisement. It shows the
// face that fits, and switches a booster that the player already has on and off.
#pragma once

#include <vector>

#include "engine/world/Routine.h"
#include "game/core/QelBehaviour.h"
#include "game/services/RewardedAdType.h"

namespace Qel {

class Button;

class AdButton : public QelBehaviour {
 public:
  enum class RewardButtonState {
    AdReady,
    AdLoading,
    Token,
    Free,
    BoosterActive,
    BoosterInactive,
    Disabled
  };

  static void Describe(Type<AdButton>& type);
  void OnEnable() override;
  void OnDisable() override;

  static void UpdateAllButtons();
  void OnButtonClicked();
  RewardButtonState GetState() const { return _buttonState; }

 private:
  void UpdateButtonState();
  void SetButtonState(RewardButtonState state);
  static void Pulse(Object* face);
  Routine PollReadiness();

  static inline std::vector<Ref<AdButton>> _activeButtons;

  RewardButtonState _buttonState = RewardButtonState::Disabled;
  RewardedAdType rewardType = RewardedAdType::None;
  Ref<Button> _button;
  bool _isAdReady = false;
  Ref<Object> adElement;
  Ref<Object> adLoadingElement;
  Ref<Object> tokenElement;
  Ref<Object> freeRewardElement;
  Ref<Object> alreadyActiveElement;
  Ref<Object> disabledElement;
  bool _useAds = false;
  bool _hasTokens = false;
  RoutineHandle _poll;
};

}  // namespace Qel
