#include "engine/physics/Collider2D.h"
#include "engine/physics/Contacts.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/world/Object.h"
#include "engine/world/Type.h"
#include "support/WorldTest.h"

namespace Qel {
namespace {

struct FlatEar : Component, ITrigger2DListener {
  void OnTriggerEnter2D(Collider2D& other) override { heard += "+" + other.GetObject().Name(); }
  void OnTriggerStay2D(Collider2D&) override { ++stays; }
  void OnTriggerExit2D(Collider2D& other) override { heard += "-" + other.GetObject().Name(); }

  std::string heard;
  int stays = 0;
};

/// Stops a flat body at each step hook; the stay of a solid trigger may set it moving again.
struct Brake : Component, ITriggerListener {
  static void Describe(Type<Brake>& type) { type.Field("body", &Brake::body); }
  void OnStep() override { body->SetVelocity({0, 0}); }
  void OnTriggerStay(Collider&) override { body->SetVelocity({2, 0}); }

  Ref<Rigidbody2D> body;
};

class Physics2DTest : public WorldTest {
 protected:
  Physics2DTest() { Register<FlatEar, Brake>(); }
  static std::string Heard(std::string_view path) {
    return std::exchange(At<FlatEar>(path).heard, "");
  }
};

TEST_F(Physics2DTest, ABodyMovesByItsVelocityAndFallsByItsShareOfGravityKeepingItsHeight) {
  Load(R"(
- {name: Dot, at: [0, 0, 3], Rigidbody2D: {gravityScale: 0}}
- {name: Stone, at: [0, 0, 3], Rigidbody2D: {}})");
  At<Rigidbody2D>("Dot").SetVelocity({2, -1});
  Wait(1);
  EXPECT_TRUE(Near(At("Dot").Position(), {2, -1, 3}));
  EXPECT_EQ(At<Rigidbody2D>("Dot").Velocity(), Vec2(2, -1));
  // Fifty steps of 0.02 s, each adding gravity before it moves: 9.81 × 0.02² × (1 + … + 50).
  EXPECT_NEAR(At("Stone").Position().y, -9.81f * 0.0004f * 1275, 1e-3f);
  EXPECT_NEAR(At<Rigidbody2D>("Stone").Velocity().y, -9.81f, 1e-3f);
  EXPECT_FLOAT_EQ(At("Stone").Position().z, 3);
}

TEST_F(Physics2DTest, ShapesOverlapOnlyWhenTheyShareSomeOfThePlane) {
  Load(R"(
- {name: Box, BoxCollider2D: {size: [2, 1]}}
- {name: Round, CircleCollider2D: {radius: 0.5}}
- {name: Wide, scale: [2, 1, 1], turn: [0, 180, 0], BoxCollider2D: {size: 1, offset: [1, 0]}})");
  const auto overlaps = [](std::string_view a, std::string_view b) {
    return At<Collider2D>(a).Overlaps(At<Collider2D>(b));
  };
  struct Case {
    const char* mover;
    Vec3 place;
    const char* other;
    bool meets;
  };
  for (const Case& c : {
           Case{"Round", {1.49f, 0, 0}, "Box", true},
           Case{"Round", {1.5f, 0, 0}, "Box", false},
           Case{"Round", {1.35f, 0.85f, 0}, "Box", true},  // by the corner, 0.495 away
           Case{"Round", {1.4f, 0.9f, 0}, "Box", false},   // 0.566 from the corner
           Case{"Box", {0, 0.99f, 0}, "Round", true},
           Case{"Box", {0, 1, 0}, "Round", false},
           // The box is scaled to 2 × 1 and its offset mirrored to x = -2 by the turn.
           Case{"Round", {-0.55f, 0, 0}, "Wide", true},
           Case{"Round", {0.1f, 0, 0}, "Wide", false},
           Case{"Box", {-3.9f, 0, 0}, "Wide", true},
           Case{"Box", {-4, 0, 0}, "Wide", false},
       }) {
    SCOPED_TRACE(fmt::format("{} at {}, {}", c.mover, c.place.x, c.place.y));
    At("Box").SetPosition(VEC_ZERO);
    At("Round").SetPosition(VEC_ZERO);
    At(c.mover).SetPosition(c.place);
    EXPECT_EQ(overlaps(c.mover, c.other), c.meets);
    EXPECT_EQ(overlaps(c.other, c.mover), c.meets);
  }
}

TEST_F(Physics2DTest, AShapeThatABodyCarriesTellsBothSidesAndTheBodyOfEachChange) {
  Load(R"(
- {name: Wall, BoxCollider2D: {size: 2}, FlatEar: {enabled: false}}
- {name: Far wall, at: [6, 0, 0], BoxCollider2D: {size: 2}, FlatEar: {}}
- {name: Post, at: [0, 8, 0], BoxCollider2D: {size: 2}, FlatEar: {}}
- name: Dot
  at: [0, 8, 0]
  Rigidbody2D: {gravityScale: 0}
  FlatEar: {}
  children: [{name: Paint, CircleCollider2D: {radius: 0.2}, FlatEar: {}}])");
  const auto expectHeard = [&](const std::string& dot, const std::string& wall) {
    Frames(3);
    EXPECT_EQ(Heard("Dot"), dot);
    EXPECT_EQ(Heard("Dot/Paint"), dot);
    EXPECT_EQ(Heard("Wall"), wall);
  };
  Frames(3);
  EXPECT_EQ(Heard("Post"), "+Paint");
  EXPECT_EQ(Heard("Dot"), "+Post");
  EXPECT_EQ(Heard("Dot/Paint"), "+Post");
  At<Rigidbody2D>("Dot").SetPosition({0, 0});
  expectHeard("-Post+Wall", "+Paint");
  EXPECT_EQ(Heard("Post"), "-Paint");
  EXPECT_EQ(At<FlatEar>("Wall").stays, 2);

  // From one wall into the next in one step: the exit comes first.
  At<Rigidbody2D>("Dot").SetPosition({5, 0});
  expectHeard("-Wall+Far wall", "-Paint");
  EXPECT_EQ(Heard("Far wall"), "+Paint");
  At<Collider2D>("Dot/Paint").SetEnabled(false);
  expectHeard("", "");
  EXPECT_EQ(Heard("Far wall"), "") << "switching off sends no exit";
  At<Collider2D>("Dot/Paint").SetEnabled(true);
  expectHeard("+Far wall", "");
  At<Collider2D>("Far wall").SetEnabled(false);
  At<Rigidbody2D>("Dot").SetEnabled(false);
  At<Rigidbody2D>("Dot").SetPosition({0, 0});
  expectHeard("", "");  // a body that is off meets nothing
  At<Rigidbody2D>("Dot").SetEnabled(true);
  expectHeard("+Wall", "+Paint");
  Destroy(At("Wall"));
  Frames(3);
  EXPECT_EQ(Heard("Dot"), "");
}

// The flat bodies move after the step hooks and after the solid world's contacts, so that a hook
// can stop a body and a trigger's stay set it going again within the same step.
TEST_F(Physics2DTest, ABodyMovesAfterTheStepHooksAndTheSolidContactsOfTheSameStep) {
  Load(R"(
- {name: Dot, Rigidbody2D: {gravityScale: 0}}
- {name: Pad, BoxCollider: {size: 2, isTrigger: true}, Brake: {body: Dot}}
- {name: Foot, at: [0, 0, 10], Rigidbody: {isKinematic: true}, SphereCollider: 0.5})");
  Wait(1);
  EXPECT_TRUE(Near(At("Dot").Position(), VEC_ZERO)) << "stopped at every step";
  At("Foot").SetPosition(VEC_ZERO);
  Frames(2);  // the first step only enters
  const float start = At("Dot").Position().x;
  Frames(10);
  EXPECT_NEAR(At("Dot").Position().x - start, 10 * 2 * 0.02f, 1e-4f);
  At("Foot").SetPosition({0, 0, 10});
  Frames(2);
  const float stop = At("Dot").Position().x;
  Frames(10);
  EXPECT_FLOAT_EQ(At("Dot").Position().x, stop);
}

}  // namespace
}  // namespace Qel
