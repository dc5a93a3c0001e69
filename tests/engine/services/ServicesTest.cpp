/*
 * Drives the local games service, advertising and consent as a game and its player would, and
 * checks what they answer, store and announce. A request names its asker and answers through a
 * callback, often only after some frames, so the tests ask, let time pass with Frames or Wait, and
 * then look. What a player would press is chosen on the front ServiceScreen. Failures are provoked
 * through switches on the local services. What has to last lies in the app's data folder, which
 * lets one test carry it over to a second app.
 */
#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/platform/Storage.h"
#include "engine/services/LocalAdvertising.h"
#include "engine/services/LocalConsent.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/ServiceScreen.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Object.h"
#include "engine/world/Time.h"
#include "engine/world/World.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

constexpr double FRAME = 0.02;

// For the test that starts its own apps without the fixture. 20 frames make 0.4 seconds.
void Frames(App& app, int count) {
  for (int i = 0; i < count; ++i) app.RunFrame(FRAME);
}

/// Whoever asked; the services drop the answers once it is gone.
Object& Asker() {
  // The reference outlives the world it points into. It reads as empty once the object is gone, so
  // each new world gets an asker of its own.
  static Ref<Object> asker;
  if (!asker) asker = &World::Get().CreateObject("Asker", nullptr, World::Get().ActiveScene());
  return *asker;
}

class ServicesTest : public WorldTest {
 protected:
  LocalGamesService& games = PlatformServices::LocalGames();
  LocalAdvertising& ads = PlatformServices::LocalAds();
  LocalConsent& consent = PlatformServices::LocalConsentService();

  // The sign-in screen is up only after a frame, and the choice needs another to take effect.
  void SignIn() {
    games.SignIn(Asker(), nullptr);
    Frames();
    ASSERT_TRUE(ServiceScreen::Front()->Choose("Yes, sign in"));
    Frames();
  }
  // The callback writes to a local through a reference, so the wait has to be long enough for the
  // answer to arrive before this returns.
  SavedGame Open(const std::string& name) {
    SavedGame opened;
    games.OpenSavedGame(Asker(), name, [&](RequestStatus status, SavedGame game) {
      EXPECT_EQ(status, RequestStatus::Success);
      opened = game;
    });
    Wait(0.5f);
    return opened;
  }
  // Opens the game first, because a commit works on an opened one. The outcome is not looked at
  // here; tests read the game back to learn whether it was stored.
  void Commit(const std::string& name, double played, const std::string& text) {
    const SavedGame game = Open(name);
    games.CommitSavedGame(Asker(), game, {.playedSeconds = played, .description = name},
                          Bytes(text.begin(), text.end()), nullptr);
    Wait(0.5f);
  }
  std::string Read(const std::string& name) {
    // Stays in place when reading fails, which tells a failure apart from a saved game that is
    // empty.
    std::string text = "unread";
    games.ReadSavedGame(Asker(), Open(name), [&](RequestStatus status, Bytes data) {
      if (status == RequestStatus::Success) text.assign(data.begin(), data.end());
    });
    Wait(0.5f);
    return text;
  }
};

TEST(Services, SignInAndConsentOutliveARestart) {
  Files::TemporaryFolder folder;
  {
    // The block closes this app before the second one opens the same folder, so whatever the
    // second knows must have been stored there.
    App app({.dataFolder = folder.Path()});
    Object& asker = Asker();
    std::vector<SignInStatus> heard;
    // Nobody has signed in on this folder yet, so the silent attempt fails without asking; the
    // second app's silent attempt succeeds.
    GamesService::Get().SignInSilently(asker,
                                       [&](SignInStatus status) { heard.push_back(status); });
    Frames(app, 20);
    GamesService::Get().SignIn(asker, [&](SignInStatus status) { heard.push_back(status); });
    Frames(app, 1);
    ASSERT_TRUE(ServiceScreen::Front()->Choose("Yes, sign in"));
    Frames(app, 1);
    EXPECT_EQ(heard, (std::vector{SignInStatus::Failed, SignInStatus::Success}));

    Consent::Get().Update(asker, false, nullptr);
    Frames(app, 10);
    EXPECT_EQ(Consent::Get().Status(), ConsentStatus::Required);
    Consent::Get().LoadAndShowFormIfRequired(asker, nullptr);
    ASSERT_TRUE(ServiceScreen::Front()->Choose("Allow"));
    EXPECT_TRUE(Consent::Get().CanRequestAds());
  }
  App app({.dataFolder = folder.Path()});
  std::optional<SignInStatus> heard;
  GamesService::Get().SignInSilently(Asker(), [&](SignInStatus status) { heard = status; });
  Consent::Get().Update(Asker(), false, nullptr);
  Frames(app, 20);
  EXPECT_EQ(heard, SignInStatus::Success);
  EXPECT_TRUE(GamesService::Get().IsSignedIn());
  EXPECT_EQ(Consent::Get().Status(), ConsentStatus::Obtained);
  // -1 is the answer for a key that is absent, so a missing entry cannot pass for a stored 0.
  EXPECT_EQ(Preferences::GetInt("IABTCF_gdprApplies", -1), 1);
  EXPECT_EQ(Preferences::GetText("IABTCF_VendorConsents"), "11");
}

TEST_F(ServicesTest, DecliningTheSignInOrBeingOfflineSignsNobodyIn) {
  std::vector<SignInStatus> heard;
  games.SignIn(Asker(), [&](SignInStatus status) { heard.push_back(status); });
  Frames();
  ServiceScreen::Front()->Choose("Not now");
  // Out of reach, the service fails by itself and opens no screen. A refusal by the player is
  // reported differently, as Canceled.
  games.isReachable = false;
  games.SignIn(Asker(), [&](SignInStatus status) { heard.push_back(status); });
  Wait(0.5f);
  EXPECT_EQ(ServiceScreen::Front(), nullptr);
  EXPECT_EQ(heard, (std::vector{SignInStatus::Canceled, SignInStatus::Failed}));
  EXPECT_FALSE(games.IsSignedIn());
}

TEST_F(ServicesTest, AClosedScreenGivesTheSelectionBack) {
  Load("[{name: Menu, Canvas: 0, children: [{name: Back, UIRect: {size: 100}, Button: {}}]}]");
  Frames();
  EventSystem::Select(&At("Menu/Back"));
  // An open screen takes the selection for its own button. The button behind it must be selected
  // again after closing, or a player without a pointer would have lost their place.
  ServiceScreen::Open("Note", "", {}, {{"OK", nullptr}});
  EXPECT_EQ(EventSystem::Selected()->Name(), "OK");
  ServiceScreen::Front()->Choose("OK");
  Frames();
  EXPECT_EQ(EventSystem::Selected(), &At("Menu/Back"));
}

TEST_F(ServicesTest, ProgressAndScoresAreKeptOnlyWhileSignedIn) {
  games.ReportProgress(Asker(), "ten_bears", 50, nullptr);
  SignIn();
  std::vector<bool> heard;
  // 40 is kept, 20 does not lower it, and 250 is cut to 100. Each report is answered with success,
  // even the one that changes nothing.
  for (double percent : {40.0, 20.0, 250.0}) {
    games.ReportProgress(Asker(), "ten_bears", percent, [&](bool ok) { heard.push_back(ok); });
  }
  // Sent with the larger score first, to show that the list comes back in rising order and not in
  // the order of arrival.
  games.ReportScore(Asker(), "bear_3", 65000, nullptr);
  games.ReportScore(Asker(), "bear_3", 61250, nullptr);
  Wait(0.5f);
  EXPECT_EQ(heard, (std::vector{true, true, true}));
  EXPECT_EQ(games.Progress("ten_bears"), 100);  // never back, never beyond
  EXPECT_EQ(games.Scores("bear_3"), (std::vector<int64_t>{61250, 65000}));

  games.ShowLeaderboard("bear_3");
  EXPECT_EQ(ServiceScreen::Front()->Title(), "Leaderboard bear_3");
  ServiceScreen::Front()->Choose("Close");
  Frames();
  EXPECT_EQ(ServiceScreen::Front(), nullptr);
}

TEST_F(ServicesTest, SavedGamesGoRoundAndTheLongestPlayedCopyWins) {
  SignIn();
  EXPECT_EQ(Read("QEL1"), "");  // a new one is empty
  Commit("QEL1", 100, "first");
  EXPECT_EQ(Read("QEL1"), "first");

  // Another device left a copy that conflicts; the longer played one is kept either way.
  ASSERT_TRUE(Files::Replace(LocalGamesService::SavedGamePath("QEL1", "conflict.json"),
                             R"({"playedSeconds": 300, "description": "other"})"));
  // A conflicting copy is two files, its description and its contents, and both must be there
  // before the game is read. 300 seconds beat the 100 committed above, so this copy replaces the
  // kept one.
  ASSERT_TRUE(Files::Replace(LocalGamesService::SavedGamePath("QEL1", "conflict.data"), "second"));
  EXPECT_EQ(Read("QEL1"), "second");
  // 200 lies between the first copy's 100 and the winner's 300. It loses only if the winner's
  // playing time was taken over along with its contents; against 100 it would have won.
  ASSERT_TRUE(Files::Replace(LocalGamesService::SavedGamePath("QEL1", "conflict.json"),
                             R"({"playedSeconds": 200})"));
  ASSERT_TRUE(Files::Replace(LocalGamesService::SavedGamePath("QEL1", "conflict.data"), "third"));
  EXPECT_EQ(Read("QEL1"), "second");
  // The losing copy is removed as well, so the conflict is not settled again at the next reading.
  EXPECT_FALSE(Files::Exists(LocalGamesService::SavedGamePath("QEL1", "conflict.data")));
}

TEST_F(ServicesTest, TheSavedGamesScreenSelectsDeletesAndCloses) {
  SignIn();
  Commit("AUTOSAVE", 10, "auto");
  Commit("QEL2", 20, "manual");
  std::vector<std::pair<SelectStatus, std::string>> heard;
  const auto remember = [&](SelectStatus status, SavedGame game) {
    heard.emplace_back(status, game.name);
  };
  games.ShowSavedGames(Asker(), {.title = "Select saved game"}, remember);
  // Deleting leaves the screen open and moves the other game up to row 0, where Load then finds
  // it. The deletion is not reported to the callback, so only two answers are heard in the end.
  ASSERT_TRUE(ServiceScreen::Front()->Choose("Delete", 0));
  ASSERT_TRUE(ServiceScreen::Front()->Choose("Load", 0));
  games.ShowSavedGames(Asker(), {.title = "Select saved game"}, remember);
  ServiceScreen::Front()->Choose("Close");
  Frames();
  EXPECT_EQ(games.SavedGames().size(), 1u);
  ASSERT_EQ(heard.size(), 2u);
  // Compares with the game that is left, so the test does not depend on which of the two was
  // listed first.
  EXPECT_EQ(heard[0], std::pair(SelectStatus::Selected, games.SavedGames()[0].name));
  EXPECT_EQ(heard[1].first, SelectStatus::Closed);
}

TEST_F(ServicesTest, FailedRequestsChangeNothing) {
  games.OpenSavedGame(Asker(), "QEL1", [](RequestStatus status, SavedGame) {
    EXPECT_EQ(status, RequestStatus::Failed);  // not signed in
  });
  SignIn();
  Commit("QEL1", 100, "kept");
  // Only the commit fails; the opening before it still has to succeed, as Open expects.
  games.failures.commit = true;
  Commit("QEL1", 200, "lost");
  // Assigning the whole set also clears the commit failure. The reading fails without harming what
  // is stored, as the last reading shows.
  games.failures = {.read = true};
  EXPECT_EQ(Read("QEL1"), "unread");
  games.failures = {};
  EXPECT_EQ(Read("QEL1"), "kept");
}

TEST_F(ServicesTest, AnAdvertisementRaisesItsEventsInOrderWhilePaused) {
  std::vector<std::string> heard;
  for (AdUnit unit : {AdUnit::Rewarded, AdUnit::Interstitial}) {
    AdUnitEvents& events = ads.Events(unit);
    // Captured by value below, since it ends with each turn of the loop while the subscriptions
    // live on.
    const std::string kind = unit == AdUnit::Rewarded ? "rewarded " : "interstitial ";
    events.loaded.Subscribe(&Asker(), [&heard, kind] { heard.push_back(kind + "loaded"); });
    events.loadFailed.Subscribe(&Asker(), [&heard, kind] { heard.push_back(kind + "failed"); });
    events.displayed.Subscribe(&Asker(), [&heard, kind] { heard.push_back(kind + "displayed"); });
    events.displayFailed.Subscribe(&Asker(), [&heard, kind] { heard.push_back(kind + "unshown"); });
    events.rewardReceived.Subscribe(&Asker(), [&heard, kind] { heard.push_back(kind + "reward"); });
    events.hidden.Subscribe(&Asker(), [&heard, kind] { heard.push_back(kind + "hidden"); });
  }
  // This load fails because nothing is initialised yet, and the next one because of failLoads.
  // These are the two failures expected below; failLoads of 1 is used up by then, so the third
  // load succeeds.
  ads.Load(AdUnit::Rewarded, "unit");  // before initialising
  ads.Initialise();
  Wait(1.5f);
  ads.failLoads = 1;
  ads.Load(AdUnit::Rewarded, "unit");
  Wait(1.5f);
  ads.Load(AdUnit::Rewarded, "unit");
  ads.Load(AdUnit::Interstitial, "unit");
  Wait(1.5f);
  EXPECT_EQ(heard, (std::vector<std::string>{"rewarded failed", "rewarded failed",
                                             "rewarded loaded", "interstitial loaded"}));
  heard.clear();

  // The game stands still from here on, yet the advertisement has to run its time and raise its
  // events.
  Time::SetScale(0);
  ads.Show(AdUnit::Rewarded);
  Frames();
  ASSERT_EQ(ServiceScreen::Front()->Title(), "Advertisement");
  // Nobody presses anything: once the card's time is over the reward comes first, and the screen
  // then closes by itself. The interstitial is closed by hand instead.
  Wait(ads.cardSeconds + 0.2f);
  ads.Show(AdUnit::Interstitial);
  Frames();
  ServiceScreen::Front()->Choose("Close");
  // Showing uses up what was loaded, so a second show without a new load raises displayFailed.
  ads.Show(AdUnit::Interstitial);  // no longer loaded
  Frames(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"rewarded displayed", "rewarded reward",
                                             "rewarded hidden", "interstitial displayed",
                                             "interstitial hidden", "interstitial unshown"}));
  EXPECT_FALSE(ads.IsLoaded(AdUnit::Rewarded));
}

TEST_F(ServicesTest, SkippingARewardedAdvertisementEarnsNothing) {
  ads.Initialise();
  Wait(1);
  ads.Load(AdUnit::Rewarded, "unit");
  Wait(1.5f);
  bool rewarded = false, hidden = false;
  ads.Events(AdUnit::Rewarded).rewardReceived.Subscribe(&Asker(), [&] { rewarded = true; });
  ads.Events(AdUnit::Rewarded).hidden.Subscribe(&Asker(), [&] { hidden = true; });
  ads.Show(AdUnit::Rewarded);
  Frames();
  ServiceScreen::Front()->Choose("Skip (no reward)");
  // Waits past the time at which the reward would have come, so one that arrives late is caught
  // too.
  Wait(ads.cardSeconds + 0.2f);
  EXPECT_TRUE(hidden);
  EXPECT_FALSE(rewarded);
}

TEST_F(ServicesTest, ConsentOutsideItsRegionIsNotAskedFor) {
  consent.isConsentRegion = false;
  // An empty error means success, so the variable starts with a text: left at that, it would show
  // that the callback did not run.
  ConsentError heard = "unheard";
  consent.Update(Asker(), false, [&](ConsentError error) { heard = error; });
  Wait(0.2f);
  EXPECT_EQ(heard, std::nullopt);
  EXPECT_EQ(consent.Status(), ConsentStatus::NotRequired);
  EXPECT_TRUE(consent.CanRequestAds());
  EXPECT_EQ(Preferences::GetInt("IABTCF_gdprApplies", -1), 0);
  // With no consent required there is nothing to ask, and no form opens.
  consent.LoadAndShowFormIfRequired(Asker(), nullptr);
  EXPECT_EQ(ServiceScreen::Front(), nullptr);
}

TEST_F(ServicesTest, ConsentErrorsComeBackWithTheirMessage) {
  std::vector<ConsentError> heard;
  const auto remember = [&](ConsentError error) { heard.push_back(error); };
  consent.failUpdate = "offline";
  consent.Update(Asker(), false, remember);
  Wait(0.2f);
  EXPECT_EQ(consent.Status(), ConsentStatus::Unknown);
  // The same request without resetting failUpdate: a failure that was set serves for one update,
  // and this one reports no error.
  consent.Update(Asker(), false, remember);
  Wait(0.2f);
  // The form opens as usual and the error comes with the player's choice, which is why the status
  // is still Required afterwards.
  consent.failForm = "dismissed";
  consent.LoadAndShowFormIfRequired(Asker(), remember);
  ServiceScreen::Front()->Choose("Do not allow");
  EXPECT_EQ(consent.Status(), ConsentStatus::Required);  // the failed answer is not kept
  EXPECT_EQ(heard, (std::vector<ConsentError>{"offline", std::nullopt, "dismissed"}));
}

}  // namespace
}  // namespace Qel
