// Titan Manor's daily missions played as a player plays them: from Ruzaziviv's counter in the
// village to the bedroom's live water and to the paper plane's hoops in the parlour.
#include <cmath>

#include "engine/base/Math.h"
#include "game/core/flow/GameManager.h"
#include "game/levels/missions/MissionGoals.h"
#include "game/player/PlayerBearController.h"
#include "game/world/props/RobotVacuum.h"
#include "game/world/vehicles/VehicleBase.h"
#include "play/MissionRoad.h"

namespace Qel {
namespace {

constexpr int LIVE_WATER = 4, PAPER_FLIGHT = 8;

struct TitanManorMissions : MissionRoad {
  /// Flies the plane at the hoop that is lit as a player does, turning and pitching by how far
  /// its nose is off the hoop, until the last hoop is passed.
  void FlyTheCourse(const PlaneRings& hoops) {
    // Degrees off the hoop's way for the stick's full deflection
    constexpr float FULL_TURN = 25, FULL_PITCH = 15;
    driver.WaitUntil(
        "the last hoop",
        [&] {
          if (hoops.CurrentRing() == hoops.GetObject().ChildCount()) return true;
          const VehicleBase* plane = Driver::Bear().GetVehicle();
          if (!plane)
            throw std::runtime_error(fmt::format("the bear has left the plane before hoop {}: {}",
                                                 hoops.CurrentRing(), driver.Status()));
          const Object& body = plane->GetObject();
          const Vec3 way =
              hoops.GetObject().Child(hoops.CurrentRing()).Position() - body.Position();
          const Vec3 nose = EulerAngles(body.Rotation());
          const float turn =
              std::remainder(EulerAngles(LookRotation(Horizontal(way))).y - nose.y, 360.0f);
          const float dive = glm::degrees(std::atan2(-way.y, Length(Horizontal(way))));
          const float pitch = dive - std::remainder(nose.x, 360.0f);
          driver.Stick({std::clamp(turn / FULL_TURN, -1.0f, 1.0f),
                        std::clamp(pitch / FULL_PITCH, -1.0f, 1.0f)});
          return false;
        },
        40);
    driver.Stick({0, 0});
  }

  void ExpectTheDaysWin() {
    driver.WaitUntil(
        "the mission won", [] { return IsShown("Mission won"); }, 5);
    EXPECT_EQ(Save().GetRuzazivivTokenCount(), 1);
    EXPECT_EQ(Save().GetMissionLifeCount(), 3);  // the life that the start took comes back
    EXPECT_TRUE(MissionManager::HasFinishedTodayMission());
  }
};

TEST_F(TitanManorMissions, LongTheLiveWaterShocksABearThatStepsInAndIsCrossedOnTheToys) {
  StartMissionIn("level_4", LIVE_WATER);
  const Vec3 door = Driver::Bear().GetPosition();
  const RobotVacuum& vacuum = FindObject("Bedroom/Robot vacuum")->Require<RobotVacuum>();
  const Vec3 drowned = vacuum.GetObject().Position();

  // A step off the towel into the water costs a hit and puts the bear back at the door.
  Play("jump 50 1.8 2.8\nstick 0 1\nwait 0.7\nstick 0 0\nwait 2.5");
  EXPECT_EQ(Driver::Bear().GetHealth(), Driver::Bear().GetMaxHealth() - 1);
  EXPECT_LT(glm::distance(Driver::Bear().GetPosition(), door), 1.5f);

  // Over the towel, the toys and the bed's blocks to the bed
  Play(
      "jump 50 1.8 2.8\njump 48 3.4 11\njump 51 4 20\nwalk 51 30\njump 47 5 38\njump 51 3.4 51\n"
      "jump 50 3.4 58\njump 53.5 6.8 63\njump 60 10.4 64\nwalk 79 70");
  WalkInto("Live water/Ruzaziviv");
  ExpectTheDaysWin();
  EXPECT_TRUE(vacuum.IsSwitchedOff());
  EXPECT_LT(glm::distance(vacuum.GetObject().Position(), drowned), 0.05f) << "it swept on";
}

TEST_F(TitanManorMissions, LongThePaperPlaneFliesThroughEveryHoopFromTheShelf) {
  StartMissionIn("level_4", PAPER_FLIGHT);
  Play("walk -93 47.5\npress Attack\nwait 0.3");
  ASSERT_TRUE(Driver::Bear().GetVehicle()) << driver.Status();
  FlyTheCourse(FindObject("Paper flight/Hoops")->Require<PlaneRings>());
  ExpectTheDaysWin();
}

}  // namespace
}  // namespace Qel
