/*
 * Plays the real game with its local advertising and checks what the reward offers show, when they
 * pay and what they pay. The single-player tests share a fixture that starts the game with zero
 * tokens and two buttons, then changes the fields of the local advertising to hold loads back,
 * make them fail or time them. Buttons go from a loading face to a ready one, a click leads
 * through a question to a service screen, and the saved coin balance tells whether the reward
 * arrived. The last test runs two players online, where the game must not stop for the one who
 * watches.
 */
#include "engine/audio/Audio.h"
#include "engine/platform/Storage.h"
#include "engine/services/LocalAdvertising.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/ServiceScreen.h"
#include "engine/ui/widgets/Button.h"
#include "engine/world/Time.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/save/SaveGame.h"
#include "game/core/save/SaveManager.h"
#include "game/levels/hub/HubManager.h"
#include "game/player/PlayerBearController.h"
#include "game/services/AdButton.h"
#include "game/services/AdsManager.h"
#include "game/services/ConsentManager.h"
#include "support/game/GameTest.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

using State = AdButton::RewardButtonState;

/// The real game in the test level, with consent given on an earlier run, no tokens, and two
/// reward buttons beside it.
struct Rewards : PlayTest, Referable {
  // A reference to the advertising the game itself uses, so a change to its fields takes effect in
  // the running game. Set them before Start when the very first load must be affected.
  LocalAdvertising& ads = PlatformServices::LocalAds();

  // Builds the common starting point. Consent is stored before the game starts, because it has to
  // look like an answer from an earlier run. The buttons are loaded afterwards, into the level
  // that is already running.
  void Start() {
    Preferences::SetText("IABTCF_VendorConsents", "11");
    driver.StartIn("test_level");
    SaveGame& save = QelBehaviour::gameSaveData();
    // Takes away exactly as many tokens as the save holds, which leaves zero whatever it began
    // with. With a token left, the coin offer would show its token face instead of an
    // advertisement.
    save.SubZuzaviredTokens(save.GetZuzaviredTokenCount());
    Load(R"(
- name: Offers
  Canvas: 5
  children:
    - {name: Coins, use: menus/reward_button, with: {reward: CoinsBundle}, UIRect: {anchor: top-left, at: [240, -60]}}
    - {name: Life, use: menus/reward_button, with: {reward: DoubleLife}, UIRect: {anchor: top-left, at: [240, -140]}}
)");
    driver.Wait(3);  // for the advertisements to load, unless they are held back
  }
  /// No advertisement comes until ReleaseAds.
  void HoldAdsBack() { ads.failLoads = 1'000'000; }
  // Ends the failures and asks for a load at once, so that a test does not depend on how long the
  // game's own retry still has to wait.
  void ReleaseAds() {
    ads.failLoads = 0;
    Advertising::Get().Load(AdUnit::Rewarded, "any");
    driver.Wait(2.5f);
  }

  static AdButton& Offer(const std::string& name) {
    return FindObject("Offers/" + name)->Require<AdButton>();
  }
  static bool IsUsable(const std::string& name) {
    return FindObject("Offers/" + name)->Require<Button>().IsInteractable();
  }
  static int Coins() { return QelBehaviour::gameSaveData().GetSavedCoinBalance(); }
};

// One of three tokens is spent by the click and the coins are there on the next line, with no wait
// between. The empty front screen proves that no advertisement was opened on the way.
TEST_F(Rewards, ATokenPaysAtOnce) {
  Start();
  QelBehaviour::gameSaveData().AddZuzaviredTokens(3);
  // The tokens were added straight to the save, so the buttons are told to look at it again before
  // their faces are read.
  AdButton::UpdateAllButtons();
  const int coins = Coins();
  EXPECT_EQ(Offer("Coins").GetState(), State::Token);
  driver.Click("Offers/Coins");
  EXPECT_EQ(QelBehaviour::gameSaveData().GetZuzaviredTokenCount(), 2);
  EXPECT_EQ(Coins(), coins + 100);
  EXPECT_EQ(ServiceScreen::Front(), nullptr);
}

// Follows the whole path of a paid advertisement: loading, ready, question, screen, reward. The
// load is held back before Start, as otherwise the wait in Start would already bring the button to
// its ready face.
TEST_F(Rewards, WithoutATokenTheAdvertisementPaysOnceItHasLoaded) {
  HoldAdsBack();
  Start();
  const int coins = Coins();
  EXPECT_EQ(Offer("Coins").GetState(), State::AdLoading);
  EXPECT_FALSE(IsUsable("Coins"));
  ReleaseAds();
  EXPECT_EQ(Offer("Coins").GetState(), State::AdReady);

  driver.Click("Offers/Coins");
  driver.Wait(0.5f);
  driver.Click("Ad question/Yes");
  driver.Wait(0.5f);
  ASSERT_NE(ServiceScreen::Front(), nullptr);
  // While the advertisement is up, the game stands still, its sound is turned down to 0 and
  // nothing has been paid yet. All three are checked again after it ends, since a pause that is
  // not undone would leave the game frozen or silent.
  EXPECT_TRUE(AdsManager::IsAdShowing());
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_EQ(Audio::GlobalParam(AdsManager::VOLUME_ADS_PARAM_NAME), 0);
  EXPECT_EQ(Coins(), coins);

  // The half second is a margin on top of the time the card stays up, so that closing and paying
  // are both over when the checks run.
  driver.Wait(ads.cardSeconds + 0.5f);
  EXPECT_FALSE(AdsManager::IsAdShowing());
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_EQ(Audio::GlobalParam(AdsManager::VOLUME_ADS_PARAM_NAME), 1);
  EXPECT_EQ(Coins(), coins + 100);
}

// Asks the manager directly, without a button or a question. After the skip it waits as long as a
// full card would last, so a reward that came late would still be caught.
TEST_F(Rewards, ASkippedAdvertisementPaysNothing) {
  Start();
  const int coins = Coins();
  AdsManager::instance->ShowRewardedAd(RewardedAdType::CoinsBundle);
  driver.Wait(0.5f);
  ASSERT_NE(ServiceScreen::Front(), nullptr);
  ServiceScreen::Front()->Choose("Skip (no reward)");
  driver.Wait(ads.cardSeconds);
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Time::Scale(), 1);
}

// The token arrives while the buttons are waiting for an advertisement, which moves them to the
// token face. When the load then succeeds, the poll must not replace that face with the ready one,
// so the test lets two more seconds pass before it looks.
TEST_F(Rewards, TheReadinessPollLeavesOtherFacesAlone) {
  HoldAdsBack();
  Start();
  for (int i = 0; i < 3; ++i) AdButton::UpdateAllButtons();
  QelBehaviour::gameSaveData().AddZuzaviredTokens(1);
  AdButton::UpdateAllButtons();
  ReleaseAds();
  driver.Wait(2);
  EXPECT_EQ(Offer("Coins").GetState(), State::Token);
}

TEST_F(Rewards, TheDoubleLifeIsFreeAndSwitchesOnAndOff) {
  Start();
  EXPECT_EQ(Offer("Life").GetState(), State::Free);
  // The first pair is spelled out because it fixes the element type of the list; the braced pairs
  // after it are converted to that type. Three clicks switch the booster on, off and on again, and
  // health follows as 6, 3 and 6, so the third click proves that switching off does not use the
  // offer up.
  for (const auto& [state, health] : {std::pair(State::BoosterActive, 6),
                                      {State::BoosterInactive, 3},
                                      {State::BoosterActive, 6}}) {
    driver.Click("Offers/Life");
    EXPECT_EQ(Offer("Life").GetState(), state);
    EXPECT_EQ(QelBehaviour::localPlayer->GetHealth(), health);
  }
}

TEST_F(Rewards, TheSettingsOpenThePrivacyOptions) {
  Start();
  // The settings of a scene that loads once consent is known offer the privacy options.
  LevelLoader::LoadLevel("test_level", 0, /*useTransition=*/false, /*saveCoins=*/false);
  // The reload runs over several frames. Waiting for the player as well as for the end of loading
  // keeps the key press below from reaching a scene that is not ready for it.
  driver.WaitUntil("the reload",
                   [] { return QelBehaviour::localPlayer && !LevelLoader::isLoading; });
  driver.Wait(2);
  driver.Press("Pause");
  driver.Wait(1);
  driver.Click("Open options");
  driver.Wait(1);
  // The button is looked for by name among all buttons under the options, so its place in the menu
  // may change without breaking the test.
  const std::vector<Button*> privacy = FindObject("Options")->GetAllInChildren<Button>();
  const auto found = std::find_if(privacy.begin(), privacy.end(), [](Button* button) {
    return button->GetObject().Name() == "Privacy";
  });
  ASSERT_NE(found, privacy.end());
  (*found)->Press();
  driver.Frames();
  ASSERT_NE(ServiceScreen::Front(), nullptr);
  EXPECT_EQ(ServiceScreen::Front()->Title(), "Your privacy");
}

// Neither the paid offer nor the free one is available on a speedrun save, and the manager refuses
// each reward type on its own account too, so hiding the buttons is not the sole barrier.
TEST_F(Rewards, ASpeedRunOffersNothing) {
  Start();
  SaveManager::isPlayingOnSpeedrunSave = true;
  AdButton::UpdateAllButtons();
  EXPECT_EQ(Offer("Coins").GetState(), State::Disabled);
  EXPECT_EQ(Offer("Life").GetState(), State::Disabled);
  // Goes through the numeric values from 0 up to DoubleCoinsRestart. A reward type added after
  // that one would not be covered until this bound is moved.
  for (int reward = 0; reward <= static_cast<int>(RewardedAdType::DoubleCoinsRestart); ++reward) {
    EXPECT_FALSE(
        AdsManager::instance->ShouldRewardedAdBeDisplayed(static_cast<RewardedAdType>(reward)));
  }
  // The flag belongs to the class and not to the fixture, so it is put back by hand.
  SaveManager::isPlayingOnSpeedrunSave = false;
}

// The waits between attempts double: with the first failure at time 0, the next come at 2 and 6
// seconds and the load succeeds at 14. The wait in Start and the 15 seconds here cover that with a
// few seconds to spare.
TEST_F(Rewards, FailedLoadsWaitLongerEachTime) {
  ads.failLoads = 6;  // three for each unit, which take turns
  // With loads that take no time, the gaps between the recorded moments are the waits alone.
  ads.loadSeconds = 0;
  std::vector<float> failures;
  float loaded = 0;
  // Both subscriptions are made before Start, because the first failure happens while the game is
  // starting and the first gap is measured from it.
  Advertising::Get().Events(AdUnit::Rewarded).loadFailed.Subscribe(this, [&] {
    failures.push_back(Time::Now());
  });
  Advertising::Get().Events(AdUnit::Rewarded).loaded.Subscribe(this, [&] { loaded = Time::Now(); });
  Start();
  driver.Wait(15);
  ASSERT_EQ(failures.size(), 3u);
  EXPECT_NEAR(failures[1] - failures[0], 2, 0.1f);
  EXPECT_NEAR(failures[2] - failures[1], 4, 0.1f);
  EXPECT_NEAR(loaded - failures[2], 8, 0.1f);
}

// Does its own setup instead of calling Start, since it needs the hub and the shop's own buttons
// rather than the two that Start loads.
TEST_F(Rewards, TheHubCounterAsksInFrontOfItselfAndPays) {
  Preferences::SetText("IABTCF_VendorConsents", "11");
  driver.StartIn("hub");
  driver.Wait(3);
  SaveGame& save = QelBehaviour::gameSaveData();
  save.SubZuzaviredTokens(save.GetZuzaviredTokenCount());
  HubManager::instance->OpenZuzaviredShop();
  driver.Wait(1);
  const int coins = Coins();
  driver.Click("Coins");
  driver.Wait(0.5f);
  driver.Click("Ad question/Yes");  // within reach only when it is in front
  driver.Wait(ads.cardSeconds + 1);
  EXPECT_EQ(Coins(), coins + 100);
  driver.Click("Double life");
  // One click is enough for the double life, and no question is answered for it, while the coins
  // above needed the advertisement.
  EXPECT_EQ(save.GetDoubleHealthState(), BoosterState::Active);
}

// Just the player with index 1 watches. Unlike the game played alone, where time stops, the scale
// has to stay 1 here because the other player goes on; the watcher's bear is made inactive instead
// and comes back after the screen closes.
TEST(OnlineRewards, TheBearStepsOutToWatchWhileTheRoomPlaysOn) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    if (me.Index() == 1) {
      AdsManager::instance->InitializeAds();  // as the consent manager does once it may
      me.driver.Wait(3);
      SaveGame& save = QelBehaviour::gameSaveData();
      // Starting from zero makes any payment visible: the count must still be 0 while the screen
      // is open and above 0 once it is closed.
      save.SetMissionLifeCount(0);
      AdsManager::instance->ShowRewardedAd(RewardedAdType::MissionLife);
      // Two frames are too few for the screen to appear, and the half second after them is enough.
      // Checking both moments pins down that something is shown before the advertisement.
      me.driver.Frames(2);
      EXPECT_EQ(ServiceScreen::Front(), nullptr) << "first the television";
      me.driver.Wait(0.5f);
      ASSERT_NE(ServiceScreen::Front(), nullptr);
      EXPECT_EQ(ServiceScreen::Front()->Title(), "Advertisement");
      EXPECT_FALSE(QelBehaviour::localPlayer->IsActive());
      EXPECT_EQ(Time::Scale(), 1);
      EXPECT_EQ(save.GetMissionLifeCount(), 0);
      ServiceScreen::Front()->Choose("Close");
      me.driver.Wait(0.5f);
      EXPECT_TRUE(QelBehaviour::localPlayer->IsActive());
      EXPECT_GT(save.GetMissionLifeCount(), 0);
    }
    me.Settle();
  });
}

}  // namespace
}  // namespace Qel
