/*
 * Forks a process for each player and runs them in lock step against a relay in the test's own
 * process. In a player, PartyNetwork and PartyLink queue what the script does as orders; Poll
 * sends the batch through PartyLine and blocks until the frame is granted. In the parent,
 * PlayerProcess carries out the orders on links from VirtualRelay, and KeepInStep advances the
 * relay to the earliest frame asked for and returns the news. Fields have no names on the socket,
 * so both ends must write and read them in the same order.
 */
#include "support/Party.h"

#include <csignal>
#include <cstring>
#include <list>

#include <gtest/gtest-spi.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/app/App.h"
#include "engine/base/Random.h"
#include "engine/net/NetClient.h"
#include "engine/world/Time.h"
#include "support/LogWatch.h"
#include "support/VirtualRelay.h"

namespace Qel {
namespace {

// Times travel as whole ticks, so that players at the same frame compare equal: 1/60 s becomes
// 1667. A U32 of them lasts for almost 12 hours.
constexpr double TICKS_PER_SECOND = 100'000;
// The count of a player who has ended, so that it never holds down the minimum that the others
// wait for.
constexpr uint32_t ALL_MEETINGS = UINT32_MAX;
constexpr float MEETING_TIMEOUT = 600;  // seconds
constexpr uint64_t FIRST_SEED = 1;

/// What a player tells the test's own process. A list of these ends with Frame or Done.
enum class Order : uint8_t { Open, Send, Close, Drop, Silence, Failure, Frame, Done };

// A stream socket keeps no packet boundaries, so the length goes first. With MSG_NOSIGNAL, a peer
// that has gone does not kill the sender with SIGPIPE.
void WritePacket(int socket, ByteView packet) {
  const Bytes framed = ByteWriter().U32(packet.size()).Raw(packet).Take();
  send(socket, framed.data(), framed.size(), MSG_NOSIGNAL);
}

/// Empty when the other side has gone.
std::optional<Bytes> ReadPacket(int socket) {
  const auto fill = [&](Bytes& bytes) {
    return bytes.empty() ||
           recv(socket, bytes.data(), bytes.size(), MSG_WAITALL) == std::ssize(bytes);
  };
  Bytes bytes(sizeof(uint32_t));
  if (!fill(bytes)) return std::nullopt;
  bytes.resize(ByteReader(bytes).U32());
  return fill(bytes) ? std::optional(bytes) : std::nullopt;
}

}  // namespace

/// A player's end of the socket to the test's own process.
class PartyLine {
 public:
  PartyLine(int socket, double delay) : delay(delay), _socket(socket) {}

  // Only queues: nothing leaves before the next AwaitFrame or Finish. The caller appends the
  // arguments that Obey reads for this order.
  ByteWriter& Tell(Order order) { return _orders.U8(static_cast<uint8_t>(order)); }

  /// Blocks until it is this frame's turn, and takes what has arrived by then.
  void AwaitFrame(double now) {
    TellFailures();
    Tell(Order::Frame).U32(std::llround(now * TICKS_PER_SECOND)).U32(meetings);
    WritePacket(_socket, std::exchange(_orders, {}).View());

    const std::optional<Bytes> answer = ReadPacket(_socket);
    // _exit skips the exit handlers that this process has inherited through fork.
    if (!answer) _exit(EXIT_FAILURE);
    ByteReader in(*answer);
    meetingsOfAll = in.U32();
    while (!in.AtEnd()) {
      Link::News& arrived = news[in.U32()];
      for (uint32_t left = in.U32(); left > 0; --left) {
        const ByteView message = in.Blob();
        arrived.messages.emplace_back(message.begin(), message.end());
      }
      // Never reset here, so a loss that the link has not taken yet outlasts later frames without
      // one.
      if (in.Bool()) arrived.loss = DisconnectCause::ServerTimeout;
    }
  }

  bool HasFatalFailure() {
    TellFailures();
    return _hasFatalFailure;
  }

  void Finish() {
    TellFailures();
    Tell(Order::Done).Bool(isCutShort);
    WritePacket(_socket, _orders.View());
  }

  const double delay;
  std::map<uint32_t, Link::News> news;  // by link
  uint32_t meetings = 0;
  uint32_t meetingsOfAll = 0;
  // Turns false only when a session gets to its end, so an exception or a fatal failure stops the
  // whole party.
  bool isCutShort = true;

 private:
  void TellFailures() {
    for (; _resultsTold < _results.size(); ++_resultsTold) {
      const testing::TestPartResult& part = _results.GetTestPartResult(_resultsTold);
      if (!part.failed()) continue;
      Tell(Order::Failure)
          .Text(part.file_name() ? part.file_name() : "")
          .I32(part.line_number())
          .Text(part.message());
      _hasFatalFailure |= part.fatally_failed();
    }
  }

  const int _socket;
  ByteWriter _orders;
  testing::TestPartResultArray _results;
  // Collects this thread's test results for TellFailures. Declared after _results, so that it is
  // gone before the array it writes to.
  const testing::ScopedFakeTestPartResultReporter _interceptor{&_results};
  int _resultsTold = 0;
  bool _hasFatalFailure = false;
};

namespace {

class PartyLink final : public Link {
 public:
  PartyLink(PartyLine& line, uint32_t id) : _line(line), _id(id) { line.Tell(Order::Open).U32(id); }
  ~PartyLink() override { _line.Tell(Order::Close).U32(_id); }

  void Send(Bytes message) override { _line.Tell(Order::Send).U32(_id).Blob(message); }
  News TakeNews() override { return std::exchange(_line.news[_id], {}); }

 private:
  PartyLine& _line;
  const uint32_t _id;
};

class PartyNetwork final : public Network {
 public:
  explicit PartyNetwork(PartyLine& line) : _line(line) {}

  std::unique_ptr<Link> Open(const std::string& /*address*/) override {
    return std::make_unique<PartyLink>(_line, ++_lastLink);
  }
  void Poll(double now) override { _line.AwaitFrame(now); }

 private:
  PartyLine& _line;
  uint32_t _lastLink = 0;
};

/// A player as the test's own process sees it.
class PlayerProcess {
 public:
  PlayerProcess(int index, pid_t pid, int socket, VirtualRelay& relay)
      : _index(index), _pid(pid), _socket(socket), _relay(relay) {}

  ~PlayerProcess() {
    // Reap sets _pid to 0 once it has waited for the process; kill with 0 would signal the whole
    // process group.
    if (_pid != 0) {
      kill(_pid, SIGKILL);
      waitpid(_pid, nullptr, 0);
    }
    close(_socket);
  }

  /// Waits until it asks for its next frame or ends. False when the others cannot go on without it.
  bool Hear() {
    // It is still waiting for a later tick or has ended, so reading from it would block or fail.
    if (!_isRunning) return true;
    _isRunning = false;
    const std::optional<Bytes> orders = ReadPacket(_socket);
    if (!orders) {
      ADD_FAILURE() << "Player " << _index << " died: " << Reap();
      return false;
    }
    for (ByteReader in(*orders); !in.AtEnd();) Obey(in.Enum(Order::Done), in);
    return !_wasCutShort;
  }

  void GrantFrame(uint32_t meetingsOfAll) {
    ByteWriter out;
    out.U32(meetingsOfAll);
    for (const auto& [id, link] : _links) {
      const Link::News news = link->TakeNews();
      out.U32(id).U32(news.messages.size());
      for (const Bytes& message : news.messages) out.Blob(message);
      out.Bool(news.loss.has_value());
    }
    WritePacket(_socket, out.View());
    _isRunning = true;
  }

  /// The time of the frame that it asks for; none once it has ended.
  std::optional<uint32_t> wantedTick;
  uint32_t meetings = 0;

 private:
  void Obey(Order order, ByteReader& in) {
    switch (order) {
      // The player's index serves as the machine, so Drop and Silence affect all links of this
      // player.
      case Order::Open: _links[in.U32()] = _relay.Open(_index); break;
      case Order::Send: {
        Link& link = *_links.at(in.U32());
        const ByteView message = in.Blob();
        link.Send({message.begin(), message.end()});
        break;
      }
      case Order::Close: _links.erase(in.U32()); break;
      case Order::Drop: _relay.Cut(_index); break;
      case Order::Silence: _relay.SetSilent(_index, in.Bool()); break;
      case Order::Failure: {
        const std::string file = in.Text();
        const int line = in.I32();
        ADD_FAILURE_AT(file.c_str(), line) << "Player " << _index << ": " << in.Text();
        break;
      }
      case Order::Frame:
        wantedTick = in.U32();
        meetings = in.U32();
        break;
      // An ended player no longer counts for the next tick or the meetings, so the others can go
      // on. It exits right after this order, which keeps the wait in Reap short.
      case Order::Done:
        _wasCutShort = in.Bool();
        wantedTick.reset();
        meetings = ALL_MEETINGS;
        Reap();
        break;
    }
  }

  /// Says how it ended.
  std::string Reap() {
    int status = 0;
    waitpid(std::exchange(_pid, 0), &status, 0);
    return WIFSIGNALED(status) ? strsignal(WTERMSIG(status))
                               : fmt::format("exit code {}", WEXITSTATUS(status));
  }

  const int _index;
  pid_t _pid;
  const int _socket;
  VirtualRelay& _relay;
  std::map<uint32_t, std::unique_ptr<Link>> _links;
  bool _isRunning = true;
  bool _wasCutShort = false;
};

/// Whoever is furthest behind gets the next frame; those who are level run side by side.
void KeepInStep(std::list<PlayerProcess>& players, VirtualRelay& relay) {
  // Stops at the first player that died or was cut short; the destructors in the list then kill
  // the rest. With players asking for ticks 1667, 1667 and 3333, the first two get a frame and the
  // third stays blocked.
  while (std::ranges::all_of(players, &PlayerProcess::Hear)) {
    std::optional<uint32_t> tick;
    uint32_t meetings = ALL_MEETINGS;
    for (const PlayerProcess& player : players) {
      if (player.wantedTick) tick = std::min(tick.value_or(UINT32_MAX), *player.wantedTick);
      meetings = std::min(meetings, player.meetings);
    }
    if (!tick) return;
    // Must come before the grants, which take the news from the links: whatever is due by this
    // tick has to be there.
    relay.Advance(*tick / TICKS_PER_SECOND);
    for (PlayerProcess& player : players) {
      if (player.wantedTick == tick) player.GrantFrame(meetings);
    }
  }
}

}  // namespace

void Party::Run(int players, const std::function<void(const Session&)>& process) const {
  const auto bePlayer = [&](int index, int socket) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    PartyLine line(socket, _options.delay);
    try {
      process([&](const std::function<void(PartyPlayer&)>& script) {
        // Done inside the session, because a Stage may have made its App only just before.
        NetClient::Get().UseNetwork(std::make_unique<PartyNetwork>(line));
        // Each player plays on a device of their own, whose chance is not the others'.
        SeedChance(FIRST_SEED + index);
        PartyPlayer me(index, players, line);
        script(me);
        if (line.HasFatalFailure()) return;
        // Meet raises this to ALL_MEETINGS, which the minimum reaches only when each of the others
        // has got here too or has ended.
        line.meetings = ALL_MEETINGS - 1;
        me.Meet();
        line.isCutShort = false;
      });
    } catch (const std::exception& failure) {
      ADD_FAILURE() << failure.what();
    }
    // Before Finish, so that an expected error that never came is still told to the parent.
    EndWatchingLog();
    line.Finish();
    std::fflush(nullptr);
    _exit(EXIT_SUCCESS);
  };

  VirtualRelay relay(_options.delay, {.userLimit = _options.userLimit});
  std::list<PlayerProcess> processes;
  // Otherwise each child would inherit the buffered output and print it again.
  std::fflush(nullptr);
  for (int index = 0; index < players; ++index) {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    // Never returns: bePlayer ends in _exit, so a child does not go on with this loop.
    if (pid == 0) bePlayer(index, ends[1]);
    // While the parent held this end, the death of the child would not end the read in Hear.
    // Closing it before the next fork keeps it from later players as well.
    close(ends[1]);
    processes.emplace_back(index, pid, ends[0], relay);
  }
  KeepInStep(processes, relay);
}

void PartyPlayer::Wait(float seconds) {
  for (long left = std::lround(seconds / FRAME); left > 0; --left) App::Get().RunFrame(FRAME);
}

void PartyPlayer::WaitUntil(const std::string& what, const std::function<bool()>& condition,
                            float timeout) {
  // The condition is tested before the deadline, so one that holds at once costs no frame, and one
  // fulfilled by the last frame still counts.
  for (const float deadline = Time::Real() + timeout; !condition(); App::Get().RunFrame(FRAME)) {
    if (Time::Real() > deadline) {
      throw std::runtime_error(fmt::format("waited {} s for {}", timeout, what));
    }
  }
}

void PartyPlayer::Meet() {
  // Meetings are matched by count alone: a player at its third Meet waits while another has made
  // only two. Scripts must therefore call Meet equally often on every path.
  const uint32_t meeting = ++_line.meetings;
  WaitUntil(
      "the other players", [&] { return _line.meetingsOfAll >= meeting; }, MEETING_TIMEOUT);
}

void PartyPlayer::Settle() {
  Meet();
  // A message and its answer make four trips between player and relay, each with a frame to spare.
  // With a delay of 0.02 s that is about 0.147 s, or 9 frames.
  Wait(static_cast<float>(4 * (_line.delay + FRAME)));
}

void PartyPlayer::Gather(const std::string& room, const RoomOptions& options) {
  Net::Connect();
  WaitUntil("the master server", Net::IsConnected);
  // Everyone meets after each turn, whoever's it was, so the room exists before the second player
  // joins and the counts stay equal.
  for (int turn = 0; turn < _count; ++turn) {
    if (turn == _index) {
      turn == 0 ? Net::CreateRoom(room, options) : Net::JoinRoom(room);
      WaitUntil("the room", Net::IsInRoom);
    }
    Meet();
  }
  Settle();
}

void PartyPlayer::Drop() { _line.Tell(Order::Drop); }
void PartyPlayer::SetSilent(bool isSilent) { _line.Tell(Order::Silence).Bool(isSilent); }

}  // namespace Qel
