// Asks for the player's consent to advertising. It refreshes what the consent service knows when
// the game starts, lets the title screen show the form on a first run and the settings show the
// privacy options, and starts advertising as soon as advertisements may be requested.
#pragma once

#include <functional>
#include <memory>

#include "engine/services/Consent.h"
#include "engine/world/Routine.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class ConsentManager : public QelBehaviour {
 public:
  static void Describe(Type<ConsentManager>& type);
  void OnFrame() override;

  void InitializeConsent();
  /// The information was refreshed, and the player must be asked.
  static bool IsConsentRequired();
  /// Runs the callback once the form has been answered so that advertisements may be requested.
  void ShowRequiredConsentForm(const std::function<void()>& callback);
  bool ShouldDisplayPrivacySettings() const;
  void ShowPrivacySettingsForm();
  /// Passes the stored answer on to the advertising service.
  static void SetupMediationConsentFlags();

 private:
  void OnConsentInfoUpdated(ConsentError error);
  void OnFormDismissed(ConsentError error);
  Routine WaitForForm(std::function<void()> callback);

  static inline bool _isConsentInfoUpdated = false;
  std::shared_ptr<ConsentForm> _consentForm;
  bool _isFormCompleted = false;
  bool _isWaitingToInitAds = false;
  RoutineHandle _waitingRoutine;
};

}  // namespace Qel
