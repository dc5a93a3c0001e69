// The window in which the host chooses how bears of a party treat each other. The others see the
// host's choice and cannot change it.
#pragma once

#include "game/core/ui/UIWindow.h"

namespace Qel {

class Toggle;
struct PartySettings;

class PartySettingsUI : public UIWindow {
 public:
  static void Describe(Type<PartySettingsUI>& type);
  void OnEnable() override;
  void OnDisable() override;

  void UpdateSettingsButtons(const PartySettings& settings);
  /// Each toggle's change.
  void UpdatePartySettings();
  static bool IsToggleOn(const Toggle& toggle);

 private:
  Ref<Toggle> attackSettingToggle;
  Ref<Toggle> damageAttackSettingToggle;
  Ref<Toggle> playerCollisionSettingToggle;
};

}  // namespace Qel
