// A player who mashes the controls all over the playground. Any logged error fails it.
#include "engine/base/Random.h"
#include "game/player/PlayerBearController.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

constexpr float PLAY_TIME = 20 * 60;
constexpr float VISIT_TIME = 20;
// Left to itself, a random walk would seldom find a station.
constexpr Vec3 STATIONS[] = {{0, 0, 0},   {54, 0, 17},  {67, 0, 17},  {77, 0, 22}, {88, 0, 18},
                             {84, 6, 0},  {51, 1, 6},   {60, 7, 9},   {61, 1, 1},  {55, 0, -16},
                             {67, 0, -9}, {77, 0, -22}, {-14, 0, 16}, {30, 1, 16}, {15, 0, 13}};

struct RandomPlay : PlayTest {
  void Mash() {
    driver.Stick(Normalized(chance.InsideUnitCircle()) * std::min(chance.Range(0.0f, 3.0f), 1.0f));
    for (int beat = chance.Range(1, 6); beat > 0; --beat) {
      for (const char* action : {"Jump", "Attack"}) {
        chance.Value() < 0.3f ? driver.Hold(action) : driver.Release(action);
      }
      driver.Frames(chance.Range(1, 20));
    }
  }

  RandomStream chance{20};
};

TEST_F(RandomPlay, LongRunLeavesABearThatCanStillMove) {
  driver.StartIn("test_level");
  for (int visit = 0; visit * VISIT_TIME < PLAY_TIME; ++visit) {
    driver.Place(STATIONS[visit % std::size(STATIONS)]);
    for (const float began = Time::Real(); Time::Real() - began < VISIT_TIME;) {
      Driver::Bear().SetMaxHealth();  // a game over would end the run
      Mash();
      for (const Object* part : Driver::Bear().GetObject().Subtree()) {
        ASSERT_TRUE(IsFinite(part->Position()) && IsFinite(part->Rotation())) << part->Path();
      }
    }
  }

  driver.Release("Jump");
  driver.Release("Attack");
  driver.Stick({0, 0});
  driver.Place(VEC_ZERO);
  driver.Wait(5);
  driver.Walk(0, 20);
}

}  // namespace
}  // namespace Qel
