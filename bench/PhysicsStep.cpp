// The cost of one physics step in a full level, by the number of static colliders.

#include <benchmark/benchmark.h>

#include "engine/app/App.h"
#include "engine/motor/CharacterMotor.h"
#include "engine/motor/Motors.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Type.h"

namespace Qel {
namespace {

// Fills a level with static boxes, triggers, crates and circling characters, lets it settle, then
// times the physics and motor phases without the rest of a frame. Both systems begin their step
// before the motors move, the physics world steps after them, and interpolation comes last. The
// level carries over from one iteration to the next.
constexpr int TRIGGERS = 300, MOTORS = 30, CRATES = 20;
constexpr float TILE = 4;

/// Runs in circles.
struct Runner : Component, IMotorController {
  void UpdateMotorVelocity(Vec3& velocity, float deltaTime) override {
    heading += 90 * deltaTime;
    const bool isGrounded = Require<CharacterMotor>().Grounding().isStableOnGround;
    // Only the vertical speed carries over: it is zero on stable ground, and in the air falls by
    // 0.6 a call, whatever `deltaTime` is.
    velocity = WithY(Euler(0, heading, 0) * Vec3(0, 0, 7), isGrounded ? 0 : velocity.y - 0.6f);
  }
  float heading = 0;
};

Object& Put(Vec3 position) {
  Object& object = Object::Create("Thing");
  object.SetPosition(position);
  return object;
}

/// Uneven tiles with pillars among them, and everything else in the middle.
void BuildLevel(int statics, int motors) {
  // Rounded up so that the square holds them all: 2000 gives 45, with the last row part empty.
  const int side = CeilToInt(std::sqrt(static_cast<float>(statics)));
  for (int i = 0; i < statics; ++i) {
    const int x = i % side - side / 2, z = i / side - side / 2;
    // Tile (2, 1) gives 11 % 11 = 0, a pillar with its top at 3; tile (1, 1) gives 8, a top at
    // 0.2.
    const int pattern = std::abs(x * 3 + z * 5) % 11;
    const float top = pattern == 0 ? 3 : 0.1f * (pattern % 3);
    Put({x * TILE, top - TILE / 2, z * TILE}).Add<BoxCollider>().SetSize(Vec3(TILE));
  }
  for (int i = 0; i < TRIGGERS; ++i) {
    Put({i % 20 * 5 - 50, 1, i / 20 * 5 - 35}).Add<SphereCollider>().SetTrigger(true);
  }
  for (int i = 0; i < CRATES; ++i) {
    Object& crate = Put({(i - 10) * TILE, 4, 60});
    crate.Add<BoxCollider>();
    crate.Add<Rigidbody>();
  }
  for (int i = 0; i < motors; ++i) {
    Object& runner = Put({i % 6 * 12 - 30, 4, i / 6 * 12 - 24});
    runner.Add<CharacterMotor>().SetController(&runner.Add<Runner>());
  }
}

void Step(benchmark::State& state) {
  App app({});
  BuildLevel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  // Crates and runners start at height 4, so they land before the timing starts.
  for (int i = 0; i < 300; ++i) app.RunFrame(Time::STEP);

  PhysicsWorld& physics = PhysicsWorld::Get();
  Motors& motors = Motors::Get();
  for (auto _ : state) {
    physics.BeginStep();
    motors.BeginStep();
    motors.Step();
    physics.Step();
    physics.Interpolate();
    motors.Interpolate();
  }
}

// The runs without motors are the baseline that shows what the 30 add.
BENCHMARK(Step)
    ->ArgNames({"statics", "motors"})
    ->ArgsProduct({{2000, 8000}, {0, MOTORS}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Qel
