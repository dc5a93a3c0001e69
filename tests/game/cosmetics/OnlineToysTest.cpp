/*
 * Plays games of two or three in which emotes put out eggs, flags, goals and balls or start hide
 * and seek, and checks that the players' games agree on owners, counts and colours. A test body
 * runs in each player's game and picks its part by index, so most checks are made by all of them.
 * Meet and Settle stand between one player's step and what the others do or check next; moving a
 * step across them changes what the others can have seen.
 */
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/flow/GameManager.h"
#include "game/cosmetics/emotes/EmoteBubble.h"
#include "game/cosmetics/emotes/PropHuntObject.h"
#include "game/cosmetics/toys/Toys.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

using ToyType = ToysManager::ToyType;

ToysManager& Toys() { return *QelBehaviour::game->toysManager; }
// Owners and captures are compared by address with this controller, the one the same player has in
// the game that is checking.
NetworkPlayerController& PlayerOf(int index) {
  return *OnlineGame::BearOf(index).networkPlayerController;
}
// An entry whose toy is gone counts as false, so this can be less than the size of the list.
int LiveCount(const ToysManager::ToyList& list) {
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](auto& toy) { return toy; }));
}

/// Puts that player's bear somewhere, facing +z, and plays an emote there.
void EmoteAt(OnlineGame& me, Vec3 place, EmoteName emote, uint8_t seed = 0) {
  me.driver.Place(place);
  OnlineGame::BearOf(me.Index()).SetRotation(0.0f);
  // The new place and turn get two frames to take hold, since the emote is played from where the
  // bear stands. The longer wait afterwards gives the toy time to appear.
  me.driver.Frames(2);
  OnlineGame::BearOf(me.Index()).PlayEmote(emote, seed);
  me.driver.Wait(1.3f);
}

TEST(OnlineToys, EggsHiddenByOnePlayerAreFoundByTwoOthersAndTheRestCounted) {
  PlayOnline(3, "test_level", [](OnlineGame& me) {
    me.Meet();
    if (me.IsHost()) {
      // The eggs lie four units apart, so a player walking into one does not touch the next. The
      // host then moves off, because an egg cannot be collected while its owner is near.
      for (const float x : {4.0f, 8.0f, 12.0f}) EmoteAt(me, {x, 0, 4}, EmoteName::Egg);
      me.driver.Place({16, 0, -4});
    }
    me.Settle();
    ASSERT_EQ(LiveCount(Toys().eggs), 3);
    EXPECT_EQ(Toys().CountEggsForPlayer(0), 3);
    for (const Ref<ToyObject>& egg : Toys().eggs) {
      EXPECT_EQ(egg->owner.Get(), &PlayerOf(0));
      // Each client sees for itself that the owner has stepped away.
      if (me.IsHost()) {
        EXPECT_TRUE(static_cast<EggToy&>(*egg).IsCollectable());
      }
    }
    // The two others walk into the first two eggs.
    const Vec3 first = Toys().eggs[0]->GetObject().Position();
    const Vec3 second = Toys().eggs[1]->GetObject().Position();
    me.Meet();
    if (me.Index() > 0) me.driver.Place(WithY(me.Index() == 1 ? first : second, 0));
    me.WaitUntil("two eggs found", [] { return LiveCount(Toys().eggs) == 1; });
    // Three less the two found.
    EXPECT_EQ(Toys().CountEggsForPlayer(0), 1);

    me.Meet();
    // Only the host asks, yet the bubble has to show the host's count in the host's colour in all
    // three games.
    if (me.IsHost()) me.BearOf(0).PlayEmote(EmoteName::EggCount, 0);
    me.WaitUntil("the host's egg count", [] { return FindFirst<EmoteBubbleEggCount>(); });
    const EmoteBubbleEggCount& count = *FindFirst<EmoteBubbleEggCount>();
    EXPECT_EQ(count.owner.Get(), &PlayerOf(0));
    EXPECT_EQ(count.countLabel->GetText(), "1");
    EXPECT_EQ(count.countLabel->GetColor(), QELMultiplayerManager::GetPlayerColor(0));
  });
}

TEST(OnlineToys, AnOwnEggIsNeverCollectedAndAnotherOnlyAfterTheOwnerStepsAway) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    me.Meet();
    if (me.IsHost()) {
      // Unlike in EmoteAt's other uses, the host stays where it is after the egg is laid, which
      // keeps the egg from being collectable.
      me.driver.Place({6, 0, 4});
      me.BearOf(0).SetRotation(0.0f);
      me.driver.Frames(2);
      me.BearOf(0).PlayEmote(EmoteName::Egg, 0);
    }
    me.Settle();
    me.Wait(1);
    ASSERT_EQ(LiveCount(Toys().eggs), 1);
    EggToy& egg = static_cast<EggToy&>(*Toys().eggs.front());
    EXPECT_FALSE(egg.IsCollectable());
    // Only the master may say who found it.
    me.Meet();
    // Sent to all, the master included, and the egg must survive it in both games.
    if (me.Index() == 1) egg.View().Rpc(RpcTarget::All, &EggToy::RpcCollectEgg, &PlayerOf(1));
    me.Settle();
    me.Wait(1);
    EXPECT_EQ(LiveCount(Toys().eggs), 1);
    // The guest touches it while its owner still stands at it.
    me.Meet();
    // Beside the egg rather than on top of it, near enough to touch.
    if (me.Index() == 1) me.driver.Place(WithY(egg.GetObject().Position(), 0) + Vec3(0.6f, 0, 0));
    me.Wait(1.5f);
    EXPECT_EQ(LiveCount(Toys().eggs), 1);
    me.Meet();
    // The guest leaves before the host does. In the other order it would still be at the egg when
    // it became collectable, and would take it.
    if (me.Index() == 1) me.driver.Place({-6, 0, -6});
    me.Wait(0.5f);
    me.Meet();
    if (me.IsHost()) me.driver.Place({-10, 0, 4});
    me.Wait(1.5f);
    EXPECT_TRUE(egg.IsCollectable());
    EXPECT_EQ(LiveCount(Toys().eggs), 1);
  });
}

TEST(OnlineToys, AFlagChangesHandsOnlyAfterItsHolderLeavesItAndOnlyTheMasterSaysSo) {
  PlayOnline(3, "test_level", [](OnlineGame& me) {
    me.Meet();
    if (me.IsHost()) {
      EmoteAt(me, {6, 0, 4}, EmoteName::Flag);
      me.driver.Place({-8, 0, -6});
    }
    me.Settle();
    ASSERT_EQ(LiveCount(Toys().colorFlags), 1);
    FlagToy& flag = static_cast<FlagToy&>(*Toys().colorFlags.front());
    EXPECT_EQ(flag.GetCapturePlayer(), &PlayerOf(0));
    // The point on the ground under the flag, kept so that players can step to either side of it
    // later.
    const Vec3 pole = WithY(flag.GetObject().Position(), 0);

    // A guest's own word is not enough.
    me.Meet();
    if (me.Index() == 1) flag.View().Rpc(RpcTarget::All, &FlagToy::RpcCaptureFlag, &PlayerOf(1));
    me.Settle();
    EXPECT_EQ(flag.GetCapturePlayer(), &PlayerOf(0));

    me.Meet();
    if (me.Index() == 1) me.driver.Place(pole + Vec3(0.5f, 0, 0));
    me.WaitUntil("the first guest's capture",
                 [&] { return flag.GetCapturePlayer() == &PlayerOf(1); });
    // The tint changes with the capture, in the watching games as well.
    EXPECT_EQ(flag.meshRenderer->Tint(), QELMultiplayerManager::GetPlayerColor(1));

    // The second guest comes while the first still holds it, and has to come again.
    me.Meet();
    if (me.Index() == 2) me.driver.Place(pole + Vec3(-0.5f, 0, 0));
    // A second at the pole changes nothing while the first guest still holds it.
    me.Wait(1);
    EXPECT_EQ(flag.GetCapturePlayer(), &PlayerOf(1));
    me.Meet();
    // Holder and newcomer both step away. The second guest then returns to the very spot that
    // failed before.
    if (me.Index() == 1) me.driver.Place({10, 0, -6});
    if (me.Index() == 2) me.driver.Place({-4, 0, -6});
    me.Wait(1);
    me.Meet();
    if (me.Index() == 2) me.driver.Place(pole + Vec3(-0.5f, 0, 0));
    me.WaitUntil("the second guest's capture",
                 [&] { return flag.GetCapturePlayer() == &PlayerOf(2); });
  });
}

TEST(OnlineToys, AFootballKickedIntoAGoalScoresForEveryoneAndTheGoalGoes) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    me.Meet();
    if (me.IsHost()) EmoteAt(me, {6, 0, 0}, EmoteName::Goal);
    me.Settle();
    // The guest stands two units further along the line the host faced, and faces the same way.
    // The kick depends on these places, so they have to change together.
    if (me.Index() == 1) EmoteAt(me, {6, 0, 2}, EmoteName::Soccer);
    me.Settle();
    ASSERT_TRUE(Toys().GetToyInList(ToyType::SoccerGoal, 0));
    ASSERT_TRUE(Toys().GetToyInList(ToyType::SoccerBall, 1));
    // A Ref and not a plain reference, because the goal is destroyed during the test and the waits
    // below ask whether it still exists.
    const Ref<GoalToy> goal = static_cast<GoalToy*>(Toys().GetToyInList(ToyType::SoccerGoal, 0));
    EXPECT_TRUE(goal->CanGoal());

    me.Meet();
    if (me.Index() == 1) me.driver.Press("Attack");
    // The goal may be gone between two looks, so it is tested before it is asked anything.
    me.WaitUntil(
        "the goal", [&] { return !goal || !goal->CanGoal(); }, 5);
    me.WaitUntil(
        "the goal to go", [&] { return !goal; }, 5);
    EXPECT_FALSE(Toys().GetToyInList(ToyType::SoccerGoal, 0));
    // Scoring takes the goal away but leaves the guest's ball.
    EXPECT_TRUE(Toys().GetToyInList(ToyType::SoccerBall, 1));
  });
}

TEST(OnlineToys, TheSeekersGaugeFollowsTheNearestHiderAndADisguiseIsTheSameForAll) {
  PlayOnline(3, "test_level", [](OnlineGame& me) {
    me.Meet();
    // All three stand on one line, at x 0, 20 and 4, so the hiders are 20 and 4 units from the
    // seeker. Seed 3 picks the disguise at index 3.
    if (me.Index() == 0) EmoteAt(me, {0, 0, -6}, EmoteName::HideCounting);
    if (me.Index() == 1) EmoteAt(me, {20, 0, -6}, EmoteName::Hide);
    if (me.Index() == 2) EmoteAt(me, {4, 0, -6}, EmoteName::PropHunt, 3);
    me.Settle();
    // The darkness is the seeker's alone.
    EXPECT_EQ(FindObject("Count darkness") != nullptr, me.IsHost());
    EXPECT_TRUE(me.BearOf(1).IsInState(PlayerStateType::Hiding));
    ASSERT_TRUE(me.BearOf(2).IsInState(PlayerStateType::PropHunt));
    EXPECT_EQ(me.BearOf(2).currentPropHuntObject->GetObject().Name(),
              Toys().commonPropObjects[3]->GetObject().Name());

    // Both of the others hide, so the nearer one counts.
    const auto reading = [&] {
      // Every game must call this the same number of times, since it meets the others before the
      // host plays.
      me.Meet();
      if (me.IsHost()) me.BearOf(0).PlayEmote(EmoteName::Thermometer, 0);
      me.WaitUntil("the thermometer", [] { return FindFirst<EmoteBubbleThermometer>(); });
      me.Wait(1.2f);
      const EmoteBubbleThermometer& bubble = *FindFirst<EmoteBubbleThermometer>();
      // Copied out while the bubble is there. The three seconds after it let the bubble go, so
      // that the next reading does not find the old one.
      const std::pair result{bubble.NearestPlayerDistance(), bubble.gaugeImage->FillAmount()};
      me.Wait(3);
      return result;
    };
    const auto [both, bothFill] = reading();
    EXPECT_NEAR(both, 4, 0.5f);

    me.Meet();
    // Attack ends the disguise, which leaves only the hider at 20.
    if (me.Index() == 2) me.driver.Press("Attack");
    me.Settle();
    EXPECT_FALSE(me.BearOf(2).IsHiding());
    // Now only the hider far off counts, and the seeker goes up to it.
    const auto [lone, loneFill] = reading();
    EXPECT_NEAR(lone, 20, 0.5f);
    EXPECT_LT(loneFill, bothFill);
    me.Meet();
    // 20 - 16 leaves 4 units to the hider, as near as the disguised bear was at first.
    if (me.IsHost()) me.driver.Place({16, 0, -6});
    me.Settle();
    const auto [near, nearFill] = reading();
    EXPECT_NEAR(near, 4, 0.5f);
    EXPECT_NEAR(nearFill, 0.9f, 0.02f);
  });
}

TEST(OnlineToys, AJoinerSeesTheToysAndALeaversToysGo) {
  PlayOnline(3, "test_level", [](OnlineGame& me) {
    me.Meet();
    if (me.Index() == 0) EmoteAt(me, {6, 0, 4}, EmoteName::Flag);
    if (me.Index() == 1) EmoteAt(me, {-6, 0, 4}, EmoteName::Soccer);
    me.Settle();
    ASSERT_EQ(FindAll<FlagToy>().size(), 1u);
    ASSERT_EQ(FindAll<SoccerBallToy>().size(), 1u);
    EXPECT_EQ(Toys().GetToyInList(ToyType::SoccerBall, 1)->owner.Get(), &PlayerOf(1));

    me.Meet();
    // Gives up its seat instead of keeping it, so its ball must go from the others' games and its
    // place in the list be empty.
    if (me.Index() == 1) Net::LeaveRoom(Seat::GiveUp);
    if (me.Index() != 1) {
      me.WaitUntil("the leaver's ball to go", [] { return FindAll<SoccerBallToy>().empty(); });
      EXPECT_FALSE(Toys().GetToyInList(ToyType::SoccerBall, 1));
    }
    me.Settle();
    if (me.Index() == 1) Net::JoinRoom("party");
    // Time for the player to come back in. Afterwards its game must hold the flag with the right
    // owner and colour, though it was put out before the player joined, and the ball must not
    // return with it.
    me.Wait(4);
    me.Settle();
    ASSERT_EQ(FindAll<FlagToy>().size(), 1u);
    EXPECT_TRUE(FindAll<SoccerBallToy>().empty());
    const FlagToy& flag = *FindFirst<FlagToy>();
    EXPECT_EQ(flag.owner.Get(), &PlayerOf(0));
    EXPECT_EQ(flag.meshRenderer->Tint(), QELMultiplayerManager::GetPlayerColor(0));
    // The flag is in the list once in each game, the joiner's too.
    ASSERT_EQ(LiveCount(Toys().colorFlags), 1);
  });
}

}  // namespace
}  // namespace Qel
