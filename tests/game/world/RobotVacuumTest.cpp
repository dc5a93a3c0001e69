/*
 * Checks how the robot vacuum drives, bumps, turns and switches off, first alone in a walled room
 * and then shared by three players. In the room, movement orders and bumps are mostly sent as the
 * same remote calls that the game uses, and the tests read speed, yaw and position after timed
 * waits. The online test has each player publish where the next leg began and compares the
 * answers, since all copies must set off from one place.
 */
#include <cmath>
#include <optional>

#include "engine/net/Net.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Object.h"
#include "engine/world/World.h"
#include "game/core/QELUtils.h"
#include "game/online/sync/NetworkCompressor.h"
#include "game/world/props/RobotVacuum.h"
#include "support/game/GameTest.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

// A walled floor 100 across high over the playground's motor yard, with the vacuum facing +z and a
// wall 12 ahead of it.
constexpr const char* ROOM = R"(
- name: Room
  at: [0, 60, -150]
  children:
    - {name: Floor, at: [0, -0.5, 0], BoxCollider: [104, 1, 104]}
    - {name: Wall ahead, at: [0, 2, 15], BoxCollider: [104, 4, 2]}
    - {name: Wall behind, at: [0, 2, -51], BoxCollider: [104, 4, 2]}
    - {name: Wall left, at: [-51, 2, 0], BoxCollider: [2, 4, 104]}
    - {name: Wall right, at: [51, 2, 0], BoxCollider: [2, 4, 104]}
    - {name: Vacuum, use: titan_manor/robot_vacuum, at: [0, 0.02, 0]}
)";

// Looked up anew on every call, and the object must exist, as the result is used unchecked.
RobotVacuum& Vacuum() { return FindObject("Room/Vacuum")->Require<RobotVacuum>(); }
Vec3 VacuumAt() { return Vacuum().GetObject().Require<Rigidbody>().Position(); }
float YawOfVacuum() { return EulerAngles(Vacuum().GetObject().Require<Rigidbody>().Rotation()).y; }

struct Vacuums : PlayTest {
  Vacuums() {
    driver.StartIn("test_level");
    Load(ROOM);
    driver.Frames();
  }
  // The yaw must lie within 0 to 360, as it travels as a fraction of a turn in one byte. That
  // makes steps of about 1.4 degrees, so the yaw reached can be 0.7 off, and checks on it allow 1.
  void Steer(float yaw) {
    // As the decider would, with a leg of its own.
    Vacuum().Rpc(RpcTarget::All, &RobotVacuum::RpcInitialMovement,
                 QELUtils::Float01ToByte(yaw / 360), true, QELUtils::Float01ToByte(0.6f));
  }
};

TEST_F(Vacuums, DrivesFiveSecondsPausesTurnsAndSetsOffAgain) {
  // Toward +x a whole leg of five seconds at 8 a second covers 40, short of the wall's face at 50,
  // so no bump disturbs the timing.
  Steer(90);
  EXPECT_NEAR(YawOfVacuum(), 90, 1);
  const Vec3 start = VacuumAt();
  driver.Wait(2);
  EXPECT_NEAR(VacuumAt().x - start.x, 16, 0.5f);
  EXPECT_NEAR(VacuumAt().z - start.z, 0, 0.1f);
  EXPECT_NEAR(VacuumAt().y, start.y, 0.05f) << "it keeps to the floor";
  // Now 5.2 s into the leg: driving has ended and the turn has not begun, so both speeds are zero.
  driver.Wait(3.2f);
  EXPECT_EQ(Vacuum().Speed(), 0);
  EXPECT_EQ(Vacuum().RotationSpeed(), 0);
  driver.Wait(0.5f);
  EXPECT_EQ(Vacuum().RotationSpeed(), -1) << "turning right";
  const float turning = YawOfVacuum();
  driver.Wait(0.2f);
  // Adding 360 before the remainder keeps the difference right when the yaw passes through 0
  // during the turn.
  EXPECT_NEAR(std::fmod(turning - YawOfVacuum() + 360, 360), 10, 1.1f) << "50 degrees a second";
  driver.Wait(0.5f);
  EXPECT_EQ(Vacuum().Speed(), RobotVacuum::STRAIGHT_LINE_MOVEMENT_SPEED) << "a new leg";
  EXPECT_EQ(Vacuum().RotationSpeed(), 0);
}

TEST_F(Vacuums, BacksAwayFromAWallSadAndTurnsFarTherAtASecondBumpSoonAfter) {
  Steer(0);
  driver.WaitUntil(
      "the bump", [] { return Vacuum().IsSad(); }, 3);
  EXPECT_EQ(Vacuum().Speed(), -RobotVacuum::AVOID_OBSTACLE_MOVEMENT_SPEED);
  const float bump = Time::Now();
  // It backs off for half a second before it starts to turn; only the end of the turn clears the
  // sad face.
  driver.WaitUntil(
      "the turn", [] { return Vacuum().RotationSpeed() != 0; }, 1);
  EXPECT_NEAR(Time::Now() - bump, 0.5f, 0.03f);
  driver.WaitUntil(
      "a new leg", [] { return !Vacuum().IsSad(); }, 4);
  // Met head on, at a byte's 0.7 degrees: a turn of (90 - 0.7) / 50 seconds.
  EXPECT_NEAR(Time::Now() - bump, 0.5f + 89.3f / 50, 0.05f);
  EXPECT_EQ(Vacuum().Speed(), RobotVacuum::STRAIGHT_LINE_MOVEMENT_SPEED);

  const float second = Time::Now();
  // This bump is sent by hand as soon as the new leg starts, so it surely counts as following
  // closely on the first. The turn then aims for 180 degrees instead of 90.
  Vacuum().Rpc(RpcTarget::All, &RobotVacuum::RpcAvoidObstacle, 0.0f);
  EXPECT_TRUE(Vacuum().IsSad());
  driver.WaitUntil(
      "a new leg", [] { return !Vacuum().IsSad(); }, 5);
  EXPECT_NEAR(Time::Now() - second, 0.5f + 179.3f / 50, 0.05f) << "round, for a second bump";

  // One from behind needs no turn at all.
  const float behind = Time::Now() + 10;
  // Ten seconds are enough for the last bump to be forgotten, so this one is judged as a first. At
  // 170 degrees from head on it is already past the 90 that a turn would reach, which leaves just
  // the half second of backing off.
  driver.Wait(10);
  Vacuum().Rpc(RpcTarget::All, &RobotVacuum::RpcAvoidObstacle, 170.0f);
  driver.WaitUntil(
      "a new leg", [] { return !Vacuum().IsSad(); }, 2);
  EXPECT_NEAR(Time::Now() - behind, 0.5f, 0.05f);
}

TEST_F(Vacuums, AnAngleThatIsNoNumberChangesNothing) {
  Steer(0);
  driver.Wait(0.5f);
  // NaN fails every ordered comparison, so a plain range check can miss it. After half a second
  // the vacuum is still well short of the wall, so no real bump can blur the result.
  for (float angle : {NAN, INFINITY}) {
    Vacuum().Rpc(RpcTarget::All, &RobotVacuum::RpcAvoidObstacle, angle);
    driver.Frames();
    EXPECT_FALSE(Vacuum().IsSad());
    EXPECT_EQ(Vacuum().Speed(), RobotVacuum::STRAIGHT_LINE_MOVEMENT_SPEED);
  }
}

TEST_F(Vacuums, SwitchedOffItStopsDarkAndHeedsNoLegOrBumpAfter) {
  Steer(0);
  driver.Wait(0.5f);
  Vacuum().SwitchOff();
  const Vec3 off = VacuumAt();
  Steer(90);
  Vacuum().Rpc(RpcTarget::All, &RobotVacuum::RpcAvoidObstacle, 0.0f);
  // Longer than a five-second leg with its pause, so a next leg still waiting to start would show
  // up here too.
  driver.Wait(6);
  EXPECT_LT(glm::distance(VacuumAt(), off), 0.05f);
  EXPECT_NEAR(YawOfVacuum(), 0, 1);
  EXPECT_EQ(Vacuum().Speed(), 0);
  EXPECT_EQ(Vacuum().RotationSpeed(), 0);
  const Object& faces = *FindObject("Room/Vacuum/Model");
  EXPECT_FALSE(faces.Child(0).IsActiveSelf() || faces.Child(1).IsActiveSelf());
}

// Each player writes down where its vacuum stood as it set off on its next leg, which the decider
// chose for all, and checks that everyone wrote the same place.
void ExpectTheNextLegToStartAlike(OnlineGame& me, RobotVacuum& vacuum) {
  // Keeps the first start only, even if another leg begins before the wait ends.
  std::optional<Vec3> start;
  vacuum.OnMovementStart.Subscribe(&vacuum, [&] {
    if (!start) start = vacuum.GetObject().Require<Rigidbody>().Position();
  });
  me.WaitUntil(
      "a new leg", [&] { return start.has_value(); }, 10);
  // The handler refers to the local start, so it must be gone before this function returns.
  vacuum.OnMovementStart.Unsubscribe(&vacuum);
  Net::LocalMember().SetProperties({{"legX", start->x}, {"legZ", start->z}});
  // The properties need time to reach the other players before anyone reads them.
  me.Settle();
  const auto& host = me.MemberOf(0).GetProperties();
  for (int index = 1; index < 3; ++index) {
    const auto& theirs = me.MemberOf(index).GetProperties();
    EXPECT_NEAR(*theirs.Get<float>("legX"), *host.Get<float>("legX"), 0.05f) << index;
    EXPECT_NEAR(*theirs.Get<float>("legZ"), *host.Get<float>("legZ"), 0.05f) << index;
  }
}

TEST(SharedVacuum, SetsOffOnEachLegFromOnePlaceForAllALateJoinerTooAndIgnoresAForgedLeg) {
  PlayOnline(3, "level_4", [](OnlineGame& me) {
    // A lookup instead of a kept reference, because the player who drops out comes back to a new
    // copy of the level with another vacuum in it.
    const auto vacuum = [] { return FindObject("Bedroom/Robot vacuum")->Get<RobotVacuum>(); };
    // The third player goes silent before the meeting, so that it misses the legs sent until it
    // drops and has to learn the vacuum's state on its return.
    me.SetSilent(me.Index() == 2);
    me.Meet();
    if (me.Index() == 2) {
      me.Drop();  // having heard of no leg
      me.SetSilent(false);
    }
    me.Wait(9);  // back by then, in a fresh copy of the manor
    me.Meet();
    ExpectTheNextLegToStartAlike(me, *vacuum());

    // A guest sends a leg of its own, from far away: nobody moves the vacuum for it.
    const Vec3 before = vacuum()->GetObject().Require<Rigidbody>().Position();
    // Only the second player sends this, but all three run the check below.
    if (me.Index() == 1) {
      const Bytes far = NetworkCompressor::CompressVector2InLevelBounds({-90, -90});
      vacuum()->Rpc(RpcTarget::All, &RobotVacuum::RpcMovement, CompressedVector2{far}, uint8_t{0},
                    false, uint8_t{255});
    }
    me.Settle();
    const Vec3 after = vacuum()->GetObject().Require<Rigidbody>().Position();
    // The vacuum may go on driving while the players settle, so some movement is allowed; a jump
    // to (-90, -90) would be far more than 4.
    EXPECT_LT(Distance(Vec2(after.x, after.z), Vec2(before.x, before.z)), 4);
    me.Meet();
    // The forged leg must not have upset the order of legs either: the next real one again starts
    // alike for all three.
    ExpectTheNextLegToStartAlike(me, *vacuum());
  });
}

}  // namespace
}  // namespace Qel
