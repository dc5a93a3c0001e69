// Every client runs every volume on its own copies of the bears, so a copy must go into the water,
// swim and come out again where its owner does.
#include "game/world/water/WaterController.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

constexpr Vec3 NEVER{0, -1000, 0};

/// Where this client saw the swimmer's bear go into the pool, start to swim and leave the pool.
struct Crossing {
  Vec3 in = NEVER;
  Vec3 swimming = NEVER;
  Vec3 out = NEVER;
};

/// The swimmer climbs onto the pool's rim from the stairs, drops in, swims to the ramp and walks
/// out on it, while every client watches its bear.
Crossing WatchACrossing(OnlineGame& me, int swimmer) {
  const WaterController& pool = *FindFirst<WaterController>();
  PlayerBearController& bear = me.BearOf(swimmer);
  if (me.Index() == swimmer) me.driver.Place({62, 0.2, 2});
  me.Settle();

  Crossing seen;
  for (float time = 0; time < 10; time += Driver::FRAME) {
    if (me.Index() == swimmer) {
      const Vec2 goal = time < 2.5f ? Vec2(86, 2) : time < 5 ? Vec2(88, 6) : Vec2(100, 6);
      me.driver.SteerToward(goal.x, goal.y);
    }
    me.driver.Frames();
    const bool isIn = pool.IsPlayerInTrigger(&bear);
    const Vec3 at = bear.GetMotorPosition();
    if (isIn && seen.in == NEVER) seen.in = at;
    if (bear.IsInWater() && seen.swimming == NEVER) seen.swimming = at;
    if (!isIn && seen.in != NEVER && seen.out == NEVER) seen.out = at;
  }
  if (me.Index() == swimmer) me.driver.Stick({0, 0});
  return seen;
}

// The copy replays its owner's inputs, rounded, so it may stray sideways by a fraction of what a
// snapshot corrects; along the way, across the pool, it meets the water within a step or two of
// where its owner did (0.3 is two steps at a run).
TEST(RemoteBears, GoInAndOutOfTheWaterWhereTheirOwnersDo) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    for (const int swimmer : {0, 1}) {
      const Crossing seen = WatchACrossing(me, swimmer);
      Net::LocalMember().SetProperties(
          {{"in", seen.in}, {"swimming", seen.swimming}, {"out", seen.out}});
      me.Settle();
      const Properties& owners = me.MemberOf(swimmer).GetProperties();
      for (const auto& [name, mine] :
           {std::pair("in", seen.in), {"swimming", seen.swimming}, {"out", seen.out}}) {
        EXPECT_NE(mine, NEVER) << name << " of " << swimmer;
        const Vec3 gap = mine - owners.Get<Vec3>(name).value();
        EXPECT_LT(Length(Vec2(gap.x, gap.y)), 0.3f) << name << " of " << swimmer;
      }
      EXPECT_GT(seen.out.x, 94) << "out by the ramp";
    }
  });
}

}  // namespace
}  // namespace Qel
