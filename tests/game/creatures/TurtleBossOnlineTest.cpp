// In a party, every client sees the same turtle fight: when the one who decides drops out in the
// middle of it, when a member who is waited for leaves, when every bear falls and one gets up, and
// for a member who comes back in the middle of it.
#include <fstream>

#include "drive/Pilot.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/creatures/TurtleFight.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/world/collectibles/CageKey.h"
#include "game/world/collectibles/KeysManager.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

using State = TurtleBoss::TurtleBossState;

/// Everyone comes into the crater, each at a spot of their own.
TurtleBoss& Gather(OnlineGame& me) {
  Pilot(me.driver).HearOut();
  me.driver.Place({-63 + 3.0f * me.Index(), 9, 74});
  me.driver.Walk(-63 + 3.0f * me.Index(), 86);
  me.Settle();
  TurtleBoss& turtle = FindTurtle();
  EXPECT_TRUE(turtle.HasPlayerEnteredBossRoom());
  return turtle;
}

void StartTheFight(OnlineGame& me, int waker) {
  if (me.Index() == waker) {
    WalkUpToTheTurtle(me.driver);
    WakeTheTurtle(me.driver);
  }
  me.WaitUntil(
      "the fight", [] { return FindTurtle().IsBossFightActive(); }, 10);
}

bool IsWaitNoticeShown() { return FindObject("Party overlay/Boss wait"); }

bool IsReadyForTheBoss(const RoomMember& member) {
  return member.GetProperties()
      .Get<bool>(QELMultiplayerManager::PLAYER_PROPERTY_BOSS_READY)
      .value_or(false);
}

bool IsStompable(const TurtleBoss& turtle) {
  return turtle.GetState() == State::Stunned && !turtle.IsInvulnerable();
}

/// The players' processes share no memory, but the test's own temporary folder.
std::string NoteOf(int index) {
  return ::testing::TempDir() + "turtle-seen-by-" + std::to_string(index);
}

void Note(const OnlineGame& me, Vec3 place) {
  std::ofstream(NoteOf(me.Index())) << place.x << ' ' << place.y << ' ' << place.z;
}

Vec3 NoteBy(int index) {
  Vec3 place{0, 0, 0};
  std::ifstream(NoteOf(index)) >> place.x >> place.y >> place.z;
  return place;
}

TEST(TurtleBossOnline, LongAgreesOnEveryClientAndGoesOnWhenItsDeciderDrops) {
  PlayOnline(3, "level_1", [](OnlineGame& me) {
    TurtleBoss& turtle = Gather(me);
    ASSERT_EQ(turtle.View().Controller(), &me.MemberOf(0));
    StartTheFight(me, 1);

    // Only the one who decides may say what becomes of it.
    if (me.Index() == 2) {
      OnlineGame::Forge(turtle, "RpcApplyBossDead", {});
      OnlineGame::Forge(turtle, "RpcApplyBossDamaged", {1});
      OnlineGame::Forge(turtle, "RpcApplyPauseStateUpdate", {true});
    }
    me.Settle();
    EXPECT_EQ(turtle.GetHealth(), 3);
    EXPECT_FALSE(turtle.IsBossPaused());

    BossFighter fighter(me.driver);
    fighter.FightDownTo(2);
    me.Settle();
    EXPECT_EQ(turtle.GetHealth(), 2);
    if (me.IsHost()) return me.Vanish();

    fighter.FightDownTo(0);
    me.Settle();
    EXPECT_EQ(turtle.GetHealth(), 0);
    me.WaitForTheKeyOf<TurtleBoss>(0);
  });
}

TEST(TurtleBossOnline, LongIsVisitedTogetherByAVoteAtItsDoor) {
  PlayOnline(2, "level_1", [](OnlineGame& me) {
    Pilot(me.driver).HearOut();
    const float lane = -61.5f + 3 * me.Index();
    me.driver.Place({lane, 9, 55});
    me.Settle();
    if (me.Index() == 0) me.driver.Walk(lane, 62);  // asks
    me.Settle();
    // The other agrees by following, and is carried in with the first.
    me.WaitUntil("the way in", [&] {
      if (Driver::Bear().GetPosition().z < 64)
        me.driver.SteerToward(lane, 64);
      else
        me.driver.Stick({0, 0});
      return Driver::Bear().GetPosition().z > 76;
    });
    me.WaitUntil(
        "the turtle", [] { return FindTurtle().HasPlayerEnteredBossRoom(); }, 5);
    EXPECT_TRUE(FindObject("Crater/Arena door"));
  });
}

TEST(TurtleBossOnline, LongStartsForThoseReadyWhenTheOneTheyWaitForLeaves) {
  PlayOnline(2, "level_1", [](OnlineGame& me) {
    TurtleBoss& turtle = Gather(me);
    if (me.Index() == 1) turtle.NotifyReadyToStart();
    me.Settle();
    EXPECT_FALSE(turtle.IsBossFightActive());
    if (me.Index() == 0) return me.Vanish();

    EXPECT_TRUE(CinematicManager::IsCinematicRunning()) << "the turtle's word to wait";
    ASSERT_EQ(BossBase::GetWaitedPlayersList().size(), 1u);
    EXPECT_TRUE(IsWaitNoticeShown());
    me.WaitUntil(
        "the fight", [&] { return turtle.IsBossFightActive(); }, 5);
    EXPECT_FALSE(CinematicManager::IsCinematicRunning());
    EXPECT_FALSE(IsWaitNoticeShown());
  });
}

TEST(TurtleBossOnline, LongRestsWhileEveryBearIsDownAndGoesOnWhenOneGetsUp) {
  PlayOnline(2, "level_1", [](OnlineGame& me) {
    TurtleBoss& turtle = Gather(me);
    StartTheFight(me, 0);
    me.WaitUntil("a charge", [&] { return turtle.GetState() == State::ShellCharge; });
    me.Settle();

    Driver::Bear().SetHealth(0);
    me.Settle();
    EXPECT_TRUE(turtle.IsBossPaused());
    EXPECT_EQ(turtle.GetState(), State::Inactive);

    if (me.Index() == 1) Driver::Bear().HandlePlayerRevive();
    me.Settle();
    EXPECT_FALSE(turtle.IsBossPaused());
    me.WaitUntil("a charge", [&] { return turtle.GetState() == State::ShellCharge; });

    BossFighter fighter(me.driver);
    fighter.FightDownTo(0);
    me.WaitForTheKeyOf<TurtleBoss>(0);
  });
}

// Back before the fight, it is carried into the room with the others, who wait for it too.
TEST(TurtleBossOnline, LongWakesForAMemberWhoComesBackBeforeItStarts) {
  PlayOnline(3, "level_1", [](OnlineGame& me) {
    Gather(me);
    me.Settle();
    if (me.Index() == 2) {
      me.Drop();
      me.WaitForLoadOf("level_1");
      me.WaitUntil(
          "the room", [] { return FindTurtle().HasPlayerEnteredBossRoom(); }, 15);
    }
    me.Settle();
    EXPECT_TRUE(FindObject("Crater/Arena door"));
    if (me.Index() == 0) {
      // Round the one who came back, who is let in where the way up to the turtle begins.
      me.driver.Walk(-63, 90);
      me.driver.Walk(-60, 96);
      WakeTheTurtle(me.driver);
    }
    me.WaitUntil(
        "the fight", [] { return FindTurtle().IsBossFightActive(); }, 10);
    me.Settle();
    EXPECT_TRUE(BossBase::AreAllPlayersReadyForBossFight());
    const Vec3 bear = Driver::Bear().GetPosition();
    EXPECT_LT(Length(Horizontal(bear - FindTurtle().GetArenaCenterPosition())), 28);
  });
}

// Once it is beaten, one who comes back finds what the others do, and is not shut in.
TEST(TurtleBossOnline, LongStaysBeatenForAMemberWhoComesBackAfterwards) {
  PlayOnline(3, "level_1", [](OnlineGame& me) {
    Gather(me);
    StartTheFight(me, 0);
    BossFighter(me.driver).FightDownTo(0);
    me.WaitForTheKeyOf<TurtleBoss>(0);
    Pilot(me.driver).HearOut();
    me.Settle();
    // Not the one who holds the key, which would go back to where it lay before the fight.
    const int newcomer = OnlineGame::BearOf(2).keysManager->HasKey(0) ? 1 : 2;
    if (me.Index() == newcomer) {
      me.Drop();
      me.WaitForLoadOf("level_1");
    }
    me.Settle();
    EXPECT_FALSE(FindFirst<TurtleBoss>());
    EXPECT_TRUE(FindObject("Crater/Resting turtle"));
    EXPECT_FALSE(FindObject("Crater/Arena door"));

    // The key lies where it does for the others, unless it has been picked up.
    const CageKey* key = nullptr;
    for (const CageKey* candidate : FindAll<CageKey>())
      if (candidate->keyID == 0 && !candidate->IsCollected()) key = candidate;
    constexpr Vec3 TAKEN{0, -1000, 0};
    const Vec3 keyPlace = key ? key->GetObject().Position() : TAKEN;
    if (me.IsHost()) Note(me, keyPlace);
    me.Meet();
    EXPECT_LT(Distance(keyPlace, NoteBy(0)), 0.05f);

    // Nothing shuts the newcomer in.
    if (me.Index() == newcomer) {
      me.driver.Place({-60, 9, 74});
      me.driver.Walk(-60, 90);
      me.Wait(1);
    }
    me.Settle();
    EXPECT_FALSE(FindObject("Crater/Arena door"));
  });
}

// The bear who took the key leaves, and it goes back to where it lay before the fight: there, and
// not where the turtle fell, is where one who comes back later finds it too.
TEST(TurtleBossOnline, LongShowsANewcomerTheKeyThatALeaverGaveBack) {
  PlayOnline(3, "level_1", [](OnlineGame& me) {
    const auto lyingKey = []() -> const CageKey* {
      for (const CageKey* key : FindAll<CageKey>())
        if (key->keyID == 0 && !key->IsCollected()) return key;
      return nullptr;
    };
    Gather(me);
    StartTheFight(me, 0);
    BossFighter fighter(me.driver);
    fighter.FightDownTo(0);
    me.WaitForTheKeyOf<TurtleBoss>(0);
    const Vec3 whereItFell = Ref(lyingKey())->GetObject().Position();
    Pilot(me.driver).HearOut();
    me.Settle();
    if (me.IsHost() && lyingKey()) fighter.TakeTheKey();
    me.Settle();
    int holder = 0;
    while (holder < 3 && !OnlineGame::BearOf(holder).keysManager->HasKey(0)) ++holder;
    ASSERT_LT(holder, 3);
    if (me.Index() == holder) return me.Vanish();

    me.WaitUntil("the key given back", [&] { return lyingKey(); });
    EXPECT_GT(Distance(lyingKey()->GetObject().Position(), whereItFell), 1) << "where it began";
    me.Settle();
    const int newcomer = holder == 2 ? 1 : 2, witness = 3 - holder - newcomer;
    if (me.Index() == newcomer) {
      me.Drop();
      me.WaitForLoadOf("level_1");
      me.WaitUntil("the key", [&] { return lyingKey(); });
    }
    me.Settle();
    ASSERT_TRUE(lyingKey());
    if (me.Index() == witness) Note(me, lyingKey()->GetObject().Position());
    me.Meet();
    EXPECT_LT(Distance(lyingKey()->GetObject().Position(), NoteBy(witness)), 0.05f);
  });
}

// With the others down, a bear who comes back is one alive, and the fight goes on for it.
TEST(TurtleBossOnline, LongGoesOnWhenAMemberComesBackWhileEveryOtherBearIsDown) {
  PlayOnline(3, "level_1", [](OnlineGame& me) {
    Gather(me);
    StartTheFight(me, 0);
    me.WaitUntil("a charge", [] { return FindTurtle().GetState() == State::ShellCharge; });
    me.Settle();
    const bool isNewcomer = me.Index() == 2;
    if (isNewcomer) {
      me.Drop();
      me.WaitForLoadOf("level_1");
      me.WaitUntil(
          "the fight", [] { return FindTurtle().IsBossFightActive(); }, 15);
    } else {
      Driver::Bear().SetHealth(0);
      me.WaitUntil("the pause", [] { return FindTurtle().IsBossPaused(); });
      me.WaitUntil(
          "the newcomer", [] { return !FindTurtle().IsBossPaused(); }, 20);
    }
    me.Settle();
    EXPECT_FALSE(FindTurtle().IsBossPaused());
    BossFighter fighter(me.driver);
    fighter.SetStomping(isNewcomer);
    fighter.FightDownTo(0);
    me.WaitForTheKeyOf<TurtleBoss>(0);
  });
}

// The third drops out after the first hit, and comes back at once: its game loads the level afresh,
// and has to be told of the fight.
TEST(TurtleBossOnline, LongTakesInAMemberWhoComesBackInTheMiddleOfIt) {
  PlayOnline(3, "level_1", [](OnlineGame& me) {
    Gather(me);
    StartTheFight(me, 0);
    BossFighter fighter(me.driver);
    fighter.FightDownTo(2);
    me.Settle();

    const bool isNewcomer = me.Index() == 2;
    fighter.SetStomping(false);
    if (isNewcomer) {
      me.Drop();
      me.WaitForLoadOf("level_1");
      me.WaitUntil(
          "the fight", [] { return FindTurtle().IsBossFightActive(); }, 15);
    } else {
      bool hasLeft = false;
      me.WaitUntil(
          "the newcomer in the fight",
          [&] {
            fighter.Step();
            const RoomMember* newcomer = Net::CurrentRoom()->FindMember(3);
            hasLeft = hasLeft || !newcomer || !IsReadyForTheBoss(*newcomer);
            return hasLeft && newcomer && IsReadyForTheBoss(*newcomer);
          },
          20);
    }
    me.Settle();
    const TurtleBoss& turtle = FindTurtle();
    EXPECT_EQ(turtle.GetHealth(), 2);
    EXPECT_TRUE(turtle.IsBossFightActive());
    EXPECT_FALSE(turtle.IsBossPaused());
    EXPECT_TRUE(FindObject("Crater/Arena door")) << "shut behind everyone";
    const Vec3 bear = Driver::Bear().GetPosition();
    EXPECT_LT(Length(Horizontal(bear - turtle.GetArenaCenterPosition())), 28) << "in the crater";

    // Where the shell stops, it stops for all.
    me.WaitUntil("a stun", [&] {
      fighter.Step();
      return IsStompable(turtle);
    });
    me.Meet();
    Note(me, turtle.GetCharacterRoot().Position());
    me.Meet();
    for (int other = 0; other < 3; ++other)
      EXPECT_LT(Distance(NoteBy(other), turtle.GetCharacterRoot().Position()), 0.05f) << other;

    // The newcomer can beat it, with the others only keeping out of its way.
    fighter.SetStomping(isNewcomer);
    fighter.FightDownTo(0);
    me.WaitForTheKeyOf<TurtleBoss>(0);
  });
}

}  // namespace
}  // namespace Qel
