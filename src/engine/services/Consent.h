// The consent service: whether the player must be asked before advertisements are chosen for them,
// the forms that ask, and the answer, which it keeps in two preferences:
//   IABTCF_gdprApplies     1 where the law asks for consent, 0 elsewhere
//   IABTCF_VendorConsents  a digit for each advertising partner: 1 consented, 0 refused
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Service.h"

namespace Qel {

class Referable;

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class PrivacyOptionsRequirement { Unknown, NotRequired, Required };

/// An error's message, or none.
using ConsentError = std::optional<std::string>;
using ConsentReply = std::function<void(ConsentError)>;

class ConsentForm {
 public:
  virtual ~ConsentForm() = default;
  /// `done` comes when the player has answered.
  virtual void Show(const Referable& owner, ConsentReply done) = 0;
};

/// Every answer comes on a later frame, on the main thread, and is dropped once `owner` is gone.
class Consent : public Service<Consent> {
 public:
  virtual ~Consent() = default;

  virtual void Update(const Referable& owner, bool isUnderAgeOfConsent, ConsentReply done) = 0;
  virtual ConsentStatus Status() const = 0;
  /// After any answer, and wherever none is needed.
  virtual bool CanRequestAds() const = 0;
  virtual PrivacyOptionsRequirement PrivacyOptions() const = 0;
  virtual bool IsFormAvailable() const = 0;
  virtual void LoadForm(const Referable& owner,
                        std::function<void(std::shared_ptr<ConsentForm>, ConsentError)> done) = 0;
  virtual void LoadAndShowFormIfRequired(const Referable& owner, ConsentReply done) = 0;
  virtual void ShowPrivacyOptionsForm(const Referable& owner, ConsentReply done) = 0;
};

}  // namespace Qel
