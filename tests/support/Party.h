// A test of up to four players. Each runs the same script in a process of its own, frame by frame
// in lock step with the others and with the real relay logic. A failed expectation, a logged error,
// an exception or a crash in any of them fails the test with its message.
//
//   TEST(Levers, MoveForEveryone) {
//     Party().Play<Driver>(2, [](Driver& driver, PartyPlayer& me) {
//       ...
//       me.Meet();
//       if (me.Index() == 1) lever.Pull();
//       me.WaitUntil("the gate", [&] { return gate.IsOpen(); });
//     });
//   }
//
// Nothing that a script changes is seen outside it, so ExpectError belongs inside it too.
#pragma once

#include <functional>
#include <string>

#include "rooms/RoomTerms.h"

namespace Qel {

class PartyLine;

struct PartyOptions {
  /// Seconds from a player to the relay. From player to player takes twice that.
  double delay = 0.02;
  int userLimit = 100;
};

class PartyPlayer {
 public:
  static constexpr double FRAME = 1.0 / 60;

  PartyPlayer(int index, int count, PartyLine& line) : _index(index), _count(count), _line(line) {}

  /// From 0.
  int Index() const { return _index; }

  // Frames that are run in any other way, by a Driver or a fixture, keep in step just as well.

  void Wait(float seconds);
  /// Throws, naming `what`, when it has not come about in time.
  void WaitUntil(const std::string& what, const std::function<bool()>& condition,
                 float timeout = 60);
  /// Runs frames until every player has got as many Meets into the script.
  void Meet();
  /// Meets, and then waits until all that was sent before, and the answers to it, have arrived.
  void Settle();
  /// Connects, and brings everyone into one room in order, so that the actor is the index plus 1.
  void Gather(const std::string& room = "party",
              const RoomOptions& options = {.memberTimeToLive = 30'000});

  /// Cuts this player's connection; both ends notice at once.
  void Drop();
  /// Holds up all traffic of this player, both ways.
  void SetSilent(bool isSilent);

 private:
  const int _index;
  const int _count;
  PartyLine& _line;
};

class Party {
 public:
  explicit Party(PartyOptions options = {}) : _options(options) {}

  /// Every player goes on from a copy of the App that is running, as in a WorldTest. They share its
  /// data folder.
  void Play(int players, const std::function<void(PartyPlayer&)>& script) const {
    Run(players, [&](const Session& session) { session(script); });
  }

  /// Every player makes a Stage of their own, which holds an App: a Driver, for the real game.
  template <class Stage>
  void Play(int players, const std::function<void(Stage&, PartyPlayer&)>& script) const {
    Run(players, [&](const Session& session) {
      Stage stage;
      session([&](PartyPlayer& me) { script(stage, me); });
    });
  }

 private:
  /// Ties the running App to the party, plays a script and waits for the others to finish theirs.
  using Session = std::function<void(const std::function<void(PartyPlayer&)>&)>;

  void Run(int players, const std::function<void(const Session&)>& process) const;

  const PartyOptions _options;
};

}  // namespace Qel
