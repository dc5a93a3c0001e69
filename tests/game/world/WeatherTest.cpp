// Snow that hangs round the camera and comes back in at the far side of its box.
#include "engine/render/effects/ParticleSystem.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

constexpr float MARKER = 7;  // the start lifetime that tells the test's marker flake apart

struct Weather : PlayTest {
  // The camera settles first, so that the box stays put between two updates.
  Weather() { Play("scene test_level\nwait 3"); }

  /// A box 20 wide and 10 high, whose snow comes from nowhere but the test.
  ParticleSystem& LoadSnow(const std::string& weather) {
    Load(R"(
- name: Weather box
  turn: [90, 0, 0]
  ParticleSystem: {rate: 0, shape: Box, box: [20, 20, 10], lifetime: 100}
  WeatherParticles: )" +
         weather);
    driver.Frames(2);
    return FindObject("Weather box")->Require<ParticleSystem>();
  }
  /// Steps until the weather has dealt with its flakes once more, as a marker flake put high above
  /// the box shows by coming back into it; then takes the marker away.
  void WaitForAnUpdate(ParticleSystem& snow) {
    const auto marker = [&snow] {
      return std::ranges::find(snow.Particles(), MARKER, &Particle::startLifetime);
    };
    snow.Particles().push_back({.position = BoxMiddle() + Vec3(0, 1000, 0),
                                .remainingLifetime = 100,
                                .startLifetime = MARKER});
    for (int frame = 0; frame < 30 && marker()->position.y > BoxMiddle().y + 500; ++frame)
      driver.Frames(1);
    snow.Particles().erase(marker());
  }
  static Vec3 BoxMiddle() { return FindObject("Weather box")->Position(); }
  static Particle Flake(Vec3 position) {
    return {.position = position, .remainingLifetime = 1, .startLifetime = 100};
  }
};

TEST_F(Weather, FlakesThatLeaveTheBoxComeBackAtTheFarSideOneAxisAtATime) {
  ParticleSystem& snow =
      LoadSnow("{useExcludeBounds: true, excludeBounds: {center: [0, -500, 0], size: [4, 4, 4]}}");
  WaitForAnUpdate(snow);
  const Vec3 middle = BoxMiddle();
  const Vec3 corner = middle - Vec3(10, 5, 10);
  snow.Particles() = {
      Flake(middle + Vec3(13, 0, 0)),    // 3 beyond the far x side
      Flake(middle + Vec3(10, 0, 0)),    // on the face
      Flake(middle + Vec3(12, 0, -11)),  // out on x and on z
      Flake({0, -500, 0}),               // under the roof, and far out of the box
  };
  WaitForAnUpdate(snow);
  ASSERT_TRUE(Near(BoxMiddle(), middle, 0.05f));
  const std::vector<Particle>& flakes = snow.Particles();
  ASSERT_EQ(flakes.size(), 3U);
  EXPECT_TRUE(Near(flakes[0].position, {corner.x + 3, middle.y, middle.z}, 0.05f));
  EXPECT_GT(flakes[0].remainingLifetime, 99);
  EXPECT_TRUE(Near(flakes[1].position, middle + Vec3(10, 0, 0), 0.05f));
  EXPECT_LT(flakes[1].remainingLifetime, 1);
  EXPECT_TRUE(Near(flakes[2].position, {corner.x + 2, middle.y, middle.z - 11}, 0.05f));

  WaitForAnUpdate(snow);
  EXPECT_TRUE(Near(snow.Particles()[2].position, {corner.x + 2, middle.y, corner.z + 19}, 0.05f));
}

// Far from the camera, the box keeps to the bounds; bounds lower than it hold it at their middle.
TEST_F(Weather, TheBoxStaysWithinTheLevelsBoundsHoweverFarTheCameraIs) {
  ParticleSystem& snow =
      LoadSnow("{heightOffset: 10, worldBounds: {center: [300, 2, 0], size: [100, 4, 100]}}");
  WaitForAnUpdate(snow);
  const Vec3 middle = BoxMiddle();
  EXPECT_NEAR(middle.x, 260, 0.01f);
  EXPECT_NEAR(middle.y, 2, 0.01f);
  EXPECT_LE(std::abs(middle.z), 40.01f);
}

}  // namespace
}  // namespace Qel
