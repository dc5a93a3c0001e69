/*
 * Drives a CharacterMotor over ground built from blocks and checks where its feet end, in how many
 * steps it lacked stable ground and whether it overlaps the geometry. Walker is the motor's
 * controller: in each step the motor calls it back, and it turns the walk and rise set by the test
 * into a velocity. A test first builds the ground, then calls Spawn, which points motor and walker
 * at the newest character, and then Walk, which runs the steps. Walk, Feet and IsEmbedded use
 * those pointers, so they need a Spawn before them.
 */
#include "engine/base/Random.h"
#include "engine/motor/CharacterMotor.h"
#include "engine/motor/PlatformMover.h"
#include "engine/physics/Physics.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

/// Walks, falls and jumps the way a player does.
struct Walker : Component, IMotorController {
  void OnCreate() override { Require<CharacterMotor>().SetController(this); }
  void BeforeMotorUpdate(float) override {
    if (onBefore) onBefore();
  }
  void UpdateMotorVelocity(Vec3& velocity, float deltaTime) override {
    const CharacterMotor& motor = Require<CharacterMotor>();
    // Gravity of 30 acts unless the motor stands on stable ground and is not rising. A positive
    // rise is kept even on the ground, so a jump that a test sets is not wiped out by the step
    // that starts it.
    rise = motor.Grounding().isStableOnGround && rise <= 0 ? 0 : rise - 30 * deltaTime;
    velocity = walk + motor.Up() * rise;
  }
  void UpdateMotorRotation(Quat& rotation, float) override {
    if (turnTo) rotation = *std::exchange(turnTo, std::nullopt);
  }
  void AdjustHitStability(Collider&, Vec3, Vec3, Vec3, Quat, HitStabilityReport& report) override {
    // While it rises, no hit may count as stable, or the ground it is just leaving could hold it.
    if (rise > 0) report.isStable = false;
  }
  // Counts finished updates, so a test can tell that a step ran to its end although a callback
  // disabled or removed the motor.
  void AfterMotorUpdate(float) override { ++steps; }

  Vec3 walk;
  std::optional<Quat> turnTo;  // once, in the next step
  float rise = 0;
  int steps = 0;
  std::function<void()> onBefore;
};

struct Drift : Component, IMoverController {
  void OnCreate() override { Require<PlatformMover>().SetController(this); }
  void UpdateMovement(Vec3& position, Quat& rotation, float deltaTime) override {
    position += velocity * deltaTime;
    // The turn is multiplied from the left, so it goes about the world's up axis, by spin degrees
    // a second.
    rotation = Euler(0, spin * deltaTime, 0) * rotation;
  }

  Vec3 velocity;
  float spin = 0;
};

/// Every test runs on box colliders and on meshes.
class MotorTest : public WorldTest, public testing::WithParamInterface<bool> {
 protected:
  MotorTest() { Register<Walker, Drift>(); }

  static std::string Spell(Vec3 v) { return fmt::format("[{}, {}, {}]", v.x, v.y, v.z); }

  // The test parameter picks a box collider or a mesh of the same size. The text in more is put in
  // as further fields of the object; when it is empty, a trailing comma is left, which YAML allows
  // in braces.
  Object& Block(Vec3 at, Vec3 size, Vec3 turn = VEC_ZERO, const std::string& more = "") {
    const std::string name = fmt::format("Block{}", ++_count);
    Load(fmt::format("- {{name: {}, at: {}, turn: {}, {}: {}, {}}}", name, Spell(at), Spell(turn),
                     GetParam() ? "MeshCollider" : "BoxCollider",
                     GetParam() ? "{mesh: {box: " + Spell(size) + "}}" : Spell(size), more));
    return At(name);
  }
  Object& Floor() { return Block({0, -1, 0}, {200, 2, 200}); }
  /// Rises toward +z through the origin.
  Object& Slope(float angle) {
    // The block is 2 thick, so moving its centre one unit along its own tilted down direction
    // brings the top face through the origin.
    return Block(Euler(-angle, 0, 0) * VEC_DOWN, {40, 2, 80}, {-angle, 0, 0});
  }

  // Returns after half a second with walk still zero, so the character has dropped and settled
  // before the test begins. Earlier characters stay in the world and keep their last walk.
  void Spawn(Vec3 at, Vec3 turn = VEC_ZERO) {
    // Blocks and characters share one counter, so names stay unique within a test and At finds the
    // right object.
    const std::string name = fmt::format("Bear{}", ++_count);
    Load(
        fmt::format("- {{name: {}, at: {}, turn: {}, layer: Player, Walker: {{}}, CharacterMotor: "
                    "{{radius: 0.4, height: 1.4, maxSlope: 50, stableGroundLayers: [Default]}}}}",
                    name, Spell(at), Spell(turn)));
    motor = &At<CharacterMotor>(name);
    walker = &At<Walker>(name);
    Wait(0.5f);
  }

  /// Says how many of the steps found no stable ground.
  int Walk(Vec3 velocity, float seconds) {
    // The velocity stays set after the return, so a later Wait goes on walking with it.
    walker->walk = velocity;
    int airborne = 0;
    // Rounding keeps a duration such as 0.06 seconds at three whole steps when the division falls
    // just short.
    for (int i = 0; i < RoundToInt(seconds / Time::STEP); ++i) {
      Frames();
      airborne += !motor->Grounding().isStableOnGround;
    }
    return airborne;
  }

  Vec3 Feet() const { return motor->Position(); }
  bool IsEmbedded() const {
    // The ends of this capsule lie 0.4 and 1.0 above the feet, just like those of a motor with
    // radius 0.4 and height 1.4, but its radius is 0.37. Touching a wall, or sinking in by less
    // than 0.03, is therefore not reported.
    return !Physics::OverlapCapsule(Feet() + motor->Up() * 0.4f, Feet() + motor->Up(), 0.37f,
                                    LayerMask::Of({0}))
                .empty();
  }

  CharacterMotor* motor = nullptr;
  Walker* walker = nullptr;

 private:
  int _count = 0;
};

INSTANTIATE_TEST_SUITE_P(On, MotorTest, testing::Bool(),
                         [](const auto& run) { return run.param ? "Meshes" : "Boxes"; });

TEST_P(MotorTest, RestsWithoutJitterOrCreep) {
  Slope(35);
  Spawn({0, 1, 0});
  const Vec3 rest = Feet();
  EXPECT_EQ(Walk(VEC_ZERO, 2), 0);
  // Compared exactly: even the smallest movement per step on the slope would show here.
  EXPECT_EQ(Feet(), rest);
  // Spawned above z = 0, it must not have slid downhill while it settled either.
  EXPECT_NEAR(rest.z, 0, 1e-3f);
}

// A motor takes its object's pose as true only when it has heard that the object moved.
TEST_P(MotorTest, TakesOverAMoveOfItsObjectOrOfAParentByOtherCode) {
  Floor();
  Load("- {name: Holder}");
  Spawn({0, 0, 0});
  Object& bear = motor->GetObject();
  bear.SetParent(&At("Holder"));
  bear.SetPosition({2, 0, 0});
  EXPECT_TRUE(Near(Feet(), {2, 0, 0}));
  Walk(VEC_ZERO, 0.2f);
  EXPECT_TRUE(Near(Feet(), {2, 0, 0}, 1e-3f));
  At("Holder").SetPosition({0, 0, 3});
  EXPECT_TRUE(Near(Feet(), {2, 0, 3}));
  Walk(VEC_ZERO, 0.2f);
  EXPECT_TRUE(Near(bear.Position(), {2, 0, 3}, 1e-3f));
}

TEST_P(MotorTest, CrossesSeamsOfFloorsAndWallsFarFromTheOrigin) {
  for (int i = 0; i < 30; ++i) {
    // The floor is a row of blocks one unit long with their tops at y = 50. The wall blocks have
    // their face at x = 300.5, which a character of radius 0.4 standing at 300.1 just touches.
    Block({300, 49.5f, 300 + i}, {4, 1, 1});
    Block({301, 51, 300 + i}, {1, 2, 1});
  }
  Spawn({300.1f, 50, 300});
  EXPECT_EQ(Walk({3, 0, 7}, 4), 0);
  // The walk presses into the wall at 3 while moving along it at 7, so x must stay put and z must
  // grow by 7 * 4 = 28, with no seam catching it.
  EXPECT_TRUE(Near(Feet(), {300.1f, 50, 328}, 0.01f));
}

TEST_P(MotorTest, KeepsItsSpeedAndItsFeetOnSlopes) {
  Slope(40);
  // A level block that begins where the slope ends, 40 units up along it, with its top at the
  // height of that crest.
  Block(Euler(-40, 0, 0) * Vec3(0, 0, 40) + Vec3(0, -1, 20), {40, 2, 40});
  Spawn({0, 0.5f, 0});
  const Vec3 start = Feet();
  EXPECT_EQ(Walk({0, 0, 10}, 1), 0);
  // The distance is measured along the slope: a level velocity of 10 must still cover 10 units in
  // a second when the ground rises.
  EXPECT_NEAR(Distance(Feet(), start), 10, 0.02f);
  EXPECT_EQ(Walk({0, 0, 20}, 2), 0) << "over the crest";
  EXPECT_EQ(Walk({0, 0, -20}, 3), 0) << "and down again";
}

TEST_P(MotorTest, StaysOnRollingGround) {
  Load(GetParam() ? "- {name: Hills, MeshCollider: {mesh: {field: [[0, 2, 0, 1], [1, -1, 3, 0], "
                    "[0, 1, -1, 2], [2, 0, 1, 0]], size: [40, 40], curve: 5}}}"
                  : "- {name: Dome, at: [0, -38, 0], SphereCollider: 40}");
  Spawn({-8, 3.5f, 0});
  Wait(1);
  // The heading turns by 3 degrees in every step, so 240 steps make two full circles, which keeps
  // the course near its start.
  for (int heading = 0; heading < 720; heading += 3) {
    const Vec3 before = Feet();
    ASSERT_EQ(Walk(Euler(0, heading, 0) * Vec3(0, 0, 14), Time::STEP), 0) << heading;
    ASSERT_NEAR(Distance(before, Feet()), 14 * Time::STEP, 0.04f) << heading;
  }
}

TEST_P(MotorTest, CannotClimbASlopeOverTheLimit) {
  Floor();
  Slope(55);
  Spawn({0, 0, -2});
  // At 55 degrees the slope is over the limit of 50, so the forward part of the walk is blocked at
  // its foot while the sideways part goes on: 1 * 2 = 2 units in x.
  EXPECT_EQ(Walk({1, 0, 8}, 2), 0);
  EXPECT_NEAR(Feet().y, 0, 0.01f);
  EXPECT_NEAR(Feet().x, 2, 0.01f);
  // The second try jumps onto the slope and must slide back down to the floor.
  walker->rise = 10;
  Walk({0, 0, 8}, 1.5f);
  EXPECT_NEAR(Feet().y, 0, 0.01f);
}

TEST_P(MotorTest, ClimbsStepsUpToTheLimitOnly) {
  Floor();
  float x = 0;
  for (const float height : {0.05f, 0.2f, 0.4f, 0.43f, 1.0f}) {
    for (const float speed : {0.5f, 4.0f, 20.0f}) {
      Block({x += 5, height / 2, 6}, {3, height, 10});
      Spawn({x, 0, 0});
      EXPECT_EQ(Walk({0, 0, speed}, 2 / speed), 0) << height << " at " << speed;
      // The block's front is at z = 6 - 5 = 1. A step up to 0.4 is climbed and the walk ends at z
      // = 2; a higher one stops the character one radius before the front, at 0.6.
      const Vec3 expected = height <= 0.4f ? Vec3(x, height, 2) : Vec3(x, 0, 0.6f);
      EXPECT_TRUE(Near(Feet(), expected, 0.02f)) << height << " at " << speed;
      // This character stays in the world, so it must stop before the next one is spawned.
      walker->walk = VEC_ZERO;
    }
  }
}

TEST_P(MotorTest, RunsUpAndDownStairs) {
  Floor();
  // The tops go up by 0.25 from 0.25 to 2.5, and each front edge lies 0.35 behind the one before,
  // the first at z = 1.
  for (int i = 0; i < 10; ++i) Block({0, 0.25f * i, 11 + 0.35f * i}, {4, 0.5f, 20});
  Spawn(VEC_ZERO);
  EXPECT_EQ(Walk({0, 0, 8}, 1), 0);
  EXPECT_TRUE(Near(Feet(), {0, 2.5f, 8}, 0.05f));
  EXPECT_EQ(Walk({0, 0, -5}, 2), 0);
  EXPECT_NEAR(Feet().y, 0, 0.01f);
}

TEST_P(MotorTest, LeavesALedgeAtFullHeight) {
  Floor();
  Block({0, 0.35f, 0}, {40, 0.7f, 2});
  for (const float speed : {1.0f, 4.0f, 12.0f}) {
    Spawn({speed, 0.7f, 0});
    while (Walk({0, 0, speed}, Time::STEP) == 0) ASSERT_NEAR(Feet().y, 0.7f, 0.005f);
    // The loop ends with the first step off the ground. Until then the round foot may not sink
    // over the edge, and a single step of gravity costs only about 0.01.
    EXPECT_GT(Feet().y, 0.68f);
  }
}

TEST_P(MotorTest, AVetoOrAForcedUngroundingLetsGoOfTheGround) {
  Floor();
  Spawn(VEC_ZERO);
  walker->rise = 3;
  EXPECT_EQ(Walk(VEC_ZERO, 0.06f), 3);
  // With steps of 0.02 seconds the rise of 3 becomes 2.4, 1.8 and 1.2, which lifts the feet by
  // 0.048 + 0.036 + 0.024 = 0.108.
  EXPECT_GT(Feet().y, 0.1f);
  Wait(1);

  // The time without ground must not run out while the motor is disabled: after a second switched
  // off, the five steps that make up 0.1 seconds are still to come.
  motor->ForceUnground(0.1f);
  motor->SetEnabled(false);
  Wait(1);
  motor->SetEnabled(true);
  EXPECT_EQ(Walk(VEC_ZERO, 1), 5);
}

TEST_P(MotorTest, GetsOutOfAcuteCornersLowCeilingsAndPits) {
  Floor();
  // The two walls close in on each other toward +z, and the plate at x = 20 comes down in the same
  // direction, so the character walks into an ever tighter space.
  Block({-1, 1, 5}, {0.2f, 2, 12}, {0, 10, 0});
  Block({1, 1, 5}, {0.2f, 2, 12}, {0, -10, 0});
  Block({20, 1.5f, 5}, {4, 0.2f, 12}, {15, 0, 0});
  for (const float x : {0.1f, 20.0f}) {
    Spawn({x, 0, 0});
    EXPECT_EQ(Walk({0, 0, 8}, 2), 0);
    const Vec3 deepest = Feet();
    Walk({0, 0, 8}, 0.5f);
    EXPECT_TRUE(Near(Feet(), deepest));
    EXPECT_FALSE(IsEmbedded());
    Walk({0, 0, -4}, 0.5f);
    // Backing out at 4 for half a second must give the full 2 units, so nothing holds the
    // character in the corner.
    EXPECT_TRUE(Near(Feet(), deepest - Vec3(0, 0, 2), 0.01f));
  }

  // Two crossed plates make a pit whose sides, at 70 degrees, are each too steep to stand on.
  Block({40, 5, 0}, {4, 0.2f, 6}, {70, 0, 0});
  Block({40, 5, 0}, {4, 0.2f, 6}, {-70, 0, 0});
  Spawn({40, 7, 0.1f});
  EXPECT_EQ(Walk(VEC_ZERO, 0.5f), 0) << "wedged counts as standing";
  EXPECT_GT(Feet().y, 5);
}

TEST_P(MotorTest, NeitherTunnelsNorStaysEmbedded) {
  Floor();
  Block({0, 2, 11.3f}, {20, 4, 0.1f});
  Spawn(VEC_ZERO);
  Walk({0, 0, 100}, 0.5f);
  // At speed 100 one step is far longer than the wall is thick. The wall's near face is at 11.3 -
  // 0.05 = 11.25, and the radius of 0.4 leaves the feet at 10.85.
  EXPECT_TRUE(Near(Feet(), {0, 0, 10.85f}));

  Block({30, 3, 0}, {6, 6, 6});
  // The starts are deep inside the box, just inside its side, and sunk into the floor.
  for (const Vec3& at : {Vec3(30, 3.5f, 0), Vec3(32.9f, 0, 0), Vec3(20, -0.6f, 0)}) {
    Spawn(at);
    EXPECT_FALSE(IsEmbedded());
    EXPECT_GT(Feet().y, -0.01f);
    // Out of the box means on its top at y = 6 or more than 3 units from its centre in x.
    EXPECT_TRUE(Feet().y > 5.99f || std::abs(Feet().x - 30) > 3) << Spell(Feet());
  }
}

TEST_P(MotorTest, RidesAMoverWithoutDrift) {
  const std::pair<Vec3, float> motions[] = {
      {{0, 8, 0}, 0}, {{0, -30, 0}, 0}, {{6, 0, 3}, 0}, {{0, 0, 0}, 120}, {{0, 2, 2}, -70}};
  float x = 0;
  for (const auto& [velocity, spin] : motions) {
    Object& platform = Block({x -= 40, -0.5f, 0}, {8, 1, 8}, {}, "PlatformMover: {}, Drift: {}");
    // It stands 3 units off the centre, so a spinning platform has to carry it round as well as
    // turn it.
    Spawn({x + 3, 0.2f, 0});
    // The motion begins only now, after the character has settled on a platform at rest.
    platform.Require<Drift>().velocity = velocity;
    platform.Require<Drift>().spin = spin;
    EXPECT_EQ(Walk(VEC_ZERO, 4), 0);
    EXPECT_TRUE(
        Near(platform.InverseTransformPoint(motor->GetObject().Position()), {3, 0.5f, 0}, 0.02f));
    // The comparison is made in the platform's own space, so slipping in any step adds up over the
    // four seconds.
    const PlatformMover& mover = platform.Require<PlatformMover>();
    EXPECT_LT(Angle(motor->Rotation(), mover.Rotation()), 0.5f);
    ASSERT_TRUE(motor->AttachedBody());
    EXPECT_TRUE(
        Near(motor->VelocityFrom(*motor->AttachedBody()), mover.PointVelocity(Feet()), 0.2f));
  }
}

TEST_P(MotorTest, IsStoppedByMotorsAndPushesBodies) {
  Floor();
  Spawn({0, 0, 3});
  Spawn(VEC_ZERO);
  Walk({0, 0, 4}, 2);
  // The motor spawned last is the one that walks. It stops two radii before the other: 3 - 0.8 =
  // 2.2.
  EXPECT_TRUE(Near(Feet(), {0, 0, 2.2f}, 0.01f));

  Object& crate = Block({10, 0.5f, 2}, VEC_ONE, {}, "Rigidbody: 2");
  Spawn({10, 0, 0});
  Walk({0, 0, 4}, 2);
  EXPECT_GT(crate.Position().z, 5);
}

TEST_P(MotorTest, WalksOnWallsAndCeilings) {
  for (const Vec3& turn : {Vec3(0, 0, 180), Vec3(0, 0, 90)}) {
    const Quat frame = Euler(turn);
    // The angle also serves as the x position, which keeps the two scenes apart.
    const Vec3 origin(turn.z, 0, 0);
    Block(origin + frame * Vec3(0, -1, 0), {20, 2, 20}, turn);
    Block(origin + frame * Vec3(0, 0.15f, 6), {4, 0.3f, 8}, turn);
    Spawn(origin + frame * VEC_UP, turn);
    // Both turns are about z, so a walk along z needs no turning. It goes from 0 to 4 and meets a
    // step 0.3 high at z = 2.
    EXPECT_EQ(Walk({0, 0, 4}, 1), 0);
    EXPECT_TRUE(Near(Feet(), origin + frame * Vec3(0, 0.3f, 4), 0.02f));
  }
}

// Leaning on the ground, it turns about the middle of its round foot, which stays where it was.
TEST_P(MotorTest, LeansOnTheGroundAboutItsFoot) {
  Floor();
  float x = 0;
  for (const Vec3& lean : {Vec3(30, 0, 0), Vec3(0, 0, -45)}) {
    Spawn({x += 10, 0, 0});
    const Vec3 foot = Feet() + motor->Up() * motor->Radius();
    walker->turnTo = Euler(lean);
    EXPECT_EQ(Walk(VEC_ZERO, 0.5f), 0);
    EXPECT_LT(Angle(motor->Up(), Euler(lean) * VEC_UP), 0.01f);
    EXPECT_TRUE(Near(Feet() + motor->Up() * motor->Radius(), foot, 0.002f))
        << Spell(Feet()) << " leaning " << Spell(lean);
    EXPECT_FALSE(IsEmbedded());
  }
}

TEST_P(MotorTest, ItsOwnCallbacksMayPlaceDisableOrRemoveIt) {
  Floor();
  Block({5, 1, 2}, {4, 2, 1});
  Spawn(VEC_ZERO);
  // Runs one frame with the action inside the motor's update, and expects that update to finish
  // exactly once whatever the action did to the motor.
  const auto stepWith = [&](std::function<void()> action) {
    walker->steps = 0;
    walker->onBefore = std::move(action);
    Frames();
    EXPECT_EQ(walker->steps, 1);
  };
  stepWith([&] { motor->SetPosition({5, 0, 0}); });
  EXPECT_TRUE(Near(motor->GetObject().Position(), {5, 0, 0}));
  stepWith([&] { motor->MoveTo({5, 0, 9}); });
  // Unlike SetPosition, MoveTo is stopped by what lies between: the block's face is at z = 1.5,
  // less the radius of 0.4.
  EXPECT_TRUE(Near(Feet(), {5, 0, 1.1f}));
  stepWith([&] {
    motor->SetEnabled(false);
    motor->SetEnabled(true);
  });
  // This has to come last, since motor points to nothing afterwards. Only the motor is destroyed,
  // so walker can still be read.
  stepWith([&] { DestroyImmediately(*motor); });
}

TEST_P(MotorTest, RefusesWhatIsNotFinite) {
  Floor();
  Spawn(VEC_ZERO);
  ExpectError("not finite");
  motor->SetPosition(Vec3(NAN));
  motor->MoveTo(Vec3(INFINITE));
  Walk(Vec3(NAN), 0.1f);
  // An ordinary walk afterwards shows that none of the refused values has stayed in the motor's
  // state.
  Walk({1, 0, 0}, 1);
  EXPECT_TRUE(Near(Feet(), {1, 0, 0}));
}

TEST_P(MotorTest, LongRandomWalkStaysOutOfTheGeometryAndRepeats) {
  RandomStream course(5);
  const auto any = [&](float least, float most) { return course.Range(least, most); };
  Floor();
  // Four walls at distance 12 enclose the course; each is 26 wide, so they overlap at the corners.
  for (const float turn : {0, 90, 180, 270}) {
    Block(Euler(0, turn, 0) * Vec3(0, 20, 12), {26, 40, 0.1f}, {0, turn, 0});
  }
  for (int i = 0; i < 70; ++i) {
    // Every third block stays level and the others tilt by up to 60 degrees, so there are slopes
    // on both sides of the limit.
    const float tilt = i % 3 == 0 ? 0 : 60;
    Block({any(-12, 12), any(-0.5f, 2), any(-12, 12)}, {any(0.2f, 4), any(0.1f, 2), any(0.2f, 4)},
          {any(-tilt, tilt), any(0, 360), any(-tilt, tilt)});
  }

  if (GetParam()) {
    Load(R"(
- name: Rough
  MeshCollider:
    mesh:
      - {field: [[0, 2, 0, 1], [1, -1, 3, 0], [0, 1, -1, 2], [2, 0, 1, 0]], size: [26, 26], curve: 4}
      - {rock: [3, 4, 3], at: [0, 1, 0], repeat: {count: 5, radius: 8}}
      - {cone: [1, 5], at: [3, 2, 3]}
      - {torus: [2, 0.4], at: [-3, 3, -3], turn: [50, 0, 0]})");
  } else {
    Load(
        "- {name: Log, at: [0, 1, 0], turn: [70, 0, 0], CapsuleCollider: {radius: 0.7, height: 5},"
        " repeat: {count: 6, radius: 7}}");
  }

  std::vector<Vec3> ends;
  for (int run = 0; run < 2; ++run) {
    Spawn({0, 6, 0});
    // Both runs start at the same place with the same seed, so they must end at exactly the same
    // point.
    RandomStream input(11);
    float travelled = 0;
    for (int step = 0; step < 30000; ++step) {
      if (step % 20 == 0) {
        walker->walk =
            Euler(0, input.Range(0.0f, 360.0f), 0) * Vec3(0, 0, input.Range(0.0f, 15.0f));
        // The random number is drawn before the ground is looked at, so the draw itself does not
        // depend on where the character stands.
        if (input.Range(0, 3) == 0 && motor->Grounding().isStableOnGround) walker->rise = 12;
      }
      const Vec3 before = Feet();
      Frames();
      travelled += Distance(before, Feet());
      ASSERT_FALSE(IsEmbedded()) << "step " << step;
      ASSERT_GT(Feet().y, -0.02f) << "step " << step;
      ASSERT_LT(std::max(std::abs(Feet().x), std::abs(Feet().z)), 12) << "step " << step;
      if (step % 3000 == 2999) {
        // The count starts again every 3000 steps, so getting stuck late cannot hide behind a long
        // way walked earlier.
        ASSERT_GT(std::exchange(travelled, 0), 30) << "stuck at step " << step;
      }
    }
    ends.push_back(Feet());
    // The first character must be gone before the second run, or the two would meet and the runs
    // would differ.
    DestroyImmediately(motor->GetObject());
  }
  EXPECT_EQ(ends[0], ends[1]);
}

}  // namespace
}  // namespace Qel
