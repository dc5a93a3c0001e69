/*
 * Carries the consent answer from the consent service to the start of advertising.
 * InitializeConsent asks for a refresh, whose result either raises _isWaitingToInitAds or loads a
 * form for ShowRequiredConsentForm to show later. The service's callbacks and the waiting routine
 * only raise that flag; OnFrame acts on it and calls AdsManager. _isConsentInfoUpdated is static,
 * so a refresh that succeeded once counts for later instances too.
 */
#include "game/services/ConsentManager.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/services/Advertising.h"
#include "engine/world/Type.h"
#include "game/services/AdsManager.h"
#include "game/services/CMPDataAccess.h"

namespace Qel {

void ConsentManager::Describe(Type<ConsentManager>& type) {
  type.Operation("ShowPrivacySettingsForm", &ConsentManager::ShowPrivacySettingsForm);
}

void ConsentManager::OnFrame() {
  if (!_isWaitingToInitAds) return;
  // Lowered before the call, so several callbacks that raise the flag before one frame still lead
  // to a single InitializeAds.
  _isWaitingToInitAds = false;
  if (AdsManager::instance) AdsManager::instance->InitializeAds();
}

void ConsentManager::InitializeConsent() {
  Consent::Get().Update(*this, /*isUnderAgeOfConsent=*/false,
                        [this](ConsentError error) { OnConsentInfoUpdated(error); });
}

void ConsentManager::OnConsentInfoUpdated(ConsentError error) {
  if (error) {
    // Advertising starts all the same; only the forms are not offered.
    _isWaitingToInitAds = true;
    Log::Warning("The consent information could not be refreshed: {}", *error);
    return;
  }
  _isConsentInfoUpdated = true;
  const Consent& consent = Consent::Get();
  if (consent.Status() == ConsentStatus::NotRequired || consent.CanRequestAds()) {
    _isWaitingToInitAds = true;
    return;
  }
  // Fetched ahead of need. While _consentForm is empty, ShowRequiredConsentForm loads and shows a
  // form in one step instead.
  Consent::Get().LoadForm(*this, [this](std::shared_ptr<ConsentForm> form, ConsentError loadError) {
    if (form && !loadError) {
      _consentForm = std::move(form);
    } else {
      Log::Warning("The consent form could not be loaded: {}", loadError.value_or("none came"));
    }
  });
}

bool ConsentManager::IsConsentRequired() {
  return _isConsentInfoUpdated && Consent::Get().Status() == ConsentStatus::Required;
}

void ConsentManager::ShowRequiredConsentForm(const std::function<void()>& callback) {
  Consent& consent = Consent::Get();
  if (consent.Status() == ConsentStatus::NotRequired) {
    if (callback) callback();
    return;
  }
  // Lowered before the wait starts, or the answer to an earlier form would let WaitForForm through
  // at once.
  _isFormCompleted = false;
  // A form shown again after a failed answer must not leave the first wait behind, or the
  // callback would run twice.
  _waitingRoutine.Stop();
  _waitingRoutine = StartRoutine(WaitForForm(callback));
  const auto dismissed = [this](ConsentError error) { OnFormDismissed(error); };
  if (_consentForm && consent.IsFormAvailable() && consent.Status() == ConsentStatus::Required) {
    _consentForm->Show(*this, dismissed);
  } else {
    consent.LoadAndShowFormIfRequired(*this, dismissed);
  }
}

void ConsentManager::OnFormDismissed(ConsentError error) {
  if (error) {
    _isWaitingToInitAds = true;
    Log::Warning("The consent form failed: {}", *error);
    return;
  }
  _isFormCompleted = true;
}

Routine ConsentManager::WaitForForm(std::function<void()> callback) {
  co_await Wait([this] { return _isFormCompleted; });
  co_await NextFrame();
  Log::Info("Consent form completed!");
  // A form can be dismissed without permitting requests; the routine then ends without starting
  // advertising or running the callback.
  if (!Consent::Get().CanRequestAds()) co_return;
  _isWaitingToInitAds = true;
  if (callback) callback();
}

bool ConsentManager::ShouldDisplayPrivacySettings() const {
  return _isConsentInfoUpdated &&
         Consent::Get().PrivacyOptions() == PrivacyOptionsRequirement::Required;
}

void ConsentManager::ShowPrivacySettingsForm() {
  if (!ShouldDisplayPrivacySettings()) return;
  Consent::Get().ShowPrivacyOptionsForm(*this, [](ConsentError error) {
    if (error) Log::Warning("The privacy options failed: {}", *error);
  });
}

void ConsentManager::SetupMediationConsentFlags() {
  Advertising& ads = Advertising::Get();
  // Both 0 and the unknown -1 leave here, and the user-consent flag is not touched.
  if (CMPDataAccess::GetGDPRApplicability() != 1) {
    ads.SetDoNotSell(false);
    return;
  }
  try {
    // Any partner's consent counts.
    const bool hasConsent = Contains(CMPDataAccess::GetVendorConsents(), "1");
    // A text of "0100" gives consent true and do-not-sell false; "0000" gives the reverse.
    ads.SetHasUserConsent(hasConsent);
    ads.SetDoNotSell(!hasConsent);
  } catch (const std::exception&) {
    ads.SetHasUserConsent(false);
    ads.SetDoNotSell(false);
  }
}

}  // namespace Qel
