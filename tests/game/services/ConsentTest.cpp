/*
 * Checks that advertising starts only once the question of consent is settled, and which flags it
 * is given. The fixture loads an advertising manager with its consent manager as a child and waits
 * until the first consent update is through. Tests that need a failing update or another region
 * must set it before Start, because the update runs inside it. The answers are then given on the
 * service's own form and read back from the advertising service and the stored preferences.
 */
#include "engine/platform/Storage.h"
#include "engine/services/LocalAdvertising.h"
#include "engine/services/LocalConsent.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/ServiceScreen.h"
#include "engine/ui/EventSystem.h"
#include "game/services/AdsManager.h"
#include "game/services/ConsentManager.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

struct ConsentTest : GameTest {
  LocalConsent& consent = PlatformServices::LocalConsentService();
  LocalAdvertising& ads = PlatformServices::LocalAds();

  /// The advertising service asks for consent ten frames after it is made.
  ConsentManager& Start() {
    Load(
        "[{name: Ads, AdsManager: {consentManager: Consent}, children: [{name: Consent, "
        "ConsentManager: {}}]}]");
    Wait(0.5f);
    return At<ConsentManager>("Ads/Consent");
  }
};

TEST_F(ConsentTest, TheStoredAnswerBecomesTheAdvertisingFlags) {
  struct Case {
    std::optional<int> applies;
    std::string vendors;
    std::optional<bool> hasConsent, doNotSell;
  };
  // Only an applies value of 1 turns the vendor text into a yes or no. With 0 or no value at all,
  // hasUserConsent stays unset although a vendor text is stored, and doNotSell is false.
  for (const Case& c :
       {Case{1, "0001", true, false}, Case{1, "", false, true},
        Case{std::nullopt, "1", std::nullopt, false}, Case{0, "1", std::nullopt, false}}) {
    // Preferences outlast a round, so the key is removed first. Otherwise the case without a value
    // would see the 1 of the case before it.
    Preferences::Remove("IABTCF_gdprApplies");
    if (c.applies) Preferences::SetInt("IABTCF_gdprApplies", *c.applies);
    Preferences::SetText("IABTCF_VendorConsents", c.vendors);
    // Cleared so that a flag left by the previous case cannot pass for one set by this call.
    ads.hasUserConsent.reset();
    ads.doNotSell.reset();
    ConsentManager::SetupMediationConsentFlags();
    EXPECT_EQ(ads.hasUserConsent, c.hasConsent) << c.vendors;
    EXPECT_EQ(ads.doNotSell, c.doNotSell) << c.vendors;
  }
}

TEST_F(ConsentTest, AFailedUpdateStartsAdvertisingAndOffersNoForm) {
  // A failed update must not hold advertising back for good: it starts without a form, and consent
  // counts as not required.
  consent.failUpdate = "no network";
  Start();
  Wait(1);
  EXPECT_TRUE(ads.IsInitialised());
  EXPECT_FALSE(ConsentManager::IsConsentRequired());
  EXPECT_FALSE(At<ConsentManager>("Ads/Consent").ShouldDisplayPrivacySettings());
}

TEST_F(ConsentTest, TheFormAnsweredAfterAFailureContinuesOnce) {
  ConsentManager& manager = Start();
  ASSERT_TRUE(ConsentManager::IsConsentRequired());
  EXPECT_TRUE(manager.ShouldDisplayPrivacySettings());
  int continued = 0;
  // The failure is set once and covers one attempt, as the same answer goes through the second
  // time.
  consent.failForm = "dismissed";
  manager.ShowRequiredConsentForm([&] { ++continued; });
  ServiceScreen::Front()->Choose("Allow");
  Wait(0.2f);
  EXPECT_EQ(continued, 0);
  manager.ShowRequiredConsentForm([&] { ++continued; });
  ServiceScreen::Front()->Choose("Allow");
  Wait(1);
  // A count of 1 also shows that the first callback was dropped. Had it been kept, both would have
  // run and the count would be 2.
  EXPECT_EQ(continued, 1);
  EXPECT_TRUE(ads.IsInitialised());
  EXPECT_EQ(ads.hasUserConsent, true);
}

TEST_F(ConsentTest, PressingOnThroughTheFormAnswersNothing) {
  ConsentManager& manager = Start();
  int continued = 0;
  // The second round shows that a form put off once can be opened again and still starts on the
  // same choice.
  for (int time = 0; time < 2; ++time) {
    manager.ShowRequiredConsentForm([&] { ++continued; });
    ASSERT_NE(ServiceScreen::Front(), nullptr);
    ASSERT_NE(EventSystem::Selected(), nullptr);
    EXPECT_EQ(EventSystem::Selected()->Name(), "Ask me later");
    // The choice taken is the one already selected, as when a player just keeps pressing the
    // confirm button. It must neither store an answer nor start advertising.
    ServiceScreen::Front()->Choose(EventSystem::Selected()->Name());
    Wait(1);
  }
  EXPECT_EQ(continued, 0);
  EXPECT_TRUE(ConsentManager::IsConsentRequired());
  EXPECT_FALSE(Preferences::Has("IABTCF_VendorConsents"));
  EXPECT_FALSE(ads.IsInitialised());
}

TEST_F(ConsentTest, WhereNoConsentIsNeededTheFormIsPassedAtOnce) {
  consent.isConsentRegion = false;
  ConsentManager& manager = Start();
  bool continued = false;
  manager.ShowRequiredConsentForm([&] { continued = true; });
  // There is no wait before this check: the callback has to run inside ShowRequiredConsentForm
  // itself.
  EXPECT_TRUE(continued);
  EXPECT_EQ(ServiceScreen::Front(), nullptr);
  EXPECT_FALSE(ConsentManager::IsConsentRequired());
}

}  // namespace
}  // namespace Qel
