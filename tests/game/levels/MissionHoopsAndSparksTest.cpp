// The goals of the paper plane's hoops and of the live water, where their code decides: which hoop
// counts next and when a bear that has come down starts over, and where the sparks may play.
#include "engine/physics/Collider.h"
#include "engine/world/Time.h"
#include "game/core/flow/TeleportManager.h"
#include "game/levels/missions/MissionGoals.h"
#include "game/player/PlayerBearController.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

struct MissionHoopsAndSparks : PlayTest {
  MissionHoopsAndSparks() { Play("scene test_level\nplace 0 0 -30\nwait 0.5"); }
};

const char* const HOOPS = R"(
- {name: Glider, use: vehicles/paper_plane, at: [30, 0, -60]}
- name: Hoops
  Rigidbody: {isKinematic: true}
  PlaneRings: {plane: Glider, walkableArea: {center: [0, 1, -15], size: [20, 6, 38]}}
  children:
    - {name: 0, at: [0, 1, -40], SphereCollider: {radius: 1.5, isTrigger: true}}
    - {name: 1, at: [0, 1, -46], SphereCollider: {radius: 1.5, isTrigger: true, enabled: false}}
    - {name: 2, at: [0, 1, -52], SphereCollider: {radius: 1.5, isTrigger: true, enabled: false}})";

std::string HoopsOn() {
  std::string on;
  for (const char* hoop : {"Hoops/0", "Hoops/1", "Hoops/2"})
    on += FindObject(hoop)->Require<Collider>().IsEnabled() ? '1' : '0';
  return on;
}

TEST_F(MissionHoopsAndSparks,
       EachHoopLightsTheNextAndABearThatComesDownOutsideTheSafeBoxStartsOver) {
  Load(HOOPS);
  driver.Frames(2);
  auto& hoops = FindObject("Hoops")->Require<PlaneRings>();

  // Standing in the safe box, round the spawn, the bear may wait as long as it likes.
  driver.Wait(1);
  EXPECT_EQ(Driver::Bear().GetHealth(), 3);

  // Through the first two hoops in turn; only the lit one counts, so the third is passed by.
  struct Pass {
    float z;
    int ringAfter;
    const char* on;
  };
  for (const auto& [z, ringAfter, on] : {Pass{-40, 1, "010"}, {-52, 1, "010"}, {-46, 2, "001"}}) {
    driver.Place({0, 0.5f, z});
    driver.Frames(3);
    EXPECT_EQ(hoops.CurrentRing(), ringAfter) << z;
    EXPECT_EQ(HoopsOn(), on) << z;
  }

  // Standing on the ground outside the box costs a hit, and the course starts again at hoop 0.
  driver.Place({0, 0, -58});
  driver.Wait(2.5f);
  EXPECT_EQ(Driver::Bear().GetHealth(), 2);
  EXPECT_EQ(hoops.CurrentRing(), 0);
  EXPECT_EQ(HoopsOn(), "100");
}

// A bear moved out of the box into the air still stood on the floor as of the step before: it is
// only sent back once it has come down out there.
TEST_F(MissionHoopsAndSparks, ABearMovedOutOfTheSafeBoxIsJudgedOnItsNewGround) {
  Load(HOOPS);
  driver.Wait(1);
  ASSERT_TRUE(Driver::Bear().IsGrounded());
  driver.Place({0, 6, -58});
  driver.Wait(0.3f);
  EXPECT_FALSE(TeleportManager::instance->IsTeleporting());
  EXPECT_FALSE(Driver::Bear().IsGrounded());
  driver.Wait(3);
  EXPECT_EQ(Driver::Bear().GetHealth(), 2);
}

TEST_F(MissionHoopsAndSparks, SparksPlayOnTheWaterNearTheBearAndStayInsideTheBasin) {
  Load(R"(
- name: Live sparks
  ElectricWater: {electricityHeight: 1.5, trails: .}
  children: [{name: 0}, {name: 1}, {name: 2}, {name: 3}, {name: 4}, {name: 5}])");
  const Object& sparks = *FindObject("Live sparks");

  // Each spark lands from 20 before the bear to 19 past it along x and z, within 15 to 135.
  struct Around {
    Vec3 bear;
    float lowX, highX, lowZ, highZ;
  };
  for (const auto& [bear, lowX, highX, lowZ, highZ] : {Around{{60, 0, 60}, 40, 79, 40, 79},
                                                       {{0, 0, 10}, 15, 19, 15, 29},
                                                       {{130, 0, 140}, 110, 135, 120, 135}}) {
    driver.Place(bear);
    driver.Frames(2);
    for (const Object* spark : sparks.Children()) {
      const Vec3 at = spark->Position();
      EXPECT_FLOAT_EQ(at.y, 1.5f);
      EXPECT_TRUE(at.x >= lowX && at.x <= highX) << at.x << " for a bear at " << bear.x;
      EXPECT_TRUE(at.z >= lowZ && at.z <= highZ) << at.z << " for a bear at " << bear.z;
      const float yaw = EulerAngles(spark->Rotation()).y;
      EXPECT_NEAR(yaw, std::round(yaw), 0.01f);
    }
  }

  // In a paused game they hold still.
  const Vec3 before = sparks.Child(0).Position();
  Time::SetScale(0.05f);
  driver.Frames(3);
  EXPECT_EQ(sparks.Child(0).Position(), before);
}

}  // namespace
}  // namespace Qel
