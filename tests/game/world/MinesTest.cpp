// Mine carts on their rails, and the gate that opens to carts of the right symbols in turn.
#include <fmt/core.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/world/World.h"
#include "game/world/mines/GrabbableMinekart.h"
#include "game/world/physics/GrabbableObject.h"
#include "game/world/physics/QelRigidbody.h"
#include "game/world/platforms/RigidbodySplineFollower.h"
#include "game/world/puzzles/DoorPuzzle.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

struct Rails : GameTest {
  /// A body that the rail has already taken, moving at `speed` along it.
  void LoadRider(const std::string& rail, float speed = 0) {
    Load(fmt::format(R"(
- {{name: Rail, Spline: {}}}
- name: Rider
  Rigidbody: {{useGravity: false}}
  SphereCollider: {{radius: 0.3}}
  SplineProjector: {{spline: Rail}}
  RigidbodySplineFollower: {{pathProjector: ., body: .}}
)",
                     rail));
    Frames();
    At<Rigidbody>("Rider").SetVelocity({0, 0, speed});
  }
  static float Speed() { return Length(At<Rigidbody>("Rider").Velocity()); }
};

TEST_F(Rails, ABodyRestsOnALevelRailAndRunsDownASlopeUpToTheCap) {
  LoadRider("[[0, 0, 0], [0, 0, 200]]");
  Wait(2);
  EXPECT_LT(Speed(), 1e-3f);
  EXPECT_TRUE(Near(At("Rider").Position(), {0, 0, 0}));

  // A slope of one in two: the pull along it is 50 / sqrt(5) a second squared.
  for (Object* root : RootObjects()) Destroy(*root);
  Frames();
  LoadRider("[[0, 0, 0], [0, -200, 400]]");
  Wait(1);
  EXPECT_NEAR(Speed(), 50 / std::sqrt(5.0f), 0.5f);
  const Vec3 there = At("Rider").Position();
  EXPECT_NEAR(there.y, -there.z / 2, 0.01f);
  EXPECT_NEAR(there.x, 0, 0.01f);
  Wait(3);
  EXPECT_FLOAT_EQ(Speed(), 50);
  EXPECT_FLOAT_EQ(At<RigidbodySplineFollower>("Rider").GetVelocityMagnitude(), 50);
  EXPECT_GT(Dot(At<Rigidbody>("Rider").Velocity(), {0, -1, 2}), 0);
}

TEST_F(Rails, ABendTurnsTheBodyWithoutCostingItSpeed) {
  LoadRider("[[0, 0, 0], [0, 0, 10], [2, 0, 14], [6, 0, 16], [30, 0, 16]]", 8);
  Wait(3);
  EXPECT_NEAR(Speed(), 8, 0.01f);
  EXPECT_NEAR(At<Rigidbody>("Rider").Velocity().x, 8, 0.05f);
}

struct Carts : GameTest {
  /// A rail along z, 1 above the ground, with the trigger that tells carts of it.
  Carts() {
    Load(R"(
- {name: Ground, BoxCollider: {center: [0, -0.5, 0], size: [40, 1, 40]}}
- name: Rail
  at: [0, 1, 0]
  Spline: [[0, 0, -15], [0, 0, 15]]
  BoxCollider: {size: [4, 3, 30], isTrigger: true}
  RailSpline: {spline: .}
)");
  }

  void LoadCart(const std::string& name, Vec3 at) {
    Load(fmt::format(R"(
- name: {}
  at: [{}, {}, {}]
  MeshCollider: {{mesh: [{{box: [1.2, 0.8, 1.6], on: 0}}]}}
  BoxCollider: {{center: [0, 0.6, 0], size: [1.2, 0.6, 1.6], enabled: false}}
  Rigidbody: {{mass: 2}}
  QelRigidbody: {{rigidbodyRenderer: Model}}
  GrabbableObject: {{}}
  SplineProjector: {{}}
  RigidbodySplineFollower: {{pathProjector: ., body: ., enabled: false}}
  GrabbableMinekart: {{rb: ., minecartGhost: Ghost, meshCollider: ., boxCollider: ., grabbableObject: .,
                      qelRigidbody: ., pathProjector: ., splineFollower: .}}
  children:
    - {{name: Model, Renderer: [{{box: 1}}]}}
    - {{name: Ghost, active: false}}
)",
                     name, at.x, at.y, at.z));
  }
  static GrabbableMinekart& Cart(std::string_view name) { return At<GrabbableMinekart>(name); }
};

TEST_F(Carts, ACartLetGoNearTheRailHopsOntoItAndASecondOneStaysOffTheTakenSpot) {
  LoadCart("First", {1.5f, 0.1f, 0});
  Frames(2);
  // Its first frame near the rail snaps it at once: nobody holds it.
  EXPECT_TRUE(Cart("First").IsSnapped());
  EXPECT_TRUE(At<Rigidbody>("First").IsKinematic());
  Wait(0.15f);
  EXPECT_LT(At("First/Model").LocalScale().x, 1);  // squashed on the way
  Wait(1);
  EXPECT_TRUE(Near(At("First").Position(), {0, 1, 0}));
  EXPECT_FALSE(At<Rigidbody>("First").IsKinematic());
  EXPECT_FALSE(At<Rigidbody>("First").useGravity);
  EXPECT_TRUE(At<RigidbodySplineFollower>("First").IsEnabled());
  EXPECT_TRUE(At<BoxCollider>("First").IsEnabled());
  EXPECT_FALSE(At<MeshCollider>("First").IsEnabled());
  EXPECT_FLOAT_EQ(At("First/Model").LocalScale().x, 1);

  const Vec3 firstAt = At("First").Position();
  LoadCart("Second", {1.5f, 0.1f, firstAt.z + 0.6f});
  Wait(1);
  EXPECT_FALSE(Cart("Second").IsSnapped());
  EXPECT_FALSE(Cart("Second").IsGhostShown());
  EXPECT_FALSE(At("Second/Ghost").IsActiveSelf());
  EXPECT_TRUE(Near(At("First").Position(), firstAt, 1e-3f));
}

TEST_F(Carts, GrabbingACartOnTheRailFreesItUprightWithASmallHop) {
  LoadCart("Cart", {1, 0.1f, 0});
  Wait(1);
  ASSERT_TRUE(Cart("Cart").IsSnapped());
  // As a bear's grab does, which then carries it out of the rail's reach.
  At<GrabbableObject>("Cart").GrabEvent().Raise();
  EXPECT_FALSE(Cart("Cart").IsSnapped());
  Rigidbody& body = At<Rigidbody>("Cart");
  body.SetPosition({8, 3, 0});
  EXPECT_EQ(body.freezeRotation, (Axes{true, false, true}));
  EXPECT_TRUE(body.useGravity);
  EXPECT_FALSE(At<RigidbodySplineFollower>("Cart").IsEnabled());
  EXPECT_TRUE(At<MeshCollider>("Cart").IsEnabled());
  EXPECT_FALSE(At<BoxCollider>("Cart").IsEnabled());
  EXPECT_TRUE(At<QelRigidbody>("Cart").IsEnabled());
  // The fall's own change of speed, before the hop and across it.
  Wait(0.04f);
  const float first = body.Velocity().y;
  Wait(0.04f);
  const float second = body.Velocity().y;
  Wait(0.08f);
  const float third = body.Velocity().y;
  EXPECT_NEAR((third - second) - 2 * (second - first), 1, 0.02f);
}

struct Gate : GameTest {
  /// A gate at x = 0 with three symbols, and a kinematic cart for each symbol.
  Gate() {
    Load(R"(
- name: Gate
  BoxCollider: {size: [2, 3, 3], isTrigger: true}
  DoorPuzzle:
    offColor: "#202020"
    symbolMeshes: [Symbols/0, Symbols/1, Symbols/2]
    symbolColors: ["#ff0000", "#00ff00", "#0000ff", "#ffff00", "#ff00ff"]
    onPuzzleSuccess: {target: Door, call: SetActive, with: false}
  children:
    - name: Symbols
      at: [0, 3, 0]
      children:
        - {name: '0', Renderer: {mesh: [{box: 1}, {box: 0.5, material: 1}], materials: [{color: white}, {color: white}]}}
        - {name: '1', Renderer: {mesh: [{box: 1}, {box: 0.5, material: 1}], materials: [{color: white}, {color: white}]}}
        - {name: '2', Renderer: {mesh: [{box: 1}, {box: 0.5, material: 1}], materials: [{color: white}, {color: white}]}}
- {name: Door}
- {name: Piece, at: [6, 0, 0], Rigidbody: {isKinematic: true}, BoxCollider: {}, MinecartPuzzle: {doorPuzzle: Gate, symbol: PuzzlePiece, puzzleSymbolRenderer: [Piece/Plate]}, children: [{name: Plate, Renderer: [{box: 1}]}]}
- {name: Star, at: [6, 0, 0], Rigidbody: {isKinematic: true}, BoxCollider: {}, MinecartPuzzle: {doorPuzzle: Gate, symbol: Star}}
- {name: Triangle, at: [6, 0, 0], Rigidbody: {isKinematic: true}, BoxCollider: {}, MinecartPuzzle: {doorPuzzle: Gate, symbol: Triangle}}
)");
    Frames();
  }

  /// Carries the cart in from +x, a unit a step, and out through the gate to -x; or, backing out,
  /// to the middle and back the way it came.
  void RollThrough(std::string_view cart, bool backOut = false) {
    Rigidbody& body = At<Rigidbody>(cart);
    body.SetPosition({6, 0, 0});
    Frames();
    std::vector<float> way;
    for (float x = 5; x >= (backOut ? 0 : -6); --x) way.push_back(x);
    if (backOut)
      for (float x = 1; x <= 6; ++x) way.push_back(x);
    for (float x : way) {
      body.MovePosition({x, 0, 0});
      Frames();
    }
  }
  static DoorPuzzle& Puzzle() { return At<DoorPuzzle>("Gate"); }
  static Color Face(int symbol) {
    return At<Renderer>(fmt::format("Gate/Symbols/{}", symbol)).SharedMaterial(0)->color;
  }
};

TEST_F(Gate, CartsInTheSymbolsOrderOpenItAndAWrongOneShakesItsSymbolAndPutsAllOut) {
  EXPECT_EQ(Face(0), *Color::FromHex("#202020"));
  EXPECT_EQ(At<Renderer>("Gate/Symbols/2").SharedMaterial(1)->color, *Color::FromHex("#0000ff"));
  EXPECT_EQ(At<Renderer>("Piece/Plate").SharedMaterial(0)->color, *Color::FromHex("#ff0000"));

  RollThrough("Piece");
  EXPECT_EQ(Puzzle().Progress(), 1);
  EXPECT_EQ(Face(0), *Color::FromHex("#ff0000"));
  RollThrough("Triangle");
  EXPECT_EQ(Puzzle().Progress(), 0);
  EXPECT_EQ(Face(0), *Color::FromHex("#202020"));
  Wait(0.2f);
  EXPECT_NE(At("Gate/Symbols/1").LocalRotation(), NO_ROTATION);
  Wait(0.5f);
  EXPECT_EQ(At("Gate/Symbols/1").LocalRotation(), NO_ROTATION);

  // Backing out the way it came does not count; going through does.
  RollThrough("Piece", true);
  EXPECT_EQ(Puzzle().Progress(), 0);
  for (const char* cart : {"Piece", "Star", "Triangle"}) RollThrough(cart);
  EXPECT_TRUE(Puzzle().IsCompleted());
  EXPECT_TRUE(At("Door").IsActiveSelf());
  Wait(1.1f);
  EXPECT_FALSE(At("Door").IsActiveSelf());
  RollThrough("Triangle");
  EXPECT_TRUE(Puzzle().IsCompleted());
}

TEST_F(Gate, TheFirstRightCartStartsAClockThatAFailedAttemptTakesAlong) {
  RollThrough("Piece");
  Wait(5.8f);
  EXPECT_FALSE(Puzzle().IsBlinking());
  Wait(0.4f);
  EXPECT_TRUE(Puzzle().IsBlinking());
  Wait(3);
  EXPECT_EQ(Puzzle().Progress(), 0);
  EXPECT_FALSE(Puzzle().IsBlinking());
  EXPECT_EQ(Face(0), *Color::FromHex("#202020"));

  // A wrong cart 2 s in; the next attempt starts 2 s later and gets its full 9 s.
  RollThrough("Piece");
  Wait(2);
  RollThrough("Triangle");
  Wait(2);
  RollThrough("Piece");
  Wait(5.5f);
  EXPECT_EQ(Puzzle().Progress(), 1);
  EXPECT_FALSE(Puzzle().IsBlinking());
  Wait(1);
  EXPECT_TRUE(Puzzle().IsBlinking());
  Wait(2.7f);
  EXPECT_EQ(Puzzle().Progress(), 0);
}

}  // namespace
}  // namespace Qel
