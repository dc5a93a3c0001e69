/*
 * Checks multiplayer end to end on one machine. The test starts a relay process, then forks two
 * players that each run a whole game against it. Player 0 creates a party and leaves its invite
 * code in a file; player 1 polls for that file, keys the code in and joins. Both ready up, wait
 * for the start and for two bears, and report through their exit codes, which the parent collects
 * under one shared deadline.
 */
#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "drive/Driver.h"
#include "engine/net/Net.h"
#include "engine/platform/Files.h"
#include "engine/platform/Storage.h"
#include "game/online/lobby/LobbyManager.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/online/session/QELSessionManager.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/player/PlayerBearController.h"
#include "play/Programs.h"

namespace Qel {
namespace {

constexpr double PATIENCE = 120;  // seconds of real time for the whole party

/// A UDP port of the loopback that nothing holds at the moment.
int FreePort() {
  const int probe = socket(AF_INET, SOCK_DGRAM, 0);
  // Port 0 lets the system choose a free port, which getsockname then reads back.
  sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return ntohs(address.sin_port);
}

/// Frames at about the pace of a screen, so that the relay's clock and the game's agree.
void PlayUntil(Driver& driver, const std::string& what, const std::function<bool()>& condition) {
  // Each wait has 60 real seconds of its own, while PATIENCE bounds the whole party from outside.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline)
      throw std::runtime_error("waited too long for " + what);
    driver.Frames();
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  }
}

/// One player's whole game, in a process of its own: 0 when the party set off together.
int PlayAMember(int index, const std::string& relay, const std::string& codeFile) {
  try {
    Driver driver({.relayAddress = relay});
    driver.StartIn("hub");
    Preferences::SetText(QELMultiplayerManager::GUEST_NAME_PLAYER_PREF_KEY,
                         index == 0 ? "Bramble" : "Clover");
    driver.Place({8.5f, 0.5f, 98.2f});
    driver.Walk(5.2f, 100.8f);
    driver.Press("Attack");
    driver.WaitUntil("the lobby", LobbyManager::IsInLobby);
    driver.Wait(0.5f);

    if (index == 0) {
      driver.Click("Main/Create");
      PlayUntil(driver, "the party's room", QELSessionManager::IsOnline);
      // The temporary stream closes at the end of this statement, and the rename then shows the
      // file whole, so the other player never reads half a code.
      std::ofstream(codeFile + ".part") << LobbyManager::instance->GetCurrentPartyInviteCode();
      std::rename((codeFile + ".part").c_str(), codeFile.c_str());
    } else {
      std::string code;
      // The read fails, and the wait goes on, until the file exists and holds a word.
      PlayUntil(driver, "the code",
                [&] { return static_cast<bool>(std::ifstream(codeFile) >> code); });
      driver.Click("Main/Join");
      // A code of 407 would click the keys 4, 0 and 7 in turn.
      for (const char digit : code) driver.Click(fmt::format("Join/Keypad/Keys/{}", digit));
      driver.Click("Join/Keypad/Keys/Validate");
      PlayUntil(driver, "the party's room", QELSessionManager::IsOnline);
    }
    PlayUntil(driver, "the other",
              [] { return QELSessionManager::GetActivePlayersInRoom().size() == 2; });
    driver.Click("Party/Ready");
    PlayUntil(driver, "the start", [] {
      return !LobbyManager::IsInLobby() && QelBehaviour::localPlayer &&
             QelBehaviour::localPlayer->IsActive();
    });
    PlayUntil(driver, "the other's bear",
              [] { return FindAll<NetworkPlayerController>().size() == 2; });
    // 2 marks a session lost after the start, 1 an exception on the way.
    return QELSessionManager::IsOnline() ? 0 : 2;
  } catch (const std::exception& failure) {
    fmt::print(stderr, "player {}: {}\n", index, failure.what());
    return 1;
  }
}

TEST(RealRelay, LongTwoGamesFormAPartyThroughARelayOnTheLoopback) {
  const Files::TemporaryFolder scratch;
  const std::string relay = fmt::format("127.0.0.1:{}", FreePort());
  const std::string relayLog = scratch.Path() + "/relay.log";
  ChildProcess relayProcess({ProgramPath("quelmoor-relay"), "--address", "127.0.0.1", "--port",
                             relay.substr(relay.find(':') + 1)},
                            relayLog);
  ASSERT_TRUE(WaitForText(relayLog, "Serving", 10)) << Files::ReadAll(relayLog).value_or("");

  std::vector<pid_t> players;
  // A forked child inherits a copy of unflushed output, which could otherwise be printed twice.
  std::fflush(nullptr);
  for (int index = 0; index < 2; ++index) {
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    // _exit skips the destructors of this scope; run in a child, they would kill the relay that
    // both players need.
    if (pid == 0) _exit(PlayAMember(index, relay, scratch.Path() + "/code"));
    players.push_back(pid);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(PATIENCE);
  for (const pid_t pid : players) {
    int status = -1;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        // A killed player does not count as exited, so the expectation below fails for it. The
        // second player gets only the time that the first has left over.
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << Files::ReadAll(relayLog).value_or("");
  }
}

}  // namespace
}  // namespace Qel
