/*
 * Lets the host edit the party settings through three toggles and shows the current ones to
 * everybody. A toggle's change runs UpdatePartySettings, which builds new settings from the
 * toggles and publishes them; published settings come back through UpdateSettingsButtons. That
 * method sets the toggles quietly, so drawing does not count as another edit.
 */
#include "game/online/lobby/PartySettingsUI.h"

#include "engine/net/Net.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/world/Type.h"
#include "game/online/lobby/LobbyUIManager.h"
#include "game/online/session/QELMultiplayerManager.h"

namespace Qel {

void PartySettingsUI::Describe(Type<PartySettingsUI>& type) {
  using Self = PartySettingsUI;
  type.Extends<UIWindow>()
      .Field("attackSettingToggle", &Self::attackSettingToggle, Required)
      .Field("damageAttackSettingToggle", &Self::damageAttackSettingToggle, Required)
      .Field("playerCollisionSettingToggle", &Self::playerCollisionSettingToggle, Required)
      .Operation("UpdatePartySettings", &Self::UpdatePartySettings);
}

void PartySettingsUI::OnEnable() {
  UIWindow::OnEnable();
  // The toggles are filled in directly because changes made while the window was disabled were not
  // heard.
  UpdateSettingsButtons(QELMultiplayerManager::GetPartySettings());
  QELMultiplayerManager::OnPartySettingsUpdated.Subscribe(this,
                                                          &PartySettingsUI::UpdateSettingsButtons);
}

void PartySettingsUI::OnDisable() {
  UIWindow::OnDisable();
  QELMultiplayerManager::OnPartySettingsUpdated.Unsubscribe(this);
}

bool PartySettingsUI::IsToggleOn(const Toggle& toggle) { return toggle.IsOn(); }

void PartySettingsUI::UpdateSettingsButtons(const PartySettings& settings) {
  const bool mayChange = Net::IsMaster();
  // Two toggles stand for three modes: both off is NoAttack, attack alone is KnockOnly, and both
  // on is Damage.
  LobbyUIManager::SetToggleQuietly(*attackSettingToggle,
                                   settings.playerAttackMode != PlayerAttackMode::NoAttack);
  LobbyUIManager::SetToggleQuietly(*damageAttackSettingToggle,
                                   settings.playerAttackMode == PlayerAttackMode::Damage);
  LobbyUIManager::SetToggleQuietly(*playerCollisionSettingToggle, settings.playerCollisions);
  // The damage choice has no meaning without attacks, so it is hidden then.
  damageAttackSettingToggle->GetObject().SetActive(IsToggleOn(*attackSettingToggle));
  for (Toggle* toggle :
       {&*attackSettingToggle, &*damageAttackSettingToggle, &*playerCollisionSettingToggle})
    toggle->SetInteractable(mayChange);
}

void PartySettingsUI::UpdatePartySettings() {
  if (!Net::IsMaster() || !GetObject().IsActive()) return;
  PartySettings settings;
  const bool attacks = IsToggleOn(*attackSettingToggle);
  // The damage toggle counts only while attacks are on. Switching attacks off also clears it on
  // redraw, so switching them on again gives KnockOnly, not Damage.
  settings.playerAttackMode = !attacks ? PlayerAttackMode::NoAttack
                              : IsToggleOn(*damageAttackSettingToggle)
                                  ? PlayerAttackMode::Damage
                                  : PlayerAttackMode::KnockOnly;
  settings.playerCollisions = IsToggleOn(*playerCollisionSettingToggle);
  // Settings equal to the current ones are not published again.
  if (!settings.DidSettingsChange(QELMultiplayerManager::GetPartySettings())) return;
  UpdateSettingsButtons(settings);
  QELMultiplayerManager::SetPartySettings(settings);
}

}  // namespace Qel
