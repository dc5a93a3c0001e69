// Snowballs, a block of ice that melts round its key, and the snowmen that guard a chest.
#include "engine/animation/AnimationPlayer.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerBearController.h"
#include "game/world/collectibles/Chest.h"
#include "game/world/hazards/Snowball.h"
#include "game/world/props/SnowmanTrigger.h"
#include "game/world/puzzles/SnowmenMiniGame.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

// These tests load only the objects they write out, with no level and no bear. The snowmen further
// down need both.
struct FrostPieces : GameTest {};

TEST_F(FrostPieces, ASnowballFliesAlongItsFacingInAnArcAndMeltsAfterThreeSeconds) {
  Load("- {name: Ball, at: [0, 5, 0], turn: 90, Snowball: {}}");
  // One frame lets the ball come to life before its start is noted. Turned by 90, it flies along
  // +x, at about 15 a second.
  Frames();
  const Vec3 start = At("Ball").Position();
  Wait(1);
  const Vec3 flown = At("Ball").Position() - start;
  EXPECT_NEAR(flown.x, 15, 0.4f);
  EXPECT_NEAR(flown.z, 0, 0.01f);
  EXPECT_NEAR(flown.y, 2 - 2.5f, 0.25f);  // thrown up at 2, pulled down at 5 a second squared
  // Together with the second above this makes 3.1 s, just past the ball's life of three.
  Wait(2.1f);
  EXPECT_FALSE(FindObject("Ball"));
}

TEST_F(FrostPieces, AThrowerThrowsACopyAlongItsFacingAtEachInterval) {
  // Registers the template under the name that the spawner's "use: thrown" refers to.
  Provide("templates/thrown.yaml", "name: Thrown\nSnowball: {}");
  Load(
      "- {name: Thrower, at: [0, 2, 0], SnowballSpawner: {snowball: {use: thrown}, interval: 1, "
      "delay: 0.5}}");
  const auto thrown = [] { return FindAll<Snowball>().size(); };
  Frames();
  EXPECT_EQ(thrown(), 0U);
  Wait(0.6f);
  EXPECT_EQ(thrown(), 1U);
  // Throws fall at 0.5, 1.5 and 2.5 s, so at 2.6 s there are three.
  Wait(2);
  EXPECT_EQ(thrown(), 3U);
  Wait(2);  // the first two have melted
  // By 4.6 s two more have been thrown, at 3.5 and 4.5, and the two oldest have passed their three
  // seconds: 5 - 2 = 3.
  EXPECT_EQ(thrown(), 3U);
}

TEST_F(FrostPieces, OnlySomethingHotMeltsTheIceAndTheKeyDropsWhereItStood) {
  // Two like blocks, each overlapped by a sphere: the block reaches to z = 1 and the sphere begins
  // at 1.2 - 0.6 = 0.6. Only the first sphere is tagged Hot, so the tag alone decides which one
  // melts.
  Load(R"(
- {name: Block, at: [0, 1, 0], BoxCollider: {size: 2, isTrigger: true}, MeltingIce: {iceTransform: Ice, key: Key},
   children: [{name: Ice}]}
- {name: Key, at: [0, 20, 0]}
- {name: Ember pot, tag: Hot, at: [0, 1, 1.2], Rigidbody: {isKinematic: true}, SphereCollider: {radius: 0.6, isTrigger: true}}
- {name: Cold block, at: [10, 1, 0], BoxCollider: {size: 2, isTrigger: true}, MeltingIce: {iceTransform: Cold ice, key: Other key},
   children: [{name: Cold ice}]}
- {name: Other key, at: [10, 20, 0]}
- {name: Snowball, at: [10, 1, 1.2], Rigidbody: {isKinematic: true}, SphereCollider: {radius: 0.6, isTrigger: true}}
)");
  Wait(1);
  EXPECT_NEAR(At("Block/Ice").LocalScale().x, 0.6f, 0.03f);
  EXPECT_EQ(At("Cold block/Cold ice").LocalScale().x, 1);
  Wait(1.2f);
  EXPECT_FALSE(FindObject("Block/Ice"));
  // The key waits at height 20 and must end at the block's own place, while the other key has not
  // moved.
  EXPECT_TRUE(Near(At("Key").Position(), {0, 1, 0}));
  EXPECT_TRUE(Near(At("Other key").Position(), {10, 20, 0}));
}

struct Snowmen : PlayTest {
  Snowmen() { Play("scene test_level"); }
};

TEST_F(Snowmen, TheChestOpensOnlyOnceEverySnowmanIsDown) {
  Load(R"(
- {name: First snowman, use: world/snowman, at: [0, 0, 30]}
- {name: Second snowman, use: world/snowman, at: [6, 0, 30]}
- {name: Snow prize, use: pickups/emote_chest, at: [12, 0, 30]}
- name: Snowmen game
  SnowmenMiniGame: {snowmenTriggers: [First snowman, Second snowman], cageClip: Cage, cageCollider: Cage, chest: Snow prize}
  children:
    - name: Cage
      at: [12, 0, 30]
      BoxCollider: {size: 3}
      AnimationPlayer: {autoPlay: false, clip: {length: 1, Bars: {y: [0, 4]}}}
      children: [{name: Bars}]
)");
  // Gives the mini game time to start and lock the chest before anything is checked.
  driver.Frames(2);
  const Chest& chest = FindObject("Snow prize")->Require<Chest>();
  const Collider& cage = FindObject("Snowmen game/Cage")->Require<Collider>();
  EXPECT_TRUE(chest.IsLocked());

  // Stands the bear right where the first snowman is, which knocks it down. One of two must leave
  // chest and cage shut.
  Play("place 0 0 30\nwait 0.5");
  EXPECT_TRUE(chest.IsLocked());
  EXPECT_TRUE(cage.IsEnabled());

  // A reset stands the first one up again, and the second is not the last.
  FindObject("Snowmen game")->Require<SnowmenMiniGame>().ResetMiniGame();
  Play("place 6 0 30\nwait 0.5");
  EXPECT_TRUE(chest.IsLocked());
  // Comes at the first snowman from 4 in front of it, so that the bear enters its place afresh.
  Play("place 0 0 26\nwait 0.3\nplace 0 0 30\nwait 0.5");
  EXPECT_FALSE(chest.IsLocked());
  EXPECT_FALSE(cage.IsEnabled());
  // The clip lasts 1 s and does not start by itself, so if it is running half a second later, the
  // game has started it.
  EXPECT_TRUE(FindObject("Snowmen game/Cage")->Require<AnimationPlayer>().IsPlaying());
}

}  // namespace
}  // namespace Qel
