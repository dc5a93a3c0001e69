// Sandcomb Desert's daily missions, played as a player plays them: from Ruzaziviv's counter in the
// village, on the day that offers each one, to the win.
#include "engine/world/Time.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/TimerManager.h"
#include "game/levels/missions/MissionGoals.h"
#include "game/player/PlayerBearController.h"
#include "game/world/vehicles/VehicleBase.h"
#include "play/MissionRoad.h"

namespace Qel {
namespace {

constexpr int PAPER_FLIGHT = 1, HOT_ROOFTOPS = 3, FLOOD = 7, RACE = 10;

struct SandcombMissions : MissionRoad {
  /// Drives the bear's car at the ring that is lit, with the gas held, steering as a player does by
  /// the angle between the car's nose and the ring, until the lap is won.
  void DriveTheLap(const RaceRings& race) {
    // Degrees off the ring's way: for the stick's full deflection, and for a bend to coast through
    constexpr float FULL_LOCK = 35, SHARP_BEND = 40, HAIRPIN = 60;
    constexpr float CORNER_SPEED = 12;
    bool lifted = false, braking = false;
    driver.Hold("VehicleGas");
    driver.WaitUntil(
        "the lap",
        [&] {
          const VehicleBase* car = Driver::Bear().GetVehicle();
          if (!car)
            throw std::runtime_error(fmt::format("the bear has left its car before ring {}: {}",
                                                 race.CurrentRing(), driver.Status()));
          const Object& rings = race.GetObject();
          const Vec3 goal = rings.Child(race.IsOnLastStretch() ? 0 : race.CurrentRing()).Position();
          const Vec3 way = Horizontal(goal - car->GetObject().Position());
          const float off =
              EulerAngles(LookRotation(way)).y - EulerAngles(car->GetObject().Rotation()).y;
          const float turn = std::remainder(off, 360.0f);
          driver.Stick({std::clamp(turn / FULL_LOCK, -1.0f, 1.0f), 0});
          // Off the gas through a sharp bend, as a driver lifts to keep the grip, and on the brake
          // through a hairpin taken too fast.
          const float speed = Length(Driver::Bear().GetVehicleVelocity());
          const bool sharp = std::abs(turn) > SHARP_BEND && speed > CORNER_SPEED;
          if (sharp != lifted) sharp ? driver.Release("VehicleGas") : driver.Hold("VehicleGas");
          lifted = sharp;
          const bool brake = std::abs(turn) > HAIRPIN && speed > CORNER_SPEED;
          if (brake != braking)
            brake ? driver.Hold("VehicleBrake") : driver.Release("VehicleBrake");
          braking = brake;
          return IsShown("Mission won");
        },
        100);
    driver.Release("VehicleGas");
    driver.Release("VehicleBrake");
    driver.Stick({0, 0});
  }

  /// Flies the bear's plane at the ring that is lit, pitching and turning as a player does by how
  /// far the ring is off the nose, until the flight is won or that ring is lit.
  void FlyTheRings(const PlaneRings& rings, int untilRing = 1000) {
    constexpr float FULL_PITCH = 15, FULL_TURN = 20;  // degrees off the ring for full deflection
    driver.WaitUntil(
        "the flight",
        [&] {
          if (IsShown("Mission won") || rings.CurrentRing() >= untilRing) return true;
          // Past the last ring, the win is on its way.
          if (rings.CurrentRing() >= rings.GetObject().ChildCount()) return false;
          const VehicleBase* plane = Driver::Bear().GetVehicle();
          if (!plane)
            throw std::runtime_error(fmt::format("the bear has left the plane before ring {}: {}",
                                                 rings.CurrentRing(), driver.Status()));
          const Object& body = plane->GetObject();
          const Vec3 goal = rings.GetObject().Child(rings.CurrentRing()).Position();
          const Vec3 wanted = EulerAngles(LookRotation(goal - body.Position()));
          const Vec3 now = EulerAngles(body.Rotation());
          const float pitch = std::remainder(wanted.x - now.x, 360.0f);
          const float turn = std::remainder(wanted.y - now.y, 360.0f);
          driver.Stick({std::clamp(turn / FULL_TURN, -1.0f, 1.0f),
                        std::clamp(pitch / FULL_PITCH, -1.0f, 1.0f)});
          return false;
        },
        60);
    driver.Stick({0, 0});
  }

  /// The first win of the day gives a token, and the life that the start took back.
  void ExpectTheDaysWin() {
    driver.WaitUntil(
        "the mission won", [] { return IsShown("Mission won"); }, 5);
    EXPECT_EQ(Save().GetRuzazivivTokenCount(), 1);
    EXPECT_EQ(Save().GetMissionLifeCount(), 3);
    EXPECT_TRUE(Save().IsTodayMissionFinished());
  }
};

TEST_F(SandcombMissions, LongTheFloodChasesTheBearUpTheMesasToRuzaziviv) {
  StartMissionIn("level_3", FLOOD);
  const auto& flood = FindObject("Rising water/Flood")->Require<Flooding>();
  const float low = flood.WaterHeight();

  // Off north-east from the square, clear of the burrowers' pan, while the oasis fills.
  const float start = Time::Now();
  Play("walk 30 5\nwalk 60 18\nwalk 100 14");
  EXPECT_GT(flood.WaterHeight(), low + 3);
  Play("jump 100 8 23\nwalk 110 38\njump 112 14 43\nwalk 106 55\njump 106 20 59\nwalk 106 61");
  WalkInto("Rising water/Ruzaziviv");
  ExpectTheDaysWin();
  // By then the water has spread over the desert floor, 6 above the spring's bed.
  EXPECT_GT(FindObject("Rising water/Flood/Water")->Position().y, 0);
  EXPECT_EQ(Driver::Bear().GetHealth(), Driver::Bear().GetMaxHealth());

  // It goes on rising to 20 above where it began, which takes it about 67 s, and no further.
  driver.Wait(start + 64 - Time::Now());
  EXPECT_LT(flood.WaterHeight(), low + 20);
  driver.Wait(6);
  EXPECT_NEAR(flood.WaterHeight(), low + 20, 0.1f);
}

TEST_F(SandcombMissions, LongARingRaceRoundTheDesertByBuggyInUnderSeventySeconds) {
  StartMissionIn("level_3", RACE);
  const auto& race = FindObject("Ring race/Rings")->Require<RaceRings>();
  TimerManager& timer = *TimerManager::instance;
  EXPECT_FALSE(timer.IsTimerStarted());

  // The level's buggy waits beside the start; the bear gets in and drives through the first ring,
  // which starts the clock.
  const Object& start = *FindObject("Ring race/Start");
  const auto* buggy = FindObject("Car park/Sand buggy")->Get<VehicleBase>();
  EXPECT_LT(Distance(buggy->GetObject().Position(), start.Position() - start.Right() * 5.0f), 0.5f);
  const Vec3 car = buggy->GetObject().Position();
  driver.WaitUntil(
      "the bear at the buggy", [&] { return driver.SteerToward(car.x, car.z) < 2.4f; }, 8);
  Play("stick 0 0\npress Attack\nwait 1\nexpect \"state\":\"Vehicle\"");
  DriveTheLap(race);
  ExpectTheDaysWin();
  const float lap = timer.GetTimer();
  std::cout << fmt::format("The lap took {:.2f} s\n", lap) << std::flush;
  EXPECT_GT(lap, 40);
  EXPECT_LT(lap, RaceRings::LAST_COUNTED_SECOND);
}

TEST_F(SandcombMissions, LongAPaperFlightThroughTheRingsOverTheDuneSea) {
  StartMissionIn("level_3", PAPER_FLIGHT);
  const auto& rings = FindObject("Paper flight/Rings")->Require<PlaneRings>();
  // Into the plane at the edge of the lookout's deck, and out of it again over the sand: touching
  // down there costs a hit and puts the bear back on the deck, with the rings to fly again.
  Play("walk 59.5 -110\npress Attack\nwait 0.5\nexpect \"state\":\"Vehicle\"");
  FlyTheRings(rings, 2);
  Play("press Jump");
  driver.WaitUntil(
      "the bear back on the deck",
      [] {
        return Distance(Driver::Bear().GetPosition(),
                        FindObject("Paper flight/Spawn")->Position()) < 1;
      },
      15);
  EXPECT_EQ(Driver::Bear().GetHealth(), Driver::Bear().GetMaxHealth() - 1);
  EXPECT_EQ(rings.CurrentRing(), 0);

  // The plate on the deck fetches the plane back to its trestle, and the second flight goes
  // through every ring.
  Play(
      "wait 1\nwalk 58.5 -110\nwait 1\nwalk 59.5 -110\npress Attack\nwait 0.5\nexpect "
      "\"state\":\"Vehicle\"");
  FlyTheRings(rings);
  ExpectTheDaysWin();
}

TEST_F(SandcombMissions, LongOverTheTownsRooftopsWithTheStreetsTooHotToTouch) {
  StartMissionIn("level_3", HOT_ROOFTOPS);
  const Vec3 spawn = FindObject("Hot rooftops/Spawn")->Position();

  // A step off the dais onto the glowing sand costs a hit and puts the bear back on it.
  Play("walk -10 -93.5\nstick 0 -1\nwait 0.6\nstick 0 0");
  driver.WaitUntil(
      "the bear back on the dais",
      [&] {
        return Distance(Driver::Bear().GetPosition(), spawn) < 1 && !Driver::Bear().IsFrozen();
      },
      10);
  EXPECT_EQ(Driver::Bear().GetHealth(), Driver::Bear().GetMaxHealth() - 1);

  // Up the rooftops to the weaver's loft, and down the posts and the teahouse to the lookout.
  Play(
      "jump -17 1.5 -86\njump -22 3.2 -83\njump -31 5.6 -80\njump -33 8 -70\n"
      "jump -27 10.4 -61.5\njump -19.5 9.6 -55.5\njump -16 5.6 -52\n"
      "jump -3 6.5 -47\njump 4 7.5 -44\njump 11 8.5 -46\njump 17.5 11 -50");
  WalkInto("Hot rooftops/Ruzaziviv");
  ExpectTheDaysWin();
}

}  // namespace
}  // namespace Qel
