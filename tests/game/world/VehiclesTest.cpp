/*
 * Plays a test level through three pieces of vehicle scenery: a plate that fetches a paper plane,
 * a plate that reveals a path of tiles, and a deck that carries a car. Each test puts the bear
 * somewhere, lets game time run, and then reads positions, speeds and flags from objects found by
 * name or path. The waits belong to the checks, since the fetch, the fade and the sailing all take
 * time.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/World.h"
#include "game/player/PlayerBearController.h"
#include "game/world/puzzles/TemplePath.h"
#include "game/world/vehicles/CarVehiclePhysicsController.h"
#include "game/world/vehicles/PaperPlane.h"
#include "game/world/vehicles/VehicleFreezeTrigger.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

struct Vehicles : PlayTest {
  Vehicles() { driver.StartIn("test_level"); }

  static Object& At(std::string_view name) { return *Ref(FindObject(name)); }
  void StepOn(std::string_view plate) {
    driver.Place(At(plate).Position() + VEC_UP * 0.3f);
    driver.Wait(0.3f);
  }
};

TEST_F(Vehicles, APlateFetchesTheNearestPlaneToItsStandAtRest) {
  Load("[{name: Far plane, use: vehicles/paper_plane, at: [36, 0.1, -27]}]");
  driver.Wait(0.5f);
  Rigidbody& plane = At("Temple/Paper plane").Require<Rigidbody>();
  const Vec3 farPlace = At("Far plane").Position();
  // Set moving at 3 first, so that a speed under 0.5 at the stand shows that the fetch also
  // stopped the plane.
  plane.SetVelocity({0, 0, 3});

  StepOn("Plane stand");
  const Vec3 stand = At("Plane stand/Trestle/Stand").Position();
  EXPECT_LT(Distance(plane.Position(), stand), 0.3f);
  EXPECT_LT(Length(plane.Velocity()), 0.5f);
  EXPECT_TRUE(Near(At("Far plane").Position(), farPlace, 0.05f));
}

TEST_F(Vehicles, TheHiddenPathShowsWhileThePlateIsHeldAndFadesTogetherAfter) {
  // Every tile's alpha, if they all agree.
  const auto alpha = [] {
    const std::vector<TemplePath*> tiles = FindAll<TemplePath>();
    EXPECT_EQ(tiles.size(), 5u);
    // The alphas must match exactly, so the first tile's value can speak for all five.
    for (const TemplePath* tile : tiles) EXPECT_EQ(tile->Alpha(), tiles.front()->Alpha());
    return tiles.front()->Alpha();
  };
  EXPECT_EQ(alpha(), 0);

  StepOn("Temple plate");
  driver.Wait(6);  // longer than the fade: holding keeps it at its start
  EXPECT_NEAR(alpha(), 1, 0.01f);

  driver.Place(At("Temple plate").Position() + Vec3{0, 0, -4});
  // At 2.5 seconds off the plate the fade must be under way, between 0.3 and 0.99; 3 seconds later
  // it must be over.
  driver.Wait(2.5f);
  EXPECT_GT(alpha(), 0.3f);
  EXPECT_LT(alpha(), 0.99f);
  driver.Wait(3);
  EXPECT_NEAR(alpha(), 0, 0.01f);
}

TEST_F(Vehicles, ADeckTiesItsCarDownWhileItSailsAndACarParkFetchesItBack) {
  auto& car = At("Buggy").Require<CarVehiclePhysicsController>();
  const Object& deck = At("Car deck");
  const auto& tieDowns = At("Car deck/Tie-downs").Require<VehicleFreezeTrigger>();
  // Checked before boarding and again after release, so letting go has to undo every part of the
  // freeze: body, both colliders and parent.
  const auto isFree = [&] {
    return !car.Body().IsKinematic() && car.vehicleFrameCollider->IsEnabled() &&
           car.vehiclePhysicsCollider->IsActive() &&
           car.GetObject().Parent() != &tieDowns.GetObject();
  };
  driver.Wait(0.5f);
  ASSERT_TRUE(isFree());

  driver.Place(deck.TransformPoint({2, 0.3f, -3.5f}));
  driver.Wait(0.3f);
  ASSERT_EQ(tieDowns.FrozenVehicles().size(), 1u);
  EXPECT_TRUE(car.Body().IsKinematic());
  EXPECT_FALSE(car.vehicleFrameCollider->IsEnabled());
  EXPECT_FALSE(car.vehiclePhysicsCollider->IsActive());
  EXPECT_FALSE(At("Car deck/Tie-downs").Require<Collider>().IsEnabled());
  // Kept in the deck's own space: once the deck has moved more than 15, the same local point shows
  // that the car rode along.
  const Vec3 aboard = deck.InverseTransformPoint(car.GetObject().Position());
  const Vec3 start = deck.Position();

  driver.Wait(5.5f);
  EXPECT_GT(Distance(deck.Position(), start), 15);
  EXPECT_TRUE(Near(deck.InverseTransformPoint(car.GetObject().Position()), aboard, 0.05f));

  // Measured from where the deck is now, not from where it set out.
  driver.Place(deck.TransformPoint({0, 0, 8}));
  driver.Wait(0.3f);
  EXPECT_TRUE(isFree());
  EXPECT_TRUE(tieDowns.FrozenVehicles().empty());

  driver.Wait(6);  // the empty deck goes home
  StepOn("Car park");
  driver.Wait(1);
  const Object& park = At("Car park");
  EXPECT_LT(Distance(car.GetObject().Position(), park.Position() + park.Forward() * 3.0f), 1.2f);
  EXPECT_TRUE(Near(car.GetObject().LocalScale(), VEC_ONE, 0.01f));
}

}  // namespace
}  // namespace Qel
