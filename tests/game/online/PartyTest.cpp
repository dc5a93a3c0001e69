/*
 * Puts parties of two to four games through silence, drops, kicks, a lost relay and bad room data,
 * and checks where each player ends up. Each game runs the same body and plays its part by Index,
 * with the host at 0. Meet lines the games up before a disruption, and Settle or WaitUntil gives
 * the news time to travel. The tests of a restart share OneInstallationTwice, which all four
 * players must construct, because its constructor holds the meetings that order the hand-over of
 * the identity and the joining.
 */
#include <fstream>

#include <unistd.h>

#include "engine/content/Scenes.h"
#include "engine/platform/Storage.h"
#include "engine/ui/Text.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/save/SaveManager.h"
#include "game/core/text/LanguageManager.h"
#include "game/online/lobby/LobbyManager.h"
#include "game/online/overlay/MultiplayerUI.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/online/session/QELNetUtils.h"
#include "game/online/session/QELSessionManager.h"
#include "game/online/sync/NetworkBandwidthController.h"
#include "game/online/sync/NetworkClock.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "support/Party.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

using PartyManager = QELMultiplayerManager;

int BearCount() { return static_cast<int>(FindAll<NetworkPlayerController>().size()); }
int SlotOf(int index) { return OnlineGame::BearOf(index).networkPlayerController->playerId; }

TEST(OnlineParty, GivesEveryoneASlotABearAndOneClock) {
  PlayOnline(4, "test_level", [](OnlineGame& me) {
    ASSERT_EQ(BearCount(), 4);
    for (int index = 0; index < 4; ++index) {
      EXPECT_EQ(SlotOf(index), index);
      EXPECT_EQ(me.BearOf(index).IsLocalPlayer(), index == me.Index());
    }
    // Running again after the offline room was left, in which it first started.
    EXPECT_TRUE(NetworkBandwidthController::instance);

    me.Meet();
    // All publish their tick right after meeting, so the numbers belong to nearly the same moment.
    // A gap of up to 3 ticks from the host's is allowed.
    Net::LocalMember().SetProperties({{"tick", static_cast<int>(NetworkClock::GetTickNumber())}});
    me.Settle();
    const auto tickOf = [&](int index) {
      return *me.MemberOf(index).GetProperties().Get<int>("tick");
    };
    EXPECT_NEAR(tickOf(me.Index()), tickOf(0), 3);
  });
}

TEST(OnlineParty, DecidesForItselfWhileTheHostIsSilent) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    EXPECT_EQ(QELNetUtils::IsFirstReachableRoomAuthority(), me.IsHost());
    me.Meet();
    // The host falls silent without leaving. After the wait both games answer for themselves, the
    // guest because the host can no longer be reached.
    if (me.IsHost()) me.SetSilent(true);
    me.Wait(2);
    EXPECT_TRUE(QELNetUtils::IsFirstReachableRoomAuthority());
    EXPECT_TRUE(FindFirst<NetworkClock>()->View().IsMine());
  });
}

TEST(OnlineParty, PlaysOnAndChangesSceneWhenTheHostDrops) {
  PlayOnline(3, "test_level", [](OnlineGame& me) {
    me.Meet();
    if (me.IsHost()) {
      me.SetSilent(true);
      return me.Drop();
    }
    me.WaitUntil("the host's bear to go", [&] { return !me.FindBearOf(0); });
    me.Settle();
    // The role of master passes to the next player in line, so exactly one of the two who are left
    // holds it.
    EXPECT_EQ(Net::IsMaster(), me.Index() == 1);
    EXPECT_EQ(QelBehaviour::session->playerListData.GetPlayerDictionary().size(), 2u);

    LevelLoader::LoadLevel("test_level", 0, true, false);
    me.WaitForLoadOf("test_level");
    EXPECT_EQ(BearCount(), 2);
    // Slots are not closed up when someone leaves: player 2 keeps slot 2 through the load, though
    // only two bears remain.
    EXPECT_EQ(SlotOf(2), 2);
  });
}

TEST(OnlineParty, TakesBackAMemberWhoDropsOnce) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    // The reference turns empty when this bear is destroyed, which lets the wait below tell the
    // new bear from the old one.
    const Ref<PlayerBearController> firstBear = me.BearOf(1);
    me.Meet();
    if (me.Index() == 1) me.Drop();
    me.WaitUntil("a new bear", [&] { return !firstBear && me.FindBearOf(1); });
    me.Wait(6);
    EXPECT_TRUE(QELSessionManager::IsOnline());
    EXPECT_EQ(BearCount(), 2);
    EXPECT_EQ(SlotOf(1), 1);
    EXPECT_EQ(FindAll<MultiplayerUI>().size(), 1u);
    EXPECT_LT(Distance(me.BearOf(0).GetPosition(), me.BearOf(1).GetPosition()), 5);

    me.Meet();
    // A second drop is final. The guest ends up offline, and the host, now alone, leaves the party
    // as well.
    if (me.IsHost()) {
      me.WaitUntil("the lonely host to leave", [] { return !QELSessionManager::IsOnline(); });
    } else {
      me.Drop();
      me.Wait(3);
      EXPECT_FALSE(QELSessionManager::IsOnline());
    }
  });
}

TEST(OnlineParty, SendsEveryoneHomeWhenTheRelayVanishes) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    // The amounts differ, 40 and 41, so the check below shows that each player went home with
    // their own coins and not with the other's.
    SaveManager::GetCurrentSave().AddTotalCoinCount(40 + me.Index());
    std::string destination;
    LevelLoader::OnStartLoadLevel.Subscribe(QelBehaviour::session.Get(),
                                            [&](const std::string& to) { destination = to; });
    me.Meet();
    // Both go silent together, which looks to each of them as if the relay were gone.
    me.SetSilent(true);
    me.WaitUntil("the way home", [&] { return destination == "hub"; });
    EXPECT_EQ(SaveManager::GetCurrentSave().GetSavedCoinBalance(), 40 + me.Index());
    me.WaitUntil("the hub", [] { return !LevelLoader::isLoading; });
    EXPECT_TRUE(Net::IsOfflineMode());
    EXPECT_TRUE(QelBehaviour::localPlayer->IsActive());
  });
}

TEST(OnlineParty, LosesWhomeverTheHostKicks) {
  PlayOnline(4, "test_level", [](OnlineGame& me) {
    PartyManager& party = *PartyManager::instance;
    // Everyone tries to kick the host, and nobody may leave because of it: the room must still
    // count four.
    party.KickPlayer(&me.MemberOf(0));
    if (me.Index() == 3) Net::RemoveListener(party);  // as a game that has been tampered with
    me.Settle();
    EXPECT_EQ(Net::CurrentRoom()->MemberCount(), 4);

    me.Meet();
    for (const int index : {2, 3}) {
      if (me.IsHost()) party.KickPlayer(&me.MemberOf(index));
      me.Settle();
    }
    me.Wait(3);
    EXPECT_EQ(QELSessionManager::IsOnline(), me.Index() < 2);
    // Player 2 hears of the kick and remembers the room. Player 3 stopped listening and so
    // remembers nothing, but is out of the party all the same.
    EXPECT_EQ(party.IsBlacklistedFromRoom("party"), me.Index() == 2);
    EXPECT_FALSE(party.HasBeenKickedFromParty());
    if (me.Index() < 2) {
      EXPECT_EQ(BearCount(), 2);
    }
  });
}

/// Player 2 is player 1's installation, started again: the same data, so the same identity. The
/// host, and a friend who keeps the host company, play elsewhere.
class OneInstallationTwice {
 public:
  static constexpr const char* CODE = "24681";

  OneInstallationTwice(Driver& driver, PartyPlayer& me) : _driver(driver), _me(me) {
    driver.StartIn("hub");
    const std::string identity = testing::TempDir() + "identity";
    if (me.Index() == 1) {
      PartyManager::UseInstallationIdentity();
      // The stream is a temporary that closes its file at the end of the statement, so the
      // identity is fully written before the meeting below lets player 2 read it. The space parts
      // the two values for the reading.
      std::ofstream(identity) << SaveManager::GetSaveGuid() << ' '
                              << Preferences::GetText(PartyManager::SEAT_KEY_PLAYER_PREF_KEY);
    }
    me.Meet();
    if (me.Index() == 2) {
      std::string guid, seatKey;
      std::ifstream(identity) >> guid >> seatKey;
      Preferences::SetText("guid", guid);
      Preferences::SetText(PartyManager::SEAT_KEY_PLAYER_PREF_KEY, seatKey);
    }
    // The host creates the room and the friend joins it in turn, with a meeting after each. That
    // fixes their numbers as 1 and 2, so whoever comes next is member 3, as the tests expect.
    for (const int index : {0, 3}) {
      if (me.Index() == index) JoinDirectly();
      me.Meet();
    }
  }

  /// As a player does it, at the machine in the hub.
  void JoinThroughTheLobby() {
    _driver.Place({8.5f, 0.5f, 98.2f});
    _driver.Walk(5.2f, 100.8f);
    _driver.Press("Attack");
    _driver.WaitUntil("the lobby", LobbyManager::IsInLobby);
    _driver.Click("Main/Join");
    for (const char digit : std::string(CODE))
      _driver.Click(fmt::format("Join/Keypad/Keys/{}", digit));
    _driver.Click("Join/Keypad/Keys/Validate");
    // Solo play also counts as being in a room, so the wait has to rule out the offline one.
    _driver.WaitUntil("the party's room", [] { return Net::IsInRoom() && !Net::IsOfflineMode(); });
    // The user's id is the save's guid. Players 1 and 2 share it, and so they count as the same
    // person.
    EXPECT_EQ(Net::LocalMember().UserId(), SaveManager::GetSaveGuid());
  }

 private:
  void JoinDirectly() {
    // The region follows from the code as it does in the lobby: 24681 leaves 1 when divided by 5.
    // Both who join directly must reach the same region to find the room.
    Net::Connect(LobbyManager::GetRegionCodeFromId(std::stoi(CODE) % 5));
    _me.WaitUntil("the relay", Net::IsConnected);
    _me.Index() == 0 ? Net::CreateRoom(CODE, PartyManager::PartyRoomOptions())
                     : Net::JoinRoom(CODE);
    _me.WaitUntil("the room", Net::IsInRoom);
  }

  Driver& _driver;
  PartyPlayer& _me;
};

TEST(OnlineParty, SendsAKickedPlayerAwayAgainAfterARestart) {
  Party({.delay = 0.075}).Play<Driver>(4, [](Driver& driver, PartyPlayer& me) {
    OneInstallationTwice installation(driver, me);
    const auto expectToBeSentAway = [&] {
      driver.WaitUntil("the kick", [] { return !Net::IsConnected(); });
      driver.Wait(0.5f);
      EXPECT_EQ(LobbyManager::instance->GetObject()
                    .Child("Screens/Error/Message")
                    .Require<Text>()
                    .GetText(),
                LanguageManager::GetText("network_error_kicked"));
      // The lobby has said so, and nothing later is taken for a kick.
      EXPECT_FALSE(PartyManager::instance->HasBeenKickedFromParty());
    };
    if (me.Index() == 0) {
      // The host, the friend and the newcomer make three.
      me.WaitUntil("the guest", [] { return Net::CurrentRoom()->MemberCount() == 3; });
      PartyManager::instance->KickPlayer(Net::CurrentRoom()->FindMember(3));
    } else if (me.Index() == 1) {
      installation.JoinThroughTheLobby();
      expectToBeSentAway();
    }
    // Player 2 sets out only after player 1 has been sent away. The host makes no second kick, so
    // player 2 is turned away for the shared identity alone.
    me.Meet();
    if (me.Index() == 2) {
      installation.JoinThroughTheLobby();
      expectToBeSentAway();
    }
    me.Settle();
    if (me.Index() == 0) {
      EXPECT_EQ(Net::CurrentRoom()->MemberCount(), 2);
    }
  });
}

TEST(OnlineParty, GivesAPlayerWhoseGameStoppedTheirSeatBackAfterARestart) {
  Party({.delay = 0.075}).Play<Driver>(4, [](Driver& driver, PartyPlayer& me) {
    OneInstallationTwice installation(driver, me);
    if (me.Index() == 1) {
      installation.JoinThroughTheLobby();
      // The connection is lost without a farewell to the party, and player 2 then comes back in
      // player 1's place.
      me.Drop();
    }
    me.Settle();
    if (me.Index() == 2) {
      installation.JoinThroughTheLobby();
      // Member 3 was player 1's number, so the old seat was taken up again. Without that the room
      // would count four and not three.
      EXPECT_EQ(Net::LocalMember().ActorNumber(), 3);
    }
    me.Settle();
    // Player 1 is left out because its seat now belongs to player 2.
    if (me.Index() != 1) {
      EXPECT_EQ(Net::CurrentRoom()->MemberCount(), 3);
      EXPECT_EQ(QELSessionManager::GetActivePlayersInRoom().size(), 3u);
    }
  });
}

TEST(OnlineParty, FollowsOnlyTheHostsSoundSaveAndSettings) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    const PartySettings rough{PlayerAttackMode::Damage, false};
    // The host has 70 coins and the guest 71, which tells whose save is being followed. Both
    // publish theirs, and only the host's may count.
    SaveManager::GetCurrentSave().AddTotalCoinCount(70 + me.Index());
    PartyManager::instance->SetHostSavedData();
    PartyManager::SetPartySettings(me.IsHost() ? rough : PartySettings{PlayerAttackMode::NoAttack});
    me.Settle();

    // The host itself sends broken values and the guest sends forged ones. Neither may displace
    // the last sound save and settings, so the balance of 70 and the rough settings must still
    // stand afterwards.
    const Properties nonsense{
        {"HostSave", "{broken"}, {"PartySettings", R"({"playerAttackMode":7})"}, {"Blacklist", 5}};
    const Properties forgery{{"HostSave", ""}, {"PartySettings", ""}};
    Net::CurrentRoom()->SetProperties(me.IsHost() ? nonsense : forgery);
    me.Settle();
    EXPECT_EQ(QelBehaviour::hostSaveData().GetSavedCoinBalance(), 70);
    EXPECT_EQ(PartyManager::GetPartySettings(), rough);

    // By the pause menu's button, which only online play shows.
    me.Meet();
    me.driver.Press("Pause");
    me.driver.Click("Disconnect");
    me.Settle();
    EXPECT_FALSE(QELSessionManager::IsOnline());
    // Outside the party each game falls back on its own save, 70 or 71, and on the default
    // settings.
    EXPECT_EQ(QelBehaviour::hostSaveData().GetSavedCoinBalance(), 70 + me.Index());
    EXPECT_EQ(PartyManager::GetPartySettings(), PartySettings());
  });
}

TEST(OnlineParty, ChangesSceneOnlyAsTheHostSaysAndAsFarAsARunCould) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    // This reference turns empty if the scene is replaced, so finding it still set below proves
    // that no load came and went unnoticed.
    const Ref<GameManager> first = QelBehaviour::game;
    // A guest's forged load, and the host's own count that leaps further than any run could.
    if (!me.IsHost()) Net::CurrentRoom()->SetProperties({{"Level", "hub;0;0;0;5"}});
    // Each bad value gets time to arrive before the next one overwrites it under the same key.
    me.Settle();
    if (me.IsHost()) Net::CurrentRoom()->SetProperties({{"Level", "hub;0;0;0;2147483647"}});
    me.Settle();
    // Nor a load of the scene that the game is launched from, which would make its managers twice.
    if (me.IsHost()) Net::CurrentRoom()->SetProperties({{"Level", "splash;0;0;0;100"}});
    me.Settle();
    me.Wait(1);
    EXPECT_TRUE(first && !LevelLoader::isLoading);
    EXPECT_EQ(Scenes::Active().Name(), "test_level");

    me.Meet();
    // A load that the host asks for in the proper way must still take both along, so the values
    // refused before have not blocked the path.
    if (me.IsHost()) LevelLoader::LoadLevel("test_level", 0, false, false);
    me.WaitForLoadOf("test_level");
  });
}

}  // namespace
}  // namespace Qel
