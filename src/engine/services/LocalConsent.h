// Consent on this computer. Whether the player is where consent is asked for is the setting
// services.consentRegion; the answer is kept in the preferences that Consent.h names.
#pragma once

#include "engine/services/Consent.h"

namespace Qel {

class LocalConsent : public Consent {
 public:
  explicit LocalConsent(bool isConsentRegion) : isConsentRegion(isConsentRegion) {}

  void Update(const Referable& owner, bool isUnderAgeOfConsent, ConsentReply done) override;
  ConsentStatus Status() const override { return _status; }
  bool CanRequestAds() const override;
  PrivacyOptionsRequirement PrivacyOptions() const override;
  bool IsFormAvailable() const override { return _status == ConsentStatus::Required; }
  void LoadForm(const Referable& owner,
                std::function<void(std::shared_ptr<ConsentForm>, ConsentError)> done) override;
  void LoadAndShowFormIfRequired(const Referable& owner, ConsentReply done) override;
  void ShowPrivacyOptionsForm(const Referable& owner, ConsentReply done) override;

  /// Opens the form itself; `done` follows the answer.
  void ShowForm(const Referable& owner, ConsentReply done);

  bool isConsentRegion;
  /// The next update, load or form fails with this message, once.
  std::optional<std::string> failUpdate;
  std::optional<std::string> failLoad;
  std::optional<std::string> failForm;

 private:
  void Answer(bool consents);

  ConsentStatus _status = ConsentStatus::Unknown;
};

}  // namespace Qel
