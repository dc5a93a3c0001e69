// Two to four real games in one online room, in one scene, with their bears standing ready. Each
// runs the same script; see Party.h for what that means.
//
//   TEST(Levers, MoveForEveryone) {
//     PlayOnline(2, "test_level", [](OnlineGame& me) {
//       Lever& lever = *FindFirst<Lever>();
//       if (me.Index() == 1) lever.Pull();
//       me.Settle();
//       EXPECT_TRUE(lever.IsPulled());
//     });
//   }
#pragma once

#include <gtest/gtest.h>

#include "drive/Driver.h"
#include "engine/net/Net.h"
#include "game/player/PlayerBearController.h"
#include "support/Party.h"

namespace Qel {

/// One player's game. Player 0 is the host, and a player's slot is their index.
class OnlineGame : public PartyPlayer {
 public:
  OnlineGame(const PartyPlayer& player, Driver& driver) : PartyPlayer(player), driver(driver) {}

  bool IsHost() const { return Index() == 0; }
  /// That player's bear in this game; null while there is none.
  static PlayerBearController* FindBearOf(int index);
  static PlayerBearController& BearOf(int index) { return *Ref(FindBearOf(index)); }
  static RoomMember& MemberOf(int index) { return *Ref(Net::CurrentRoom()->FindMember(index + 1)); }

  /// Adds a list of objects beside the scene. When everyone does, their views are networked.
  void Load(const std::string& yaml);
  /// Until the scene has been replaced by a fresh one of that name, and is shown.
  void WaitForLoadOf(const std::string& scene);

  Driver& driver;
};

/// By default the round trip to the relay takes 150 ms.
void PlayOnline(int players, const std::string& scene,
                const std::function<void(OnlineGame&)>& script,
                PartyOptions options = {.delay = 0.075});

}  // namespace Qel
