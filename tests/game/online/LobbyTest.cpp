/*
 * Tests the lobby from its plain helpers up to whole parties. Static functions turn codes into
 * regions, names into a line and error numbers into words; a lone player then meets a relay that
 * cannot be reached. In the tests for two, both games run the same body and tell themselves apart
 * by IsHost or Index. There Settle gives messages time to arrive and Meet brings both games to the
 * same point, so a check on what the other side did has to come after them.
 */
#include "engine/content/Scenes.h"
#include "engine/net/Net.h"
#include "engine/ui/Text.h"
#include "game/camera/cinematic/CutsceneAnimationController.h"
#include "game/core/save/SaveManager.h"
#include "game/core/text/LanguageManager.h"
#include "game/online/lobby/LobbyManager.h"
#include "game/online/lobby/NetworkMachineController.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/online/session/QELPlayerListData.h"
#include "game/online/session/QELSessionManager.h"
#include "game/player/PlayerBearController.h"
#include "game/player/travel/PlayerSpawner.h"
#include "support/Party.h"
#include "support/game/GameTest.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

using LobbyCodes = GameTest;

TEST_F(LobbyCodes, NameTheRegionOfTheirParty) {
  // The remainder picks the region. With five of them 7 leaves 2, 12'345 leaves 0 and 99'994
  // leaves 4, while 1 and 3 stand for themselves.
  const std::pair<int, const char*> codes[] = {
      {7, "sa"}, {12'345, "asia"}, {99'994, "us"}, {1, "eu"}, {3, "tr"}};
  for (const auto& [code, region] : codes)
    EXPECT_EQ(LobbyManager::GetRegionCodeFromId(code % LobbyManager::REGION_COUNT), region);
  // An index that was not reduced first, such as 9, falls back to "eu". That agrees with the line
  // below, where an unknown region gets the index 1.
  EXPECT_EQ(LobbyManager::GetRegionCodeFromId(9), "eu");
  for (const char* unknown : {"", "mars"}) EXPECT_EQ(LobbyManager::GetRegionIdFromCode(unknown), 1);

  // Offline the code names no region, but still has five digits.
  for (int i = 0; i < 50; ++i) {
    const std::string code = LobbyManager::GenerateRandomPartyInviteCode();
    // The length is checked along with the digits because a small draw has to keep its leading
    // zeros: 42 would pass only as 00042.
    EXPECT_TRUE(code.size() == 5 && code.find_first_not_of("0123456789") == std::string::npos)
        << code;
  }
}

TEST(LobbyNames, ListEveryoneOfTheSettingOffParty) {
  using Names = std::vector<std::string>;
  const std::pair<Names, const char*> lines[] = {
      {{}, ""},
      {{"Bramble"}, "Bramble"},
      {{"Bramble", "Clover"}, "Bramble and Clover"},
      {{"Bramble", "Clover", "Fennel"}, "Bramble, Clover and Fennel"},
      {{"Bramble", "Clover", "Fennel", "Sorrel"}, "Bramble, Clover, Fennel and Sorrel"}};
  for (const auto& [names, line] : lines) EXPECT_EQ(LobbyManager::JoinPlayerNames(names), line);
}

/// The hub with the lobby open at its machine, and no relay to be reached.
class LobbyAlone : public PlayTest {
 protected:
  LobbyAlone() : PlayTest({.relayAddress = "127.0.0.1:9"}) {
    driver.StartIn("hub");
    Play("place 8.5 0.5 98.2\nwalk 5.2 100.8\npress Attack");
    driver.WaitUntil("the lobby", LobbyManager::IsInLobby);
    // The test listens only once the lobby is open, so the states hold what the test itself brings
    // about and not the steps of opening.
    lobby().OnLobbyStateUpdated.Subscribe(
        NetworkMachineController::instance.Get(),
        [this](LobbyManager::LobbyState state, const std::string&) { states.push_back(state); });
  }

  static LobbyManager& lobby() { return *LobbyManager::instance; }
  static Object& screen(const std::string& path) {
    return lobby().GetObject().Child("Screens/" + path);
  }

  std::vector<LobbyManager::LobbyState> states;
};

TEST_F(LobbyAlone, IgnoresCodesThatAreNotFiveDigits) {
  // One digit too few, one too many, a letter among the digits, and nothing at all.
  for (const char* code : {"1234", "123456", "12a45", ""}) lobby().TryJoinPartyWithCode(code);
  driver.Wait(1);
  // No state was announced and no connection begun, so the codes are turned down before the
  // network is touched.
  EXPECT_TRUE(states.empty());
  EXPECT_EQ(Net::State(), NetState::Disconnected);
}

TEST_F(LobbyAlone, SaysWhyARefusalCame) {
  const std::pair<int, std::string> refusals[] = {
      {32'758, LanguageManager::GetText("network_error_game_not_found") + " (error 32758)"},
      {32'764, LanguageManager::GetText("network_error_closed") + " (error 32764)"},
      {0x1'7FF5, LanguageManager::GetText("network_error_ccu") + " (error 32757)"},
      {5, "Bad options (error 5)"}};
  for (const auto& [code, text] : refusals)
    EXPECT_EQ(LobbyManager::GetErrorMessageFromCode(code, "Bad options"), text);
}

TEST_F(LobbyAlone, ShowsItsErrorAndLetsSoloPlayGoOn) {
  // Seven coins make the balance worth comparing: it must be the same after the failed attempt as
  // before it.
  SaveManager::GetCurrentSave().AddTotalCoinCount(7);
  const int coins = SaveManager::GetCurrentSave().GetSavedCoinBalance();
  Play("click Main/Create");
  driver.WaitUntil(
      "the error", [] { return screen("Error").IsActive(); }, 30);
  EXPECT_EQ(states.front(), LobbyManager::LobbyState::ConnectingToService);
  EXPECT_EQ(states.back(), LobbyManager::LobbyState::ConnectingFailed);
  // Named by its cause, in words.
  EXPECT_EQ(screen("Error/Message").Require<Text>().GetText(),
            LanguageManager::GetText("ClientTimeout"));
  // If the text were missing and the key came back in its place, the check above would still hold;
  // this one would not.
  EXPECT_NE(LanguageManager::GetText("ClientTimeout"), "ClientTimeout");

  Play("click Error/OK\nwait 0.5\nclick Main/Close\nwait 2");
  EXPECT_FALSE(LobbyManager::IsInLobby());
  ASSERT_TRUE(QelBehaviour::localPlayer);
  EXPECT_TRUE(QelBehaviour::localPlayer->IsActive());
  // Solo play runs in a room too, an offline one, so both must be true once the lobby is closed.
  EXPECT_TRUE(Net::IsOfflineMode() && Net::IsInRoom());
  EXPECT_LT(Distance(Driver::Bear().GetObject().Position(),
                     PlayerSpawner::GetSpawnerByIndex(1)->GetObject().Position()),
            1);
  EXPECT_EQ(SaveManager::GetCurrentSave().GetSavedCoinBalance(), coins);
}

// Only an event's lobby has more than four; each pedestal beyond them takes the next place.
TEST(LobbyPedestals, StandApartBeyondTheFourth) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    // The guest only makes up the party. The list and the pedestals are looked at in the host's
    // game alone.
    if (!me.IsHost()) return;
    Scenes::Load("lobby", LoadMode::Additive);
    me.Wait(0.1f);
    QELPlayerListData& players = QelBehaviour::session->playerListData;
    players.UnregisterPlayer(Net::LocalMember());
    // The host moves from slot 0 to slot 6, which fills a place beyond the fourth without a party
    // of seven. The list then reaches from 0 to 6, hence seven pedestals, with bears only on 1,
    // the guest's, and 6.
    players.RegisterNewPlayer(Net::LocalMember(), 6);
    LobbyManager& lobby = *LobbyManager::instance;
    lobby.UpdateBearsInLobby();

    const auto& pedestals = lobby.GetBearPlatforms();
    ASSERT_EQ(pedestals.size(), 7u);
    const Object& places = lobby.GetObject().Child("Extra pedestals");
    // Extra places are counted from the fifth pedestal: slot 4 takes child 0 and is named "Bear 5
    // Platform", and slot 6 takes child 2.
    for (int slot = 4; slot < 7; ++slot) {
      EXPECT_EQ(pedestals[slot]->GetObject().Name(), fmt::format("Bear {} Platform", slot + 1));
      EXPECT_LT(
          Distance(pedestals[slot]->GetObject().Position(), places.Child(slot - 4).Position()),
          0.01f);
      EXPECT_EQ(pedestals[slot]->IsShowingBear(), slot == 6);
    }
    EXPECT_EQ(pedestals[6]->GetBearData().playerName, Net::LocalMember().Nickname());
    EXPECT_TRUE(pedestals[1]->IsShowingBear());
    EXPECT_FALSE(pedestals[0]->IsShowingBear());
  });
}

// A root with no places of its own is the place of each pedestal beyond the fourth.
TEST(LobbyPedestals, StandAtTheirRootWhenItHoldsNoPlaces) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    if (!me.IsHost()) return;
    Scenes::Load("lobby", LoadMode::Additive);
    me.Wait(0.1f);
    LobbyManager& lobby = *LobbyManager::instance;
    Object& places = lobby.GetObject().Child("Extra pedestals");
    for (Object* place : places.Children()) DestroyImmediately(*place);
    QELPlayerListData& players = QelBehaviour::session->playerListData;
    players.UnregisterPlayer(Net::LocalMember());
    // Slot 4 is the first beyond the four, so one pedestal is added, the fifth.
    players.RegisterNewPlayer(Net::LocalMember(), 4);
    lobby.UpdateBearsInLobby();

    const auto& pedestals = lobby.GetBearPlatforms();
    ASSERT_EQ(pedestals.size(), 5u);
    EXPECT_LT(Distance(pedestals[4]->GetObject().Position(), places.Position()), 0.01f);
    EXPECT_TRUE(pedestals[4]->IsShowingBear());
  });
}

TEST(LobbyCountdown, NeedsOnlyTheHostInAnEventsLobbyAndClosesTheRoomWhileItRuns) {
  Party({.delay = 0.075}).Play<Driver>(2, [](Driver& driver, PartyPlayer& me) {
    driver.StartIn("hub");
    me.Gather("event", {.maxMembers = 8, .memberTimeToLive = 30'000});
    Scenes::Load("lobby", LoadMode::Additive);
    me.Wait(0.1f);
    LobbyManager& lobby = *LobbyManager::instance;
    lobby.GetObject().SetActive(true);
    me.Settle();
    // The rest holds only in an event's lobby, so the test stops here if the room does not count
    // as one.
    ASSERT_TRUE(QELSessionManager::IsEventLobby());
    // The host alone says it is ready, yet both games must see the countdown run and the room
    // closed. Taking the word back below must undo both.
    if (me.Index() == 0) lobby.UpdateLocalPlayerReadyState(true);
    me.Settle();
    EXPECT_TRUE(lobby.IsCountdownRunning());
    EXPECT_FALSE(Net::CurrentRoom()->IsOpen()) << "while it counts down";

    if (me.Index() == 0) lobby.UpdateLocalPlayerReadyState(false);
    me.Settle();
    EXPECT_FALSE(lobby.IsCountdownRunning());
    EXPECT_TRUE(Net::CurrentRoom()->IsOpen());
  });
}

// The party sets off from the machine: each screen shows the bears hopping out of it at the same
// places at the same moments, although the guest hears of the start later and then stalls.
TEST(LobbyExit, ShowsTheBearsHoppingOutAlikeOnEveryScreen) {
  Party({.delay = 0.075}).Play<Driver>(2, [](Driver& driver, PartyPlayer& me) {
    driver.StartIn("hub");
    me.Gather("party", QELMultiplayerManager::PartyRoomOptions());
    Scenes::Load("lobby", LoadMode::Additive);
    me.Wait(0.1f);
    LobbyManager& lobby = *LobbyManager::instance;
    lobby.GetObject().SetActive(true);
    me.Settle();
    // In an ordinary party both players have to be ready, so both games call this.
    lobby.UpdateLocalPlayerReadyState(true);
    const auto& cutscene = Ref(FindObject("Lobby exit"))->Require<CutsceneAnimationController>();
    me.WaitUntil("the send-off", [&] { return cutscene.isAnimationRunning; });
    if (me.Index() == 1) {
      // Frames longer than the game lets its time run in one go.
      driver.SetFrameRate(2);
      driver.Frames(2);
      driver.SetFrameRate(60);
    }
    // The guest catches up after its stall before either takes a sample, and they meet again
    // before each one, so that samples of the same number belong to the same moment.
    me.Meet();

    std::vector<Vec3> shown;
    for (int sample = 0; sample < 5; ++sample) {
      me.Wait(0.3f);
      me.Meet();
      // Five samples of two bears make ten places, bear 1 at the even indices and bear 2 at the
      // odd. Index 7 is therefore bear 2 at sample 3.
      for (const char* bear : {"Lobby exit/Bear 1", "Lobby exit/Bear 2"})
        shown.push_back(Ref(FindObject(bear))->Position());
    }
    for (size_t i = 0; i < shown.size(); ++i)
      Net::LocalMember().SetProperties({{fmt::format("shown{}", i), shown[i]}});
    me.Settle();
    // Members are numbered from 1 and players from 0, so the other one of two is 2 - Index():
    // player 0 looks up member 2, and player 1 looks up member 1.
    const Properties& theirs = Ref(Net::CurrentRoom()->FindMember(2 - me.Index()))->GetProperties();
    for (size_t i = 0; i < shown.size(); ++i) {
      const Vec3 other = theirs.Get<Vec3>(fmt::format("shown{}", i)).value();
      EXPECT_LT(Distance(shown[i], other), 0.3f) << "bear " << i % 2 + 1 << " at sample " << i / 2
                                                 << ": y " << shown[i].y << " and " << other.y;
    }
  });
}

}  // namespace
}  // namespace Qel
