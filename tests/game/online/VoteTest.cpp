/*
 * Plays votes among two or three online players, from the request to the result and what follows
 * it. Every player runs the same lambda, and its index or host role decides whether it asks,
 * answers or just watches. AwaitVote has to come before AwaitResult, which waits only until no
 * vote is running and would return at once if none had begun.
 */
#include "engine/platform/Window.h"
#include "engine/ui/Text.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/settings/SettingsManager.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/online/vote/VoteManager.h"
#include "game/online/vote/VoteTrigger.h"
#include "game/online/vote/VoteUI.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

using VoteType = VoteManager::VoteType;

void AwaitVote(OnlineGame& me) { me.WaitUntil("the vote", VoteManager::IsVoting); }

/// Says how long it took.
float AwaitResult(OnlineGame& me) {
  // Counts from this call and not from the start of the vote, so time a player spent before it,
  // such as the host's 2.5 seconds in the window test, is left out.
  const float start = Time::Real();
  me.WaitUntil("the result", [] { return !VoteManager::IsVoting(); });
  return Time::Real() - start;
}

TEST(Votes, AreAnsweredInTheWindow) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    // Declining comes first because accepting reloads the level; the second pass then starts by
    // checking that the declined vote loaded nothing.
    for (const char* answer : {"Decline", "Accept"}) {
      me.Settle();
      EXPECT_FALSE(LevelLoader::isLoading);
      if (me.Index() == 1) QelBehaviour::game->RestartLevel();
      AwaitVote(me);
      if (me.IsHost()) {
        me.Wait(2);
        me.driver.Press("Vote");
        me.Wait(0.5f);
        me.driver.Click(answer);
      }
      EXPECT_LT(AwaitResult(me), 5);
      EXPECT_FALSE(QelBehaviour::game->HasRemovedPlayerUiRules());
    }
    me.WaitForLoadOf("test_level");
  });
}

// The banner names what the player has in hand: a click and a key, a gamepad's button, or a tap.
TEST(Votes, AskInTheWordsOfTheDeviceInHand) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    if (me.IsHost()) QelBehaviour::game->RestartLevel();
    AwaitVote(me);
    if (me.Index() == 1) {
      VoteUI& window = *FindAll<VoteUI>().at(0);
      const auto banner = [&] {
        // Rewrites the subtitle before reading it, so each check sees the words for the device in
        // hand at that moment.
        window.UpdateVoteSubtitle();
        return FindObject("Subtitle")->Require<Text>().GetText();
      };
      EXPECT_EQ(banner(), "Click here or press <color=#00FFC8>[V]</color> to vote");
      SettingsManager::ToggleHideInputs(false);
      EXPECT_EQ(banner(), "Tap here to vote");
      Window::Get().Post(PadConnectionEvent{5, true, "Honey Pad"});
      me.Wait(0.1f);
      EXPECT_EQ(banner(), "Press <sprite=6> to vote");
    }
    AwaitResult(me);
  });
}

TEST(Votes, CountSilenceInFavourAndGiveTheHudBack) {
  PlayOnline(3, "test_level", [](OnlineGame& me) {
    if (me.IsHost()) QelBehaviour::game->RestartLevel();
    AwaitVote(me);
    // One player declines and another opens the window without answering, so the vote lasts its
    // full time and still passes.
    if (me.Index() == 1) VoteManager::DeclineVote();
    if (me.Index() == 2) {
      me.driver.Press("Vote");
      EXPECT_TRUE(QelBehaviour::game->HasRemovedPlayerUiRules());
    }
    EXPECT_NEAR(AwaitResult(me), VoteManager::VOTE_DURATION, 0.5f);
    EXPECT_FALSE(QelBehaviour::game->HasRemovedPlayerUiRules());
    me.WaitForLoadOf("test_level");
  });
}

TEST(Votes, SurviveNonsenseAndEndWithTheRoom) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    // Neither an odd number nor a value of the wrong type may start a vote.
    Net::CurrentRoom()->SetProperties({{"VoteType", uint8_t{99}}});
    Net::CurrentRoom()->SetProperties({{"VoteType", "restart"}});
    me.Settle();
    EXPECT_FALSE(VoteManager::IsVoting());

    me.Meet();
    if (me.IsHost()) VoteManager::RequestNewVote(VoteType::EnterMoleLevel, 200);
    AwaitVote(me);
    // Both players ask again while a vote is running, and the first request must stand.
    VoteManager::RequestNewVote(VoteType::RestartLevel, 0);
    me.Settle();
    EXPECT_EQ(VoteManager::GetCurrentVoteType(), VoteType::EnterMoleLevel);

    me.Meet();
    QELMultiplayerManager::instance->DisconnectFromParty();
    me.Wait(0.1f);
    EXPECT_FALSE(VoteManager::IsVoting());
  });
}

TEST(Votes, AreCastByWalkingUpToABossDoor) {
  PlayOnline(3, "test_level", [](OnlineGame& me) {
    me.Load("- {use: online/boss_door, at: [0, 0, 20]}");
    // Two players stand one unit to either side of the door and count as two accepts without
    // pressing anything, while the host stays away.
    if (me.Index() > 0) me.driver.Place({me.Index() == 1 ? -1 : 1, 0, 20});
    AwaitVote(me);
    me.Wait(1);
    EXPECT_EQ(VoteManager::GetVoteCount(VoteManager::VoteAnswer::Accept), 2);
    me.Meet();
    // The host comes only after the count of two has been checked; its arrival completes the vote,
    // which ends within a second instead of running out its time.
    if (me.IsHost()) me.driver.Place({0, 0, 19});
    EXPECT_LT(AwaitResult(me), 1);

    if (!me.IsHost()) return;
    FindObject("Arena")->Require<BossVoteTeleporter>().TeleportLocalPlayer();
    me.Wait(3);
    EXPECT_LT(Distance(Driver::Bear().GetPosition(), FindObject("Arrival")->Position()), 0.1f);
  });
}

}  // namespace
}  // namespace Qel
