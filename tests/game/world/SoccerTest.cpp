/*
 * Plays the playground's soccer pitch by placing the ball and giving it a velocity, then reads the
 * scores, the scoreboard and the secret door. The fixture first stands the bear on the match
 * plate, so each test starts with the ball in play.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "engine/world/World.h"
#include "game/world/physics/QelRigidbody.h"
#include "game/world/puzzles/Soccer.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

struct Soccer : PlayTest {
  Soccer() {
    driver.StartIn("test_level");
    StandOn("Match plate");
  }

  static Object& Pitch() { return *FindObject("Soccer pitch"); }
  static SoccerMatch& Match() { return Pitch().Require<SoccerMatch>(); }
  static Rigidbody& Ball() { return FindObject("Soccer pitch/Ball")->Require<Rigidbody>(); }
  // Drops the bear on the plate, gives it 1.5 s to act, then moves it 3 units back so that it no
  // longer stands there.
  void StandOn(std::string_view plate) {
    driver.Place(FindObject(plate)->Position() + VEC_UP * 0.5f);
    driver.Wait(1.5f);
    driver.Place(FindObject(plate)->Position() - VEC_FORWARD * 3.0f + VEC_UP * 0.5f);
  }
  /// Sends the ball from a point of the goal's own frame along its z.
  static void Roll(std::string_view goal, float fromZ, float speed) {
    const Object& frame = *FindObject(goal);
    Ball().SetPosition(frame.TransformPoint({0, 0.6f, fromZ}));
    Ball().SetVelocity(frame.Forward() * speed);
  }
};

TEST_F(Soccer, ABallThroughTheBackScoresOnceUntilItComesBack) {
  EXPECT_TRUE(Ball().GetObject().IsActive());
  Roll("East goal", 0, -6);  // out through the mouth
  driver.Wait(0.5f);
  EXPECT_EQ(Match().GetScores()[0], 0);

  // From z = -2 at speed 8 the ball has about 4 units to go in 0.5 s, enough to pass the goal's
  // origin and leave by the back. The second roll comes before the ball has returned to the
  // centre, so the score stays at 1.
  Roll("East goal", -2, 8);
  driver.Wait(0.5f);
  Roll("East goal", -2, 8);
  driver.Wait(0.5f);
  EXPECT_EQ(Match().GetScores(), (std::array{1, 0}));
  EXPECT_EQ(FindObject("Scoreboard/Face/Left")->Require<Text>().GetText(), "1");

  driver.Wait(5);
  EXPECT_LT(Distance(Ball().GetObject().Position(), FindObject("Centre spot")->Position()), 1.1f);
  Roll("West goal", -2, 8);
  driver.Wait(0.5f);
  EXPECT_EQ(Match().GetScores(), (std::array{1, 1}));
}

TEST_F(Soccer, PlatesChangeTheBallAndTheGoals) {
  StandOn("Big ball plate");
  EXPECT_NEAR(Ball().GetObject().LocalScale().x, 1.8f, 0.01f);
  EXPECT_EQ(Ball().Require<QelRigidbody>().kickForce, 200);
  StandOn("Other goals plate");
  EXPECT_FALSE(FindObject("East goal"));
  Roll("North goal", -2, 8);
  driver.Wait(1);
  EXPECT_EQ(Match().GetScores()[0], 1);
}

TEST_F(Soccer, ThePitchTakesStrayBallsAndAKickedBallOpensTheDoor) {
  // Both objects fall onto the pitch, and only the one on the SoccerBall layer is taken away.
  Load(R"(
- {name: Stray ball, layer: SoccerBall, at: [-65, 3, -76], SphereCollider: 0.5, Rigidbody: {}}
- {name: Crate, at: [-63, 3, -76], BoxCollider: 1, Rigidbody: {}})");
  driver.Wait(0.5f);
  EXPECT_FALSE(FindObject("Stray ball"));
  EXPECT_TRUE(FindObject("Crate"));
  EXPECT_TRUE(Ball().GetObject().IsActive());

  const Object& door = *FindObject("Secret door");
  Ball().SetPosition(door.Position() + Vec3(0, 1, -3));
  Ball().SetVelocity(VEC_FORWARD * 10.0f);
  // The ball needs about 0.3 s for the 3 units to the door, and the rest is for the door to sink.
  driver.Wait(4);
  EXPECT_TRUE(door.Require<SoccerSecretDoor>().IsOpened());
  EXPECT_NEAR(door.Position().y, -5.1f, 0.01f);
  EXPECT_FALSE(FindObject("Soccer pitch/Ball"));
}

}  // namespace
}  // namespace Qel
