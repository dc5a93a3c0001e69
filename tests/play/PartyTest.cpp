#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <unistd.h>

#include "drive/Driver.h"
#include "engine/net/Net.h"
#include "engine/platform/Storage.h"
#include "engine/ui/Text.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/text/LanguageManager.h"
#include "game/core/ui/NumpadInput.h"
#include "game/online/lobby/LobbyBearPlatform.h"
#include "game/online/lobby/LobbyManager.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/online/session/QELSessionManager.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/player/PlayerBearController.h"
#include "support/Party.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

TEST(Party, FourGamesShareARoomButNotADataFolder) {
  Party().Play<Driver>(4, [](Driver& driver, PartyPlayer& me) {
    me.Gather();
    Net::LocalMember().SetProperties({{"Folder", Storage::PathOf("")}});
    driver.Wait(1);
    ASSERT_EQ(Net::CurrentRoom()->MemberCount(), 4);
    for (const RoomMember* member : Net::CurrentRoom()->Members()) {
      EXPECT_EQ(member->GetProperties().Get<std::string>("Folder").value() == Storage::PathOf(""),
                member->IsLocal());
    }
  });
}

// Through the lobby's own screens, as players do it

/// The host tells the others the invite code as a player would read it out: outside the game.
std::string CodeFile() { return testing::TempDir() + "lobby-code"; }

constexpr const char* NAMES[] = {"Bramble", "Clover", "Fennel"};

void UseTheMachine(Driver& driver) {
  driver.Place({8.5f, 0.5f, 98.2f});
  driver.Walk(5.2f, 100.8f);
  driver.Press("Attack");
  driver.WaitUntil("the lobby", LobbyManager::IsInLobby);
  driver.Wait(0.5f);
}

void JoinByCode(Driver& driver, const std::string& code, bool expectRoom = true) {
  driver.Click("Main/Join");
  for (const char digit : code) driver.Click(fmt::format("Join/Keypad/Keys/{}", digit));
  driver.Click("Join/Keypad/Keys/Validate");
  if (expectRoom) driver.WaitUntil("the party's room", QELSessionManager::IsOnline);
}

bool IsBackInTheHub() {
  return !LobbyManager::IsInLobby() && QelBehaviour::localPlayer &&
         QelBehaviour::localPlayer->IsActive();
}

int BearCount() { return static_cast<int>(FindAll<NetworkPlayerController>().size()); }

/// Everyone opens the lobby at the machine; the host makes a party and the others join it by its
/// code, which comes back.
std::string FormParty(Driver& driver, PartyPlayer& me) {
  driver.StartIn("hub");
  Preferences::SetText(QELMultiplayerManager::GUEST_NAME_PLAYER_PREF_KEY, NAMES[me.Index()]);
  UseTheMachine(driver);
  if (me.Index() == 0) {
    driver.Click("Main/Create");
    driver.WaitUntil("the party's room", QELSessionManager::IsOnline);
    std::ofstream(CodeFile()) << LobbyManager::instance->GetCurrentPartyInviteCode();
  }
  me.Meet();
  std::string code;
  std::ifstream(CodeFile()) >> code;
  if (me.Index() > 0) JoinByCode(driver, code);
  return code;
}

TEST(PartyLobby, LongRoadFromTheMachineToALevelAndBack) {
  Party({.delay = 0.075}).Play<Driver>(3, [](Driver& driver, PartyPlayer& me) {
    OnlineGame game(me, driver);
    const std::string code = FormParty(driver, me);
    EXPECT_EQ(std::stoi(code) % 5, LobbyManager::GetRegionIdFromCode(Net::Region())) << code;
    me.Settle();
    driver.Wait(1);

    // Everyone on a pedestal, in the outfit that they sent, and the host with the star.
    const LobbyManager& lobby = *LobbyManager::instance;
    std::set<std::string> names;
    for (const RoomMember* member : QELSessionManager::GetActivePlayersInRoom()) {
      const int slot = QelBehaviour::session->playerListData.GetPlayerData(member)->GetSlot();
      const LobbyBearPlatform::LobbyBearData& shown = lobby.GetBearPlatforms()[slot]->GetBearData();
      EXPECT_TRUE(shown.isEnabled);
      EXPECT_EQ(shown.playerName, member->Nickname());
      names.insert(shown.playerName);
      EXPECT_EQ(shown.outfitCode, member->GetProperties().Get<std::string>("Outfit"));
      EXPECT_EQ(shown.isHost, slot == 0);
      EXPECT_EQ(shown.readyStatus, LobbyBearPlatform::LobbyBearReadyStatus::NotReady);
    }
    EXPECT_EQ(names, std::set<std::string>(std::begin(NAMES), std::end(NAMES)));
    EXPECT_FALSE(lobby.GetBearPlatforms()[3]->IsShowingBear());

    // Unticking during the countdown stops it for everyone.
    driver.Click("Party/Ready");
    me.Settle();
    EXPECT_TRUE(lobby.IsCountdownRunning());
    if (me.Index() == 2) driver.Click("Party/Ready");
    me.Settle();
    EXPECT_FALSE(lobby.IsCountdownRunning());
    EXPECT_TRUE(Net::CurrentRoom()->IsOpen());
    if (me.Index() == 2) driver.Click("Party/Ready");

    driver.WaitUntil("the start", IsBackInTheHub, 20);
    me.Settle();
    EXPECT_TRUE(QELSessionManager::IsOnline());
    EXPECT_EQ(BearCount(), 3);

    // A player who quits the party in the hub comes back by typing the code again, and keeps
    // their seat.
    if (me.Index() == 1) {
      Net::Disconnect();
      driver.WaitUntil("the solo room", [] { return Net::IsOfflineMode() && IsBackInTheHub(); });
      UseTheMachine(driver);
      JoinByCode(driver, code);
      driver.WaitUntil("the party again", IsBackInTheHub, 20);
    }
    me.Settle();
    driver.Wait(2);
    EXPECT_EQ(BearCount(), 3);

    // Off to a level and home again.
    if (game.IsHost()) LevelLoader::LoadLevel("test_level", 0, false, false);
    game.WaitForLoadOf("test_level");
    me.Settle();
    EXPECT_EQ(BearCount(), 3);

    // A bear that has run a winding way stops on everyone's screen where it stops on its owner's.
    if (me.Index() == 2) {
      for (float time = 0; time < 4; time += Driver::FRAME) {
        driver.Stick({0.8f * std::sin(2 * time), 0.6f});
        driver.Frames();
      }
      driver.Stick({0, 0});
    }
    driver.Wait(2);
    me.Meet();
    const Vec3 shown = game.BearOf(2).networkPlayerController->playerRenderer->Position();
    Net::LocalMember().SetProperties({{"shown", shown}});
    me.Settle();
    EXPECT_GT(Length(shown), 5);
    EXPECT_LT(Distance(shown, game.MemberOf(2).GetProperties().Get<Vec3>("shown").value()), 0.05f);
    if (game.IsHost()) LevelLoader::LoadLevel("hub", 0, false, false);
    game.WaitForLoadOf("hub");
    me.Settle();
    EXPECT_TRUE(QELSessionManager::IsOnline());
    EXPECT_EQ(BearCount(), 3);
  });
}

TEST(PartyLobby, TheHostSetsTheRulesAndSendsAGuestAway) {
  Party({.delay = 0.075}).Play<Driver>(2, [](Driver& driver, PartyPlayer& me) {
    const std::string code = FormParty(driver, me);
    me.Settle();
    if (me.Index() == 0) {
      driver.Click("Party/Settings");
      driver.Click("Party settings/Attacks");
      driver.Click("Party settings/Close");
    }
    me.Settle();
    EXPECT_EQ(QELMultiplayerManager::GetPartySettings().playerAttackMode,
              PlayerAttackMode::NoAttack);

    if (me.Index() == 0) {
      driver.Click("Player 2 Row/Kick");
      driver.Click("Kick dialog/Yes");
    } else {
      driver.WaitUntil("the kick", [] { return !Net::IsConnected(); });
      driver.Wait(0.5f);
      EXPECT_EQ(LobbyManager::instance->GetObject()
                    .Child("Screens/Error/Message")
                    .Require<Text>()
                    .GetText(),
                LanguageManager::GetText("network_error_kicked"));

      // The same code is refused at once; a party of one's own never sets off, and leaving it says
      // nothing.
      driver.Click("Error/OK");
      JoinByCode(driver, code, /*expectRoom=*/false);
      driver.Click("Error/OK");
      // Back on the pad the refused code is marked, and what is typed next replaces it.
      const auto& pad =
          LobbyManager::instance->GetObject().Child("Screens/Join/Keypad").Require<NumpadInput>();
      EXPECT_TRUE(pad.IsInputSelected());
      Window::Get().Post(TextEvent{"4"});
      driver.Frames();
      EXPECT_EQ(pad.GetInput(), "4");
      driver.Click("Join/Close");
      driver.Click("Main/Create");
      driver.WaitUntil("a party of one's own", QELSessionManager::IsOnline);
      driver.Click("Party/Ready");
      driver.Wait(1);
      EXPECT_FALSE(LobbyManager::instance->IsCountdownRunning());
      EXPECT_EQ(
          LobbyManager::instance->GetObject().Child("Screens/Party/Info").Require<Text>().GetText(),
          LanguageManager::GetText("ui_lobby_wait_alone"));
      driver.Click("Party/Close");
      driver.Click("Leave dialog/Yes");
      driver.Wait(1);
      EXPECT_TRUE(LobbyManager::instance->GetObject().Child("Screens/Main").IsActive());
    }
  });
}

}  // namespace
}  // namespace Qel
