/*
 * Runs the solid physics through small scenes written as YAML and checks queries, trigger and
 * collision messages, body motion and joints against numbers worked out by hand or against a
 * second way of getting the same answer. A test loads objects, changes them, runs frames so that
 * the simulation steps, and then reads poses or what the listeners recorded. Changes to poses and
 * switches are heard as messages only after frames have run, whereas queries can be asked at once.
 * Several tests load afresh in a loop and destroy their objects at the end of each round, so that
 * names and hits stay unambiguous.
 */
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contacts.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

// Writes enters and exits into one string as + or - and the other object's name, so that a test
// can check their order as well as their number. Stays are merely counted, and collisions are
// copied so that they can be read after the callback has returned.
struct Ear : Component, ITriggerListener, ICollisionListener {
  void OnTriggerEnter(Collider& other) override { heard += "+" + other.GetObject().Name(); }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider& other) override { heard += "-" + other.GetObject().Name(); }
  void OnCollisionEnter(const Collision& collision) override { collisions.push_back(collision); }

  std::string heard;
  int stays = 0;
  std::vector<Collision> collisions;
};

class PhysicsTest : public WorldTest {
 protected:
  // The type has to be registered before a scene text can name Ear.
  PhysicsTest() { Register<Ear>(); }
  // The box is 2 high with its middle at y = -1, so its top lies at y = 0.
  void Floor() { Load("- {name: Floor, at: [0, -1, 0], BoxCollider: [50, 2, 50], Ear: {}}"); }
  // Empties the record as it reads it, so an expected "" means that nothing has come since the
  // last look.
  static std::string Heard(std::string_view path) { return std::exchange(At<Ear>(path).heard, ""); }
};

TEST_F(PhysicsTest, EveryShapeFollowsItsObjectAndAnswersQueries) {
  for (const std::string shape : {"BoxCollider: 1", "SphereCollider: 0.5", "CapsuleCollider: 0.5",
                                  "MeshCollider: {mesh: {box: 1}}"}) {
    SCOPED_TRACE(shape);
    Load("- {name: It, turn: 90, " + shape + "}");
    Object& it = At("It");
    // The direction is 7 long, yet the distance is in world units: from z = -5 to the face at -0.5
    // is 4.5.
    EXPECT_NEAR(Physics::Raycast({0, 0, -5}, {0, 0, 7}).value().distance, 4.5f, 1e-3f);
    it.SetPosition({0, 0, 10});
    // A mirrored scale must still give a proper shape. The half size grows from 0.5 to 1, which
    // puts the near side at z = 9.
    it.SetLocalScale({-2, 2, 2});
    EXPECT_NEAR(it.Require<Collider>().WorldBounds().Min().z, 9, 1e-3f);

    const RaycastHit hit = Physics::SphereCast(VEC_ZERO, 0.5f, VEC_FORWARD).value();
    // A cast gives the way its middle travels, 9 - 0.5 = 8.5, while the hit point lies on the
    // surface at 9.
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
    EXPECT_TRUE(Near(hit.point, {0, 0, 9}));
    EXPECT_TRUE(Near(hit.normal, {0, 0, -1}));
    EXPECT_FALSE(Physics::Linecast(VEC_ZERO, {0, 0, 8.9f}));
    EXPECT_FALSE(Physics::Raycast(VEC_ZERO, VEC_ZERO));
    EXPECT_FALSE(Physics::Raycast(VEC_ZERO, VEC_FORWARD, 20, LayerMask::Of({1})));
    EXPECT_FALSE(Physics::Raycast({0, 0, 9.5f}, VEC_FORWARD)) << "starts inside";
    EXPECT_FALSE(Physics::SphereCast({0, 0, 8.8f}, 0.5f, VEC_FORWARD)) << "starts inside";
    // The queries reach 0.5 ahead: to 8.95 from the first place, short of the surface at 9, and to
    // 9.05 from the second.
    for (const auto& [z, count] : {std::pair(8.45f, 0u), std::pair(8.55f, 1u)}) {
      EXPECT_EQ(Physics::OverlapSphere({0, 0, z}, 0.5f).size(), count);
      EXPECT_EQ(Physics::OverlapBox({0, 0, z}, Vec3(0.5f), NO_ROTATION).size(), count);
      EXPECT_EQ(Physics::OverlapCapsule({-3, 0, z}, {3, 0, z}, 0.5f).size(), count);
    }

    it.Require<Collider>().SetTrigger(true);
    // Queries pass over triggers unless told to include them.
    EXPECT_FALSE(Physics::Raycast(VEC_ZERO, VEC_FORWARD));
    const auto inside = [] {
      return Physics::OverlapSphere({0, 0, 10}, 0.1f, LayerMask::All(), Triggers::Include).size();
    };
    // The small sphere lies far from the surface, so every shape, the mesh too, counts as filled
    // once it is a trigger.
    EXPECT_EQ(inside(), 1u);
    it.SetLocalScale({2, 0, 2});
    // A shape flattened to no height is not found at all.
    EXPECT_EQ(inside(), 0u);
    DestroyImmediately(it);
  }
}

// The ear on Zone is switched off and still hears. Zone also reaches into the floor, but neither
// has a body, so that pair tells nothing.
TEST_F(PhysicsTest, TriggersTellBothSidesAndTheBody) {
  Floor();
  Load(R"(
- {name: Zone, BoxCollider: {size: 4, isTrigger: true}, Ear: {enabled: false}}
- name: Cart
  Rigidbody: {isKinematic: true}
  Ear: {}
  children: [{name: Wheel, layer: Vehicle, SphereCollider: 0.5, Ear: {}}])");
  const auto expectHeard = [&](const std::string& change) {
    Frames(3);
    EXPECT_EQ(Heard("Zone"), change.empty() ? "" : change + "Wheel");
    EXPECT_EQ(Heard("Cart"), change.empty() ? "" : change + "Zone");
    EXPECT_EQ(Heard("Cart/Wheel"), change.empty() ? "" : change + "Zone");
  };
  expectHeard("+");
  // Three frames are three steps here: the first enters and the other two stay.
  EXPECT_EQ(At<Ear>("Zone").stays, 2);
  At("Cart").SetPosition({9, 0, 0});
  expectHeard("-");
  // This time the trigger moves and the body stands still, which must be noticed just the same.
  At("Zone").SetPosition({9, 0, 0});
  expectHeard("+");
  At("Zone").SetPosition({20, 0, 0});
  expectHeard("-");
  At("Zone").SetPosition({9, 0, 0});
  expectHeard("+");
  At<Collider>("Cart/Wheel").SetEnabled(false);
  // Switching a collider off drops its contacts without an exit, and switching it on again enters
  // anew.
  expectHeard("");
  At<Collider>("Cart/Wheel").SetEnabled(true);
  expectHeard("+");
  // Ignoring the layers of a touching pair does send an exit, unlike switching off. Allowing them
  // again brings a new enter.
  Physics::IgnoreLayerCollision(0, Layers::Named("Vehicle"));
  expectHeard("-");
  Physics::IgnoreLayerCollision(0, Layers::Named("Vehicle"), false);
  expectHeard("+");
  Destroy(At("Zone"));
  Frames(3);
  // The destroyed partner sends no exit to those it touched.
  EXPECT_EQ(Heard("Cart"), "");
}

// The body is kept between searches, so each change that can give another answer must renew it.
TEST_F(PhysicsTest, AColliderBelongsToTheNearestBodyAboveItThroughEveryChangeOfTheTree) {
  Load(R"(
- {name: Cart, Rigidbody: {isKinematic: true}, children: [{name: Seat, children: [{name: Ball, SphereCollider: 0.5}]}]}
- {name: Sled, Rigidbody: {isKinematic: true}})");
  Collider& ball = At<Collider>("Cart/Seat/Ball");
  Object& seat = At("Cart/Seat");
  // Checks the kept body twice: against a new search up the tree, and against the owner expected
  // at this point.
  const auto expectBody = [&](const Object* owner) {
    EXPECT_EQ(ball.AttachedBody(), ball.GetObject().GetInParents<Rigidbody>());
    EXPECT_EQ(ball.AttachedBody() ? &ball.AttachedBody()->GetObject() : nullptr, owner);
  };
  expectBody(&At("Cart"));
  Rigidbody& nearer = seat.Add<Rigidbody>();
  expectBody(&seat);
  DestroyImmediately(nearer);
  expectBody(&At("Cart"));
  // The parent moves and the ball's own link does not change, so the news has to reach colliders
  // further down.
  seat.SetParent(&At("Sled"));
  expectBody(&At("Sled"));
  ball.GetObject().SetParent(nullptr);
  expectBody(nullptr);
  ball.GetObject().SetParent(&seat);
  expectBody(&At("Sled"));
  // Only the component goes. The object stays as an ancestor, but no longer gives the ball a body.
  DestroyImmediately(At<Rigidbody>("Sled"));
  expectBody(nullptr);
}

// Casts keep a mesh's triangles as they lie in the world, so after each change the mesh must answer
// as a twin does that was never asked before.
TEST_F(PhysicsTest, AMeshAnswersAsAFreshTwinAfterEachMoveTurnAndScale) {
  Load("- {name: Wall, at: [0, 0, 5], MeshCollider: {mesh: {box: 1}}}");
  Object& wall = At("Wall");
  // Wall and twin stand in the same place on different layers, so a cast masked to one layer sees
  // just one of them.
  const int apart = Layers::Named("Water");
  const auto distance = [](int layer) {
    const auto hit =
        Physics::SphereCast({0.2f, 0.1f, 0}, 0.3f, VEC_FORWARD, 50, LayerMask::Of({layer}));
    return hit ? hit->distance : -1;
  };
  // This cast comes before any change, so that the wall has already kept triangles that could go
  // stale.
  const float first = distance(0);
  const std::function<void(Object&)> changes[] = {
      [](Object& it) {
        it.SetPosition({0, 0, 7});
      },
      [](Object& it) { it.SetRotation(Euler(0, 30, 0)); },
      [](Object& it) { it.SetLocalScale(Vec3(2)); },
      [](Object& it) {
        it.SetLocalScale({-2, 2, 2});
      },
  };
  // The changes add up, and the twin copies the wall's whole pose each time.
  for (size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    changes[i](wall);
    Load("- {name: Twin, MeshCollider: {mesh: {box: 1}}}");
    Object& twin = At("Twin");
    twin.SetLayer(apart);
    twin.SetPosition(wall.Position());
    twin.SetRotation(wall.Rotation());
    twin.SetLocalScale(wall.LocalScale());
    // Compared without tolerance, since both should do the same arithmetic. The next check makes
    // sure that the change mattered, so an answer left over from the start cannot pass.
    EXPECT_EQ(distance(0), distance(apart));
    EXPECT_NE(distance(0), first);
    DestroyImmediately(twin);
  }
}

// A ball that only turns about its middle, as a coin spins, stays as it was; one whose middle lies
// off its object's swings round with it.
TEST_F(PhysicsTest, ATriggerBallThatTurnsFeelsWhatItsMiddleReaches) {
  Load(R"(
- {name: Coin, SphereCollider: {radius: 1, isTrigger: true}, Ear: {}}
- {name: Lamp, SphereCollider: {center: [0, 0, 3], radius: 1, isTrigger: true}, Ear: {}}
- {name: Near, at: [0, 0, 0.5], Rigidbody: {isKinematic: true}, SphereCollider: 0.3}
- {name: Aside, at: [3, 0, 0], Rigidbody: {isKinematic: true}, SphereCollider: 0.3})");
  // Lamp's middle starts at (0, 0, 3), out of reach of both bodies. A yaw of 90 carries it to (3,
  // 0, 0), right onto Aside; at 60 it is still about 1.55 away, more than the radii's sum of 1.3.
  Frames(3);
  EXPECT_EQ(Heard("Coin"), "+Near");
  EXPECT_EQ(Heard("Lamp"), "");
  for (const float yaw : {30, 60, 90}) {
    At("Coin").SetRotation(Euler(0, yaw, 0));
    At("Lamp").SetRotation(Euler(0, yaw, 0));
    Frames(1);
  }
  Frames(2);
  EXPECT_EQ(Heard("Coin"), "");
  // Stays must go on while the coin turns. Eight frames with one enter leave room for seven.
  EXPECT_GE(At<Ear>("Coin").stays, 5);
  EXPECT_EQ(Heard("Lamp"), "+Aside");
}

// The nearest hit is the first of all of them, also where a collider's bounds come first on the way
// and its surface only later: a big ball's corner, a ramp's open side, twins at one distance.
TEST_F(PhysicsTest, TheNearestHitIsTheFirstOfAllTheHits) {
  Load(R"(
- {name: Globe, at: [0, 0, 6], SphereCollider: 3}
- {name: Post, at: [2.4, 2.4, 3.6], BoxCollider: 0.5}
- {name: Ramp, at: [-3, 0, 4], turn: 90, MeshCollider: {mesh: {wedge: [4, 2, 4]}}}
- {name: Left, at: [-0.5, -3, 5], BoxCollider: 1}
- {name: Right, at: [0.5, -3, 5], BoxCollider: 1})");
  int hits = 0;
  for (float x = -4; x <= 4; x += 0.5f) {
    for (float y = -4; y <= 4; y += 0.5f) {
      // A radius of 0 makes the cast a plain ray, so both kinds are compared over the same grid of
      // directions.
      for (const float radius : {0.0f, 0.4f}) {
        const Vec3 direction{x, y, 5};
        const auto first = Physics::SphereCast(VEC_ZERO, radius, direction, 20);
        const auto all = Physics::SphereCastAll(VEC_ZERO, radius, direction, 20);
        ASSERT_EQ(first.has_value(), !all.empty()) << x << " " << y << " " << radius;
        if (!first) continue;
        ++hits;
        // Left and Right meet at x = 0 with level fronts, so a cast between them touches both at
        // one distance. The single cast must then choose the collider that the full list puts
        // first.
        EXPECT_EQ(first->collider, all.front().collider) << x << " " << y << " " << radius;
        EXPECT_EQ(first->distance, all.front().distance);
      }
    }
  }
  // Guards against a grid of casts that agree merely because they miss.
  EXPECT_GT(hits, 200);
  // The ray enters Globe's bounds at z = 3 but passes the ball itself about 4.1 from its middle,
  // and meets Post at z = 3.35. Stopping at the first bounds would lose the hit.
  EXPECT_EQ(&Physics::Raycast(VEC_ZERO, {2.4f, 2.4f, 3.6f}).value().collider->GetObject(),
            &At("Post"));
}

// Colliders that have stood still since they arrived are searched for in a tree of their own; one
// that moves leaves it. Queries that graze, touch and cross the field answer the same either way.
TEST_F(PhysicsTest, StillCollidersAreFoundAsThoseThatHaveMoved) {
  std::string field = "- {name: Ramp, at: [3, 1, 3], MeshCollider: {mesh: {wedge: [2, 1, 2]}}}\n";
  for (int x = 0; x < 8; ++x) {
    for (int z = 0; z < 8; ++z) {
      const std::string shape = (x + z) % 5 ? "BoxCollider: 1" : "SphereCollider: 0.5";
      field += fmt::format("- {{name: P{}{}, at: [{}, 0, {}], {}}}\n", x, z, x, z, shape);
    }
  }
  Load(field);
  // Gives the colliders time to count as still before they are first searched for.
  Frames(5);
  // Puts names and distances into one text in the order found, so that a changed order also shows
  // as a difference.
  const auto answers = [] {
    std::string text;
    const auto name = [&](const Collider* collider) { text += collider->GetObject().Name() + " "; };
    for (const float y : {0.5f, 0.49f, 1.0f}) {  // along the tops, grazing and above
      for (const RaycastHit& hit : Physics::SphereCastAll({-2, y, 3}, 0.25f, VEC_RIGHT, 12)) {
        name(hit.collider);
        text += fmt::format("{:.4f} ", hit.distance);
      }
      text += "| ";
    }
    if (const auto hit = Physics::Raycast({3.2f, 5, 3.2f}, VEC_DOWN)) name(hit->collider);
    for (const Collider* collider : Physics::OverlapBox({3.5f, 0, 3.5f}, {1, 0.5f, 1}, NO_ROTATION))
      name(collider);
    // The corner point of four cells: three boxes meet there, while the ball P00 falls short of
    // it.
    for (const Collider* collider : Physics::OverlapSphere({0.5f, 0, 0.5f}, 0.01f)) name(collider);
    return text;
  };
  const std::string still = answers();
  // P73 ends the row that the casts run along, so finding it shows that they crossed the whole
  // field.
  EXPECT_NE(still.find("P73 "), std::string::npos) << still;
  EXPECT_NE(still.find("Ramp "), std::string::npos) << still;

  const auto moveAll = [](float y) {
    At("Ramp").Move({0, y, 0});
    for (int i = 0; i < 64; ++i) At(fmt::format("P{}{}", i / 8, i % 8)).Move({0, y, 0});
  };
  moveAll(100);
  Frames(1);
  // Only the separators are left: nothing may still be found at its old place.
  EXPECT_EQ(answers(), "| | | ");
  moveAll(-100);
  Frames(1);
  // Moving by 100 and back loses nothing to rounding with these heights, so the text must match to
  // the last digit.
  EXPECT_EQ(answers(), still);
}

// One who searches the same neighbourhood step after step is given the pieces that a search of
// the colliders and then of their pieces gives, while the scenery is packed, moves and goes.
TEST_F(PhysicsTest, PiecesKeptAboutASearcherAreThoseThatAFreshSearchFinds) {
  std::string field = R"(
- {name: Ramp, at: [2, 0, 2], turn: 30, MeshCollider: {mesh: {wedge: [3, 1.5, 3]}}}
- {name: Hull, at: [5, 0.5, 1], turn: 70, MeshCollider: {mesh: {sphere: 1}}}
- {name: Ground, at: [4, -1, 4], BoxCollider: [12, 1, 12]}
)";
  for (int i = 0; i < 20; ++i) {  // enough to be packed
    const std::string shape = i % 3 ? "BoxCollider: [0.7, 1, 0.4]" : "SphereCollider: 0.4";
    field += fmt::format("- {{name: P{}, at: [{}, 0.3, {}], turn: {}, {}}}\n", i, i % 4 * 2.5f,
                         i / 4 * 3.0f, i * 17, shape);
  }
  Load(field);
  Frames(5);

  // Both searches may offer pieces that are merely in the neighbourhood, so only those that nearly
  // touch the capsule are compared.
  const auto near = [](const CapsulePiece& capsule, const Piece& piece) {
    return Separate(capsule, piece).gap < 0.05f;
  };
  PhysicsWorld& world = PhysicsWorld::Get();
  // Lives across all steps, since what it keeps from earlier searches is what is being tested.
  NearbyPieces nearby;
  RandomStream random(9);
  size_t met = 0;
  for (int step = 0; step < 400; ++step) {
    // Round and round through P5 and P6, by the ramp and down to the ground.
    const float turn = step * 0.05f;
    const Vec3 at = Vec3(3.75f + 1.25f * std::cos(turn), -0.3f, 3 + 1.25f * std::sin(turn)) +
                    random.InsideUnitSphere() * 0.1f;
    const CapsulePiece capsule{at, at + VEC_UP, 0.4f};
    Bounds bounds = capsule.GetBounds();
    // Widened by the same 0.05 that counts as near, so that no near piece lies outside the space
    // searched.
    bounds.extents += 0.05f;
    const SweptBounds space{bounds, random.InsideUnitSphere() * 0.2f};
    // The scenery changes in three ways while the kept pieces are in use: P5 slides 1 unit in
    // fifty steps, P6 is switched off, and later the ramp is lifted once.
    if (step >= 150 && step < 200) At("P5").Move({0.02f, 0, 0});
    if (step == 250) At<Collider>("P6").SetEnabled(false);
    if (step == 300) At("Ramp").Move({0, 0.2f, 0});

    std::vector<std::pair<std::string, int>> kept, fresh;
    world.ForEachPiece(space, LayerMask::All(), nearby,
                       [&](Collider& collider, const Piece& piece, int number) {
                         if (near(capsule, piece))
                           kept.emplace_back(collider.GetObject().Name(), number);
                       });
    world.ForEachShape(space, LayerMask::All(), Triggers::Ignore,
                       [&](Collider& collider, const PlacedShape& shape) {
                         shape.ForEachPiece(space, [&](const Piece& piece, int number) {
                           if (near(capsule, piece))
                             fresh.emplace_back(collider.GetObject().Name(), number);
                         });
                       });
    // The two ways may visit pieces in different orders, and only the set matters here.
    std::ranges::sort(kept);
    std::ranges::sort(fresh);
    SCOPED_TRACE(step);
    ASSERT_EQ(kept, fresh);
    met += fresh.size();
  }
  // Without enough near pieces, the comparisons above would mostly set empty lists against each
  // other.
  EXPECT_GT(met, 200u);
}

// The world does not look again at a ball that only turned where it is, however often; a move that
// follows a turn before anything has read the pose is still heard.
TEST_F(PhysicsTest, ABallThatOnlyTurnsIsLeftAloneUntilItMoves) {
  Load(R"(
- {name: Coin, SphereCollider: {radius: 1, isTrigger: true}, Ear: {}}
- {name: Near, at: [0, 0, 0.5], Rigidbody: {isKinematic: true}, SphereCollider: 0.3}
- {name: Far, at: [10, 0, 0], Rigidbody: {isKinematic: true}, SphereCollider: 0.3})");
  Frames(3);
  EXPECT_EQ(Heard("Coin"), "+Near");
  Object& coin = At("Coin");
  for (const float yaw : {40, 80, 120}) {
    coin.SetRotation(Euler(0, yaw, 0));
    Frames(1);
    // The mark lasts until something reads the pose, so finding it after a frame shows that the
    // step left the ball alone.
    EXPECT_TRUE(coin.HasOnlyTurned()) << "the world read its pose at " << yaw;
  }
  EXPECT_EQ(Physics::OverlapSphere(VEC_ZERO, 0.1f, LayerMask::All(), Triggers::Include).size(), 1u);
  EXPECT_EQ(Heard("Coin"), "");

  // The move comes while the turn is still unread. It must clear the mark, or the world would pass
  // over the new place.
  coin.SetRotation(Euler(0, 160, 0));
  coin.SetPosition({10, 0, 0.5f});
  EXPECT_FALSE(coin.HasOnlyTurned());
  Frames(2);
  EXPECT_EQ(Heard("Coin"), "-Near+Far");
  EXPECT_EQ(Physics::OverlapSphere({10, 0, 0}, 0.1f, LayerMask::All(), Triggers::Include).size(),
            2u);

  // Under a parent scaled unevenly, a turn changes the ball's size.
  Load("- {name: Stretched, scale: [1, 4, 1], children: [{name: Ball, SphereCollider: 0.5}]}");
  Frames(1);
  At("Stretched/Ball").SetLocalRotation(Euler(0, 0, 90));
  Frames(1);
  // Here the mark must be gone: the step has to read the pose, since the ball may have changed its
  // extent.
  EXPECT_FALSE(At("Stretched/Ball").HasOnlyTurned());
}

// Boxes are judged by their own faces and edges, and by a mesh's triangles, not by their bounds.
TEST_F(PhysicsTest, ABoxMeetsOnlyWhatItReallyCrosses) {
  // The wedge is a hollow surface of triangles, whereas the crate is solid. A box wholly inside
  // the ramp therefore meets nothing, and one wholly inside the crate does.
  Load(R"(
- {name: Ramp, MeshCollider: {mesh: {wedge: [4, 2, 4]}}}
- {name: Crate, at: [10, 0, 0], turn: 45, BoxCollider: 2})");
  const Quat level = NO_ROTATION, turned = Euler(0, 45, 0);
  const Quat tilted = AngleAxis(45, VEC_RIGHT) * AngleAxis(30, VEC_UP);
  const struct {
    Vec3 center;
    Quat rotation;
    size_t count;
  } cases[] = {
      {{0, 0.5f, -1.5f}, level, 0},    // above the low end of the slope, within its bounds
      {{0, 0.1f, 1}, level, 1},        // through the slope
      {{0, -0.5f, 1.5f}, level, 0},    // inside, touching none of its faces
      {{0, -0.5f, 1.8f}, level, 1},    // through its back
      {{11.55f, 0, 1.55f}, level, 0},  // by a corner of the crate's bounds, off its face
      {{10.9f, 0, 0.9f}, level, 1},    // into its face
      {{11.9f, 0, 0}, turned, 0},      // face to face, a little apart
      {{11.6f, 0, 0}, turned, 1},     {{10.2f, 0.3f, 0}, turned, 1},  // wholly inside the crate
      {{8.38f, 1.44f, 0}, tilted, 0},  // by an edge, parted only across the two boxes' edges
      {{8.38f, 1.14f, 0}, tilted, 1},
  };
  for (const auto& [center, rotation, count] : cases) {
    // The size is given as half extents, so these boxes are 0.6 wide. For the turned box at x =
    // 11.9, the offset along the shared face normal is 1.9 × 0.707 = 1.34, more than 1 + 0.3, so
    // they stay apart; at 11.6 it is 1.13 and they meet.
    EXPECT_EQ(Physics::OverlapBox(center, Vec3(0.3f), rotation).size(), count)
        << center.x << " " << center.y << " " << center.z;
  }
  EXPECT_EQ(Physics::OverlapBox({10, 0, 0}, Vec3(3), turned).size(), 1u) << "around the crate";

  // A trigger of the same size visits the first three places of the table, so that messages and
  // queries are held to the same rule.
  Load(R"(
- {name: Box, at: [0, 0.5, -1.5], Rigidbody: {isKinematic: true},
   BoxCollider: {size: 0.6, isTrigger: true}, Ear: {}})");
  Frames(3);
  EXPECT_EQ(Heard("Box"), "");
  At("Box").SetPosition({0, 0.1f, 1});
  Frames(2);
  EXPECT_EQ(Heard("Box"), "+Ramp");
  At("Box").SetPosition({0, -0.5f, 1.5f});
  Frames(2);
  // Going deeper inside the ramp counts as leaving, since no triangle is crossed any more.
  EXPECT_EQ(Heard("Box"), "-Ramp");

  // A mesh that moves about inside a room's turned volume, then out through its wall.
  Load(R"(
- {name: Room, at: [30, 0, 0], turn: 30, BoxCollider: {size: [10, 6, 10], isTrigger: true}, Ear: {}}
- {name: Swing, at: [30, 0, 0], Rigidbody: {isKinematic: true}, MeshCollider: {mesh: {wedge: [2, 1, 2]}}})");
  Frames(3);
  EXPECT_EQ(Heard("Room"), "+Swing");
  for (const float x : {31.0f, 32.0f, 33.0f, 34.0f}) {
    At("Swing").SetPosition({x, 0, 0});
    Frames(1);
  }
  // At these places the mesh lies wholly within the room and crosses none of its walls. The room's
  // volume is solid, so the contact must hold without a break.
  EXPECT_EQ(Heard("Room"), "");
  At("Swing").SetPosition({38, 0, 0});
  Frames(2);
  EXPECT_EQ(Heard("Room"), "-Swing");
  // The query reaches into the room as well, but the room is a trigger and is passed over.
  EXPECT_EQ(Physics::OverlapBox({38, 0, 0}, {2, 2, 2}, NO_ROTATION).size(), 1u);
}

// A bar turned in place covers something else; one moved away and back before the step is heard
// no more than if it had stood still.
TEST_F(PhysicsTest, ABarTurnedInPlaceTellsWhatTheTurnChanged) {
  Load(R"(
- {name: Bar, BoxCollider: {size: [8, 1, 1], isTrigger: true}, Ear: {}}
- {name: Cart, at: [3, 0, 0], Rigidbody: {isKinematic: true}, SphereCollider: 0.3})");
  Frames(3);
  EXPECT_EQ(Heard("Bar"), "+Cart");
  for (int turn = 1; turn <= 4; ++turn) {
    SCOPED_TRACE(turn);
    At("Bar").SetRotation(Euler(0, 90.0f * static_cast<float>(turn), 0));
    Frames(3);
    // The bar reaches 4 to either side and the cart is at x = 3. Odd quarter turns lay the bar
    // along z and off the cart, and even ones bring it back.
    EXPECT_EQ(Heard("Bar"), turn % 2 ? "-Cart" : "+Cart");
  }
  const int stays = At<Ear>("Bar").stays;
  for (int frame = 0; frame < 3; ++frame) {
    At("Bar").SetPosition({20, 0, 0});
    At("Bar").SetPosition(VEC_ZERO);
    Frames(1);
  }
  EXPECT_EQ(Heard("Bar"), "");
  // The place between the two moves is never seen by a step, so the contact goes on with one stay
  // per frame.
  EXPECT_EQ(At<Ear>("Bar").stays, stays + 3);
}

// A collider that is moved while off can keep its contacts: once on again, only what it has left
// hears of it, and a partner switched off meanwhile is let go without an exit as usual.
TEST_F(PhysicsTest, AColliderOffKeepingItsContactsLeavesOnlyWhatItLeft) {
  // Both reaches from x = -2 to 12 and so holds the ball at 0 as well as at 10, while Left and
  // Ahead each hold it at one end only.
  Load(R"(
- {name: Left, BoxCollider: {size: 2, isTrigger: true}, Ear: {}}
- {name: Both, at: [5, 0, 0], BoxCollider: {size: [14, 2, 2], isTrigger: true}, Ear: {}}
- {name: Ahead, at: [10, 0, 0], BoxCollider: {size: 2, isTrigger: true}, Ear: {}}
- {name: Ball, Rigidbody: {isKinematic: true}, SphereCollider: 0.5})");
  const auto expectHeard = [&](const std::string& left, const std::string& both,
                               const std::string& ahead) {
    Frames(3);
    EXPECT_EQ(Heard("Left"), left);
    EXPECT_EQ(Heard("Both"), both);
    EXPECT_EQ(Heard("Ahead"), ahead);
  };
  auto& ball = At<Collider>("Ball");
  expectHeard("+Ball", "+Ball", "");

  ball.SwitchOffKeepingContacts();
  expectHeard("", "", "");
  At("Ball").SetPosition({10, 0, 0});
  ball.SetEnabled(true);
  // The kept contacts are compared with the new place when the ball comes back on: Left is told of
  // the exit, Both notices nothing, and Ahead gets an enter.
  expectHeard("-Ball", "", "+Ball");

  ball.SwitchOffKeepingContacts();
  At<Collider>("Ahead").SetEnabled(false);
  At("Ball").SetPosition(VEC_ZERO);
  ball.SetEnabled(true);
  // Ahead was switched off while its contact was kept, so it hears no exit although the ball has
  // left.
  expectHeard("+Ball", "", "");

  // Switched off in the ordinary way for contrast: Left gets no exit, and Both hears a new enter
  // although the ball never left its reach.
  ball.SetEnabled(false);
  At("Ball").SetPosition({10, 0, 0});
  ball.SetEnabled(true);
  expectHeard("", "+Ball", "");
}

TEST_F(PhysicsTest, ABodyLandsSleepsAndFallsWhenTheFloorGoes) {
  for (const std::string floor :
       {"BoxCollider: [9, 2, 9]", "MeshCollider: {mesh: {box: [9, 2, 9]}}"}) {
    Load("- {name: Floor, at: [0, -1, 0], Ear: {}, " + floor + "}");
    Load("- {name: Crate, at: [1, 2.5, 0], BoxCollider: 1, Rigidbody: {}, Ear: {}}");
    Wait(4);
    const Rigidbody& crate = At<Rigidbody>("Crate");
    EXPECT_TRUE(Near(crate.Position(), {1, 0.5f, 0}, 0.25f));
    EXPECT_NEAR(crate.Position().y, 0.5f, 0.01f);
    EXPECT_TRUE(crate.IsSleeping());
    const Collision& landing = At<Ear>("Crate").collisions.at(0);
    // The crate's underside falls 2 units, which gives √(2 × 9.81 × 2) ≈ 6.3. The sign is that of
    // the floor as seen from the crate, hence upwards.
    EXPECT_TRUE(Near(landing.relativeVelocity, {0, 6.3f, 0}, 0.4f));
    EXPECT_TRUE(Near(landing.contacts.at(0).normal, VEC_UP, 0.01f));
    EXPECT_EQ(At<Ear>("Floor").collisions.at(0).body, &crate);

    // The crate is asleep by now and must be woken when its support goes, or it would hang in the
    // air.
    Destroy(At("Floor"));
    Wait(1);
    EXPECT_LT(crate.Position().y, -3);
    DestroyImmediately(At("Crate"));
  }
}

TEST_F(PhysicsTest, BodiesDoNotTripOverTheInnerEdgesOfAMesh) {
  Load("- {name: Lawn, MeshCollider: {mesh: {plane: [80, 80], cells: 60}}}");
  for (const std::string shape : {"SphereCollider: 0.5", "BoxCollider: [2, 1, 2]"}) {
    // Both shapes rest with their middle at 0.5. The ball rolls at about 17.5 / 0.5 = 35 radians a
    // second, so the raised limit keeps its spin from being cut.
    Load("- {name: It, at: [-20, 0.5, -9], Rigidbody: {maxAngularVelocity: 50}, " + shape + "}");
    Rigidbody& body = At<Rigidbody>("It");
    Wait(0.5f);
    body.SetVelocity({16, 0, 7});
    float highest = 0;
    for (int i = 0; i < 100; ++i) {
      Frames();
      highest = std::max(highest, body.Position().y);
    }
    // A rise of 0.03 is allowed. The cells are 80 / 60 ≈ 1.3 wide, so the path crosses many inner
    // edges, and the check on x shows that none of them stopped the body.
    EXPECT_LT(highest, 0.53f) << shape;
    EXPECT_GT(body.Position().x, -2) << shape;
    DestroyImmediately(body.GetObject());
  }
}

// A mesh is readied for the simulation only once a body comes near it, on its own or as part of a
// body.
TEST_F(PhysicsTest, ABallLandsOnAMeshOfTheSceneryAndOnOneThatABodyCarries) {
  Load(R"(
- {name: Lawn, MeshCollider: {mesh: {plane: [4, 4]}}}
- {name: Raft, at: [10, 0, 0], Rigidbody: {isKinematic: true}, MeshCollider: {mesh: {plane: [4, 4]}}}
- {name: Ball, at: [0, 2, 0], Rigidbody: {}, SphereCollider: 0.5}
- {name: Other ball, at: [10, 2, 0], Rigidbody: {}, SphereCollider: 0.5})");
  // Neither mesh has been touched before the balls arrive, so both must be ready in time to catch
  // them.
  Wait(2);
  EXPECT_NEAR(At<Rigidbody>("Ball").Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(At<Rigidbody>("Other ball").Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, ForcesDragAndFrozenAxes) {
  Load(
      "- {name: Ball, SphereCollider: 1, Rigidbody: {mass: 2, useGravity: false, angularDrag: 0}}");
  Rigidbody& ball = At<Rigidbody>("Ball");
  // With a mass of 2 and a step of 0.02: a force gives 10 × 0.02 / 2 = 0.1, an acceleration 0.2,
  // an impulse 10 / 2 = 5, and a velocity change the full 10.
  const std::pair<ForceMode, float> speeds[] = {{ForceMode::Force, 0.1f},
                                                {ForceMode::Acceleration, 0.2f},
                                                {ForceMode::Impulse, 5},
                                                {ForceMode::VelocityChange, 10}};
  for (const auto& [mode, speed] : speeds) {
    ball.SetVelocity(VEC_ZERO);
    ball.AddForce({10, 0, 0}, mode);
    // More than one step, to show that a force acts in a single step and is then used up: 0.1 and
    // not 0.3.
    Frames(3);
    EXPECT_NEAR(ball.Velocity().x, speed, 1e-4f);
  }
  ball.drag = 5;
  ball.SetPosition(VEC_ZERO);
  Frames();
  // The speed is still 10 from the last mode. Drag takes 5 × 0.02 of it before the body moves,
  // which leaves 9.
  EXPECT_TRUE(Near(ball.Position(), {9 * Time::STEP, 0, 0}));

  ball.AddForceAtPosition({0, 0, 0.8f}, ball.Position() + VEC_UP, ForceMode::Impulse);
  // An arm of 1 and an impulse of 0.8 give 0.8 about x, and a ball of mass 2 and radius 1 has an
  // inertia of 0.4 × 2 × 1² = 0.8, so it turns at 1.
  EXPECT_TRUE(Near(ball.AngularVelocity(), {1, 0, 0}));
  ball.freezePosition.x = ball.freezeRotation.x = true;
  ball.AddTorque({0, 99, 0}, ForceMode::VelocityChange);
  ExpectError("not finite");
  // Values that are not finite are refused with an error and must leave the state untouched, as
  // the checks after the next step confirm.
  ball.AddForce(Vec3(NAN));
  ball.SetPosition(Vec3(INFINITE));
  EXPECT_FALSE(Physics::Raycast(VEC_ZERO, Vec3(NAN)));
  Frames();
  EXPECT_EQ(ball.Velocity().x, 0);
  // The spin about x is gone with the frozen axis, and the 99 about y is cut to the limit of 7
  // that holds when a body sets none.
  EXPECT_TRUE(Near(ball.AngularVelocity(), {0, 7, 0}, 0.01f));
}

TEST_F(PhysicsTest, LayersIgnoredPairsAndContinuousDetectionDecideWhatIsHit) {
  Load(R"(
- {name: Sheet, BoxCollider: [50, 0.1, 50]}
- {name: Fast, at: [0, 5.3, 0], SphereCollider: 0.2, Rigidbody: {continuous: true}}
- {name: Ghost, at: [3, 1, 0], layer: Water, SphereCollider: 0.2, Rigidbody: {}}
- {name: Exempt, at: [6, 1, 0], SphereCollider: 0.2, Rigidbody: {}})");
  // At 100 a second the ball moves 2 units a step, from about 1.3 to -0.7, right past a sheet 0.1
  // thick. Only continuous detection can catch it between steps.
  At<Rigidbody>("Fast").SetVelocity({0, -100, 0});
  Physics::IgnoreLayerCollision(0, Layers::Named("Water"));
  Physics::IgnoreCollision(At<Collider>("Exempt"), At<Collider>("Sheet"));
  Wait(1.5f);
  EXPECT_GT(At("Fast").Position().y, 0);
  EXPECT_LT(At("Ghost").Position().y, -1);
  EXPECT_LT(At("Exempt").Position().y, -1);
}

TEST_F(PhysicsTest, AKinematicBodyCarriesLoadsAndObjectsGlideBetweenSteps) {
  Load(R"(
- {name: Tray, BoxCollider: [9, 1, 9], Rigidbody: {isKinematic: true}}
- {name: Crate, at: [0, 1, 0], BoxCollider: 1, Rigidbody: {}})");
  Rigidbody& tray = At<Rigidbody>("Tray");
  Wait(3);
  for (int i = 0; i < 100; ++i) {
    // Moves 0.02 in each of a hundred steps, 2 units in all. The crate is never moved by the test
    // and has to be carried by the contact.
    tray.MovePosition(tray.Position() + Vec3(0.02f, 0, 0));
    Frames();
  }
  EXPECT_NEAR(At("Crate").Position().x, 2, 0.2f);
  const float shown = At("Tray").Position().x;
  app.RunFrame(FRAME / 2);
  // Half a frame runs no new step, yet the shown object glides on by half of 0.02. The body
  // already stands at the end of its last step, so the object trails behind it.
  EXPECT_NEAR(At("Tray").Position().x, shown + 0.01f, 1e-3f);
  EXPECT_NEAR(tray.Position().x, 2, 1e-3f);
}

// A body takes its object's pose as true only when it has heard that the object moved, so every way
// of moving it from outside must be heard.
TEST_F(PhysicsTest, ABodyTakesOverEveryMoveOfItsObjectByOtherCode) {
  for (const std::string body : {"{useGravity: false}", "{isKinematic: true}"}) {
    SCOPED_TRACE(body);
    Load(R"(
- {name: Holder, children: [{name: Crate, BoxCollider: 1, Rigidbody: )" +
         body + R"(}]}
- {name: Shelf, at: [0, 5, 0]})");
    Object& crate = At("Holder/Crate");
    const Rigidbody& rigid = crate.Require<Rigidbody>();
    // The body must report the new place at once, before any step, and after two frames neither it
    // nor the object may have slipped back.
    const auto expectAt = [&](Vec3 place, const char* move) {
      EXPECT_TRUE(Near(rigid.Position(), place)) << move;
      Frames(2);
      EXPECT_TRUE(Near(crate.Position(), place, 1e-4f)) << move;
      EXPECT_TRUE(Near(rigid.Position(), place, 1e-4f)) << move;
    };
    Frames(3);
    crate.SetPosition({1, 0, 0});
    expectAt({1, 0, 0}, "itself");
    At("Holder").SetPosition({0, 2, 0});
    expectAt({1, 2, 0}, "its parent");
    At("Holder").SetRotation(Euler(0, 90, 0));
    // A yaw of 90 swings the crate's local (1, 0, 0) to (0, 0, -1), and the holder's height of 2
    // is added.
    expectAt({0, 2, -1}, "its parent's turn");
    // Keeping the local pose moves the crate in the world, to (1, 0, 0) from the shelf at height
    // 5.
    crate.SetParent(&At("Shelf"), Keep::LocalPose);
    expectAt({1, 5, 0}, "a new parent");
    crate.Require<Rigidbody>().SetEnabled(false);
    // Moved while the body is off, so the new place must be picked up when it is switched on.
    crate.SetPosition({3, 5, 0});
    crate.Require<Rigidbody>().SetEnabled(true);
    expectAt({3, 5, 0}, "while off");
    DestroyImmediately(At("Holder"));
    DestroyImmediately(At("Shelf"));
  }
}

TEST_F(PhysicsTest, JointsHoldBodies) {
  Load(R"(
- name: Weight
  SphereCollider: 0.2
  Rigidbody: {}
  SpringJoint: {spring: 98.1, damper: 5, maxDistance: 1}
- name: Flap
  at: [10, 0, 0]
  BoxCollider: [1, 0.1, 2]
  Rigidbody: {}
  HingeJoint: {anchor: [0, 0, -1], limits: [-10, 30]}
- name: Dummy
  at: [20, 0, 0]
  turn: 40
  BoxCollider: {size: [0.3, 2, 0.3], center: [0, 1, 0]}
  Rigidbody: {}
  HingeJoint: {spring: 60, damper: 5})");
  At<Rigidbody>("Dummy").AddForce({0, 0, 3}, ForceMode::Impulse);
  Wait(0.2f);
  EXPECT_GT(At<HingeJoint>("Dummy").Angle(), 5);
  // Changing the mass in mid-swing must leave the joint and its limits in force.
  At<Rigidbody>("Flap").SetMass(3);
  Wait(4);
  // The spring pulls only beyond its distance of 1. A mass of 1 weighs 9.81 and stretches it by
  // 9.81 / 98.1 = 0.1, so the weight hangs at -1.1.
  EXPECT_TRUE(Near(At("Weight").Position(), {0, -1.1f, 0}, 0.02f));
  // The flap hangs by its edge and drops until the upper limit stops it. The dummy, pushed over
  // earlier, is drawn back upright by its spring.
  EXPECT_NEAR(At<HingeJoint>("Flap").Angle(), 30, 1);
  EXPECT_TRUE(Near(At<HingeJoint>("Flap").WorldAnchor(), {10, 0, -1}, 0.02f));
  EXPECT_NEAR(At<HingeJoint>("Dummy").Angle(), 0, 1);

  Destroy(At<HingeJoint>("Flap"));
  Wait(1);
  // With the joint gone the flap falls freely, about 4.9 in a second.
  EXPECT_LT(At("Flap").Position().y, -3);
}

}  // namespace
}  // namespace Qel
