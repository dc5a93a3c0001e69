/*
 * Checks, in parties of two, what the overlay tells the players and when a barrier tied to a
 * gathering place opens. Both games run the same body; one side causes a change, and the other
 * waits for the words or the wall to follow. Meet stands before such a change, so that neither
 * side is still reading the earlier state when it comes.
 */
#include "engine/ui/Text.h"
#include "game/core/text/LanguageManager.h"
#include "game/online/overlay/MultiplayerUI.h"
#include "game/online/overlay/PlayersProximityController.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

std::string TextOf(const std::string& path) {
  return Ref(FindObject("Party overlay/" + path))->Require<Text>().GetText();
}

TEST(PartyOverlay, ShowsWhoHostsAndWhoComesAndGoes) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    MultiplayerUI::ShowNetworkStats(true);
    me.Wait(1.5f);
    EXPECT_EQ(TextOf("Network stats/Role"),
              LanguageManager::GetText(me.IsHost() ? "net_stats_host" : "net_stats_client"));
    EXPECT_EQ(TextOf("Network stats/Bears"), "Bears: 2");
    // The conversion reads the digits at the front and ignores whatever follows them, such as a
    // unit.
    const int ping = std::stoi(TextOf("Network stats/Ping/Time"));
    EXPECT_NEAR(ping, 150, 20);
    EXPECT_TRUE(TextOf("Network stats/Out").ends_with("B/s"));

    me.Meet();
    // The guest's part ends with the drop. The host goes on alone and sees the count fall to 1
    // and, once the guest is back, rise to 2.
    if (!me.IsHost()) return me.Drop();
    me.WaitUntil("the guest to drop", [] { return TextOf("Network stats/Bears") == "Bears: 1"; });
    EXPECT_EQ(TextOf("Comings and goings/Notice/Words"), "Clover dropped out");
    me.WaitUntil("the guest again", [] { return TextOf("Network stats/Bears") == "Bears: 2"; });
    EXPECT_EQ(TextOf("Comings and goings/Notice/Words"), "Clover joined the party");
  });
}

// The trigger reaches 6 to each side of its centre, so a bear at z = -20 is outside it and one at
// z = 2 is inside. The barrier finds the gathering from the root and its own wall and sign from
// itself.
constexpr const char* GATHERING = R"(
- name: Gathering
  at: [0, 1, 0]
  BoxCollider: {size: [12, 4, 12], isTrigger: true}
  PlayersProximityController: {}
- name: Gate
  at: [0, 0, 30]
  PlayersProximityBarrier: {playersProximityController: /Gathering, barrier: ./Wall, barrierText: ./Sign/Words}
  children:
    - {name: Wall, Solid: {box: [4, 3, 0.5]}}
    - {name: Sign, at: [0, 3.5, 0], scale: 0.01, Canvas: {mode: world}, UIRect: {size: [400, 80]}, children: [{name: Words, use: ui/text}]}
)";

TEST(PartyProximity, KeepsTheWayShutUntilEveryLivingBearIsIn) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    me.Load(GATHERING);
    auto& gathering = Ref(FindObject("Gathering"))->Require<PlayersProximityController>();
    const Object& gate = *Ref(FindObject("Gate"));
    const Object& wall = gate.Child("Wall");
    std::vector<std::pair<int, int>> counts;
    gathering.OnPlayerCountUpdated.Subscribe(
        &gathering, [&](int inside, int total) { counts.emplace_back(inside, total); });
    me.Settle();
    // Both bears start inside, so the way begins open.
    EXPECT_FALSE(wall.IsActiveSelf());

    // Only the host moves its bear. The guest learns of it over the network, and both must then
    // show the wall and the same count on the sign.
    if (me.IsHost()) me.BearOf(0).SetPositionAndRotation({0, 0.5f, -20}, NO_ROTATION);
    me.Wait(2);
    EXPECT_TRUE(wall.IsActiveSelf());
    EXPECT_EQ(gate.Child("Sign/Words").Require<Text>().GetText(), "1 more players to open");
    me.Meet();
    if (me.IsHost()) me.BearOf(0).SetPositionAndRotation({0, 0.5f, 2}, NO_ROTATION);
    me.Wait(2);
    EXPECT_FALSE(wall.IsActiveSelf());
    me.Meet();

    // Dying inside opens a gap in the party, and coming back to life closes it.
    if (!me.IsHost()) return;
    PlayerBearController& bear = me.BearOf(0);
    // Earlier comings and goings are forgotten, so that the list holds just the two changes below:
    // {1, 2} for the death and {2, 2} for the return. The total stays 2, since a dead bear still
    // belongs to the party.
    counts.clear();
    bear.SetHealth(0);
    me.driver.Frames(3);
    EXPECT_TRUE(wall.IsActiveSelf());
    bear.SetHealth(PlayerControllerBase::GetMaxHealth());
    me.driver.Frames(3);
    EXPECT_FALSE(wall.IsActiveSelf());
    EXPECT_EQ(counts, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
  });
}

}  // namespace
}  // namespace Qel
