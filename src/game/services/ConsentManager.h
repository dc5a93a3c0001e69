// Asks for the player's consent to advertising.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class ConsentManager : public QelBehaviour {
 public:
  static bool IsConsentRequired() { return false; }
  void ShowRequiredConsentForm(const std::function<void()>& callback) { callback(); }
  bool ShouldDisplayPrivacySettings() const { return false; }
  void ShowPrivacySettingsForm() {}
};

}  // namespace Qel
