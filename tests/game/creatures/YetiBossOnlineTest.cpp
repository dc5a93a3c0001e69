// In a party, every client sees the same yeti fight: when the one who decides drops out in the
// middle of it, when a member leaves and another comes back, and what hurts whom.
#include "drive/BossFighter.h"
#include "drive/Pilot.h"
#include "game/creatures/bosses/YetiBoss.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

using State = YetiBoss::YetiBossState;

YetiBoss& FindYeti() { return *Ref(FindFirst<YetiBoss>()); }

/// Everyone comes down into the basin, each at a spot of their own, and hears the yeti out.
YetiBoss& Gather(OnlineGame& me) {
  Pilot(me.driver).HearOut();
  me.driver.Place({46 + 3.0f * me.Index(), -3, -50});
  me.driver.Stick({0, -1});
  me.Wait(0.6f);
  me.driver.Stick({0, 0});
  me.Settle();
  Pilot(me.driver).HearOut();
  YetiBoss& yeti = FindYeti();
  EXPECT_TRUE(yeti.HasPlayerEnteredBossRoom());
  me.WaitUntil(
      "the fight", [&] { return yeti.IsBossFightActive(); }, 15);
  return yeti;
}

TEST(YetiBossOnline, LongAgreesOnEveryClientAndGoesOnWhenItsDeciderDrops) {
  PlayOnline(3, "level_2", [](OnlineGame& me) {
    YetiBoss& yeti = Gather(me);
    ASSERT_EQ(yeti.View().Controller(), &me.MemberOf(0));

    // Only the one who decides may say what becomes of it, or throw its snowball.
    if (me.Index() == 2) {
      OnlineGame::Forge(yeti, "RpcApplyBossDead", {});
      OnlineGame::Forge(yeti, "RpcApplyBossDamaged", {1});
      OnlineGame::Forge(yeti, "RpcThrowSnowball",
                        {NetValue::Of(Driver::Bear().Get<NetworkPlayerController>())});
    }
    me.Settle();
    me.Wait(0.5f);  // by when a throw would have put the snowball in the yeti's hand
    EXPECT_EQ(yeti.GetHealth(), 3);
    EXPECT_LT(yeti.GetSnowball().Position().y, -9) << "no throw";

    BossFighter fighter(me.driver);
    fighter.FightDownTo(2);
    me.Settle();
    EXPECT_EQ(yeti.GetHealth(), 2);
    EXPECT_EQ(yeti.GetNextStun(), 8);
    if (me.IsHost()) return me.Vanish();

    fighter.FightDownTo(0);
    me.Settle();
    EXPECT_EQ(yeti.GetHealth(), 0);
    me.WaitForTheKeyOf<YetiBoss>(8);
  });
}

// A wave that runs over one bear hurts that bear once, on its own client; the others' bears and
// their copies of it are not hurt by what they saw.
TEST(YetiBossOnline, LongAWaveHurtsOnlyTheBearItRunsOverAndOnlyOnce) {
  PlayOnline(2, "level_2", [](OnlineGame& me) {
    YetiBoss& yeti = Gather(me);
    const bool isInTheWay = me.Index() == 1;
    const Vec3 spot = isInTheWay ? Vec3(50, -3, -60) : Vec3(50, 3, -44);
    me.WaitUntil("the first wave", [&] {
      Driver::Bear().SetPosition(spot);
      return yeti.GetGroundAttacks()[0];
    });
    me.WaitUntil(
        "the wave to pass", [&] { return !yeti.GetGroundAttacks()[0]; }, 5);
    me.Settle();
    EXPECT_EQ(Driver::Bear().GetHealth(), isInTheWay ? 2 : 3);
  });
}

// Of four, the third leaves for good after the first hit and the fourth drops out and comes back:
// its game loads the level afresh and joins the fight as it stands.
TEST(YetiBossOnline, LongGoesOnForFourWhenOneLeavesAndAnotherComesBack) {
  PlayOnline(4, "level_2", [](OnlineGame& me) {
    Gather(me);
    BossFighter fighter(me.driver);
    fighter.FightDownTo(2);
    me.Settle();
    if (me.Index() == 2) return me.Vanish();
    if (me.Index() == 3) {
      me.Drop();
      me.WaitForLoadOf("level_2");
      me.WaitUntil(
          "the fight", [] { return FindFirst<YetiBoss>() && FindYeti().IsBossFightActive(); }, 20);
    } else {
      me.WaitForTheReturnOf(4, [&] { fighter.Step(); });
    }
    me.Settle();
    EXPECT_EQ(FindYeti().GetHealth(), 2);
    EXPECT_TRUE(FindYeti().IsBossFightActive());
    fighter.FightDownTo(0);
    me.WaitForTheKeyOf<YetiBoss>(8);
  });
}

}  // namespace
}  // namespace Qel
