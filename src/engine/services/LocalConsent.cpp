/*
 * Decides from the region setting and the stored answer whether the player must be asked, and asks
 * on a service screen. Update sets the status that the other methods go by, so it has to succeed
 * before a form can be loaded. An answer from the form is stored and moves the status on, and the
 * caller's reply follows.
 */
#include "engine/services/LocalConsent.h"

#include "engine/base/Ref.h"
#include "engine/platform/Storage.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/ServiceScreen.h"

namespace Qel {
namespace {

constexpr float ANSWER_DELAY = 0.1f;
const std::string GDPR_APPLIES = "IABTCF_gdprApplies";
const std::string VENDOR_CONSENTS = "IABTCF_VendorConsents";
constexpr const char* FORM_TEXT =
    "Quelmoor shows an advertisement when you ask for a reward without a token.\n\nMay its "
    "advertising partners use data about this device to choose advertisements for you?";

void Reply(const Referable& owner, ConsentReply done, ConsentError error = std::nullopt) {
  PlatformServices::Later(&owner, ANSWER_DELAY, [done, error] {
    if (done) done(error);
  });
}

// Holds the service by reference, so the service must outlive the forms it hands out.
class LocalForm : public ConsentForm {
 public:
  explicit LocalForm(LocalConsent& consent) : _consent(consent) {}
  void Show(const Referable& owner, ConsentReply done) override { _consent.ShowForm(owner, done); }

 private:
  LocalConsent& _consent;
};

}  // namespace

void LocalConsent::Update(const Referable& owner, bool /*isUnderAgeOfConsent*/, ConsentReply done) {
  // The exchange clears the message, so one update fails and the next goes through. The status and
  // the preferences stay as they were.
  if (auto error = std::exchange(failUpdate, std::nullopt)) return Reply(owner, done, error);
  Preferences::SetInt(GDPR_APPLIES, isConsentRegion ? 1 : 0);
  if (!isConsentRegion) {
    _status = ConsentStatus::NotRequired;
  } else {
    // Only the presence of an answer counts: a stored refusal gives Obtained too, and the player
    // is not asked again.
    _status = Preferences::Has(VENDOR_CONSENTS) ? ConsentStatus::Obtained : ConsentStatus::Required;
  }
  Reply(owner, done);
}

bool LocalConsent::CanRequestAds() const {
  return _status == ConsentStatus::NotRequired || _status == ConsentStatus::Obtained;
}

PrivacyOptionsRequirement LocalConsent::PrivacyOptions() const {
  if (_status == ConsentStatus::Unknown) return PrivacyOptionsRequirement::Unknown;
  return isConsentRegion ? PrivacyOptionsRequirement::Required
                         : PrivacyOptionsRequirement::NotRequired;
}

void LocalConsent::LoadForm(const Referable& owner,
                            std::function<void(std::shared_ptr<ConsentForm>, ConsentError)> done) {
  auto error = std::exchange(failLoad, std::nullopt);
  if (!error && !IsFormAvailable()) error = "No form is needed here";
  std::shared_ptr<ConsentForm> form = error ? nullptr : std::make_shared<LocalForm>(*this);
  PlatformServices::Later(&owner, ANSWER_DELAY, [done, form, error] { done(form, error); });
}

void LocalConsent::LoadAndShowFormIfRequired(const Referable& owner, ConsentReply done) {
  // Unknown also ends here, so before a successful update this replies without an error and shows
  // no form.
  if (_status != ConsentStatus::Required) return Reply(owner, done);
  ShowForm(owner, std::move(done));
}

void LocalConsent::ShowPrivacyOptionsForm(const Referable& owner, ConsentReply done) {
  if (PrivacyOptions() != PrivacyOptionsRequirement::Required) {
    return Reply(owner, done, "No privacy options are needed here");
  }
  ShowForm(owner, std::move(done));
}

void LocalConsent::ShowForm(const Referable& owner, ConsentReply done) {
  const Ref<const Referable> keeper(&owner);
  auto answer = [this, keeper, done](bool consents) {
    // A failing form stores no answer, whichever button was pressed.
    if (auto error = std::exchange(failForm, std::nullopt)) {
      if (keeper && done) done(error);
      return;
    }
    // The choice is stored even when the owner has gone; only the reply is dropped.
    Answer(consents);
    if (keeper && done) done(std::nullopt);
  };
  // Nobody consents, or refuses, by pressing on through the first screens: the focus, and the
  // cancel input, take the choice that answers nothing, and the form comes back another time.
  const auto later = [keeper, done] {
    // No error is passed, yet the status is unchanged: if it was Required, CanRequestAds stays
    // false.
    if (keeper && done) done(std::nullopt);
  };
  ServiceScreen::Open("Your privacy", FORM_TEXT, {},
                      {{"Allow", [answer] { answer(true); }},
                       {"Do not allow", [answer] { answer(false); }},
                       {"Ask me later", later, true}});
}

void LocalConsent::Answer(bool consents) {
  Preferences::SetInt(GDPR_APPLIES, isConsentRegion ? 1 : 0);
  Preferences::SetText(VENDOR_CONSENTS, consents ? "11" : "00");
  // Outside the consent region the answer is stored but the status is left alone.
  if (isConsentRegion) _status = ConsentStatus::Obtained;
}

}  // namespace Qel
