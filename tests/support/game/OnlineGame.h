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
#include "engine/world/Object.h"
#include "game/online/session/QelNetBehaviour.h"
#include "game/player/PlayerBearController.h"
#include "game/world/collectibles/CageKey.h"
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
  /// Leaves for good, once its last calls have reached the relay: silent as well, or the game
  /// would rejoin at once.
  void Vanish();
  /// Until the member of that number is in the room again, doing `meanwhile` on every frame.
  void WaitForTheReturnOf(int actorNumber, const std::function<void()>& meanwhile = {});
  /// Sends a call to that object's view as this member, past every check of its own game.
  static void Forge(const QelNetBehaviour& target, const std::string& call,
                    NetValues arguments = {});
  /// Until a beaten boss of that kind has gone and left the key of that id.
  template <class Boss>
  void WaitForTheKeyOf(int keyId) {
    WaitUntil("the key", [keyId] {
      for (const CageKey* key : FindAll<CageKey>())
        if (key->keyID == keyId) return !FindFirst<Boss>();
      return false;
    });
  }

  Driver& driver;
};

/// By default the round trip to the relay takes 150 ms.
void PlayOnline(int players, const std::string& scene,
                const std::function<void(OnlineGame&)>& script,
                PartyOptions options = {.delay = 0.075});

}  // namespace Qel
