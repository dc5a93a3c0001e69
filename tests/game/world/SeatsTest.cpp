/*
 * Checks how vehicles seat riders, number themselves and trade places, using plain benches that
 * hold a rider at an anchor. The one-player tests share a fixture that clears the level's own cars
 * and planes before loading the benches, so lookups by vehicle type meet no others. The online
 * tests run one body on each client, let a chosen client act, and then compare the seats on all of
 * them.
 */
#include "engine/app/App.h"
#include "engine/world/Type.h"
#include "engine/world/World.h"
#include "game/core/flow/GameManager.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/world/mechanisms/PressurePlate.h"
#include "game/world/vehicles/VehicleBase.h"
#include "game/world/vehicles/VehicleReplacer.h"
#include "support/game/GameTest.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

/// A seat for each anchor, going nowhere.
class Bench : public VehicleBase {
 public:
  static void Describe(Type<Bench>& type) { type.Extends<VehicleBase>(); }
  VehicleType GetVehicleType() const override { return VehicleType::Plane; }
  void StopAllVelocity() override {}
  // Puts the rider at its seat's anchor in world space, so moving the bench takes the rider along.
  // The plate test relies on this to carry the bear away.
  void HandlePlayerAnimationUpdate(PlayerBearController& rider, int seat) override {
    const Object& anchor = GetSeatAnchor(seat);
    rider.GetObject().SetPose(anchor.Position(), anchor.Rotation());
  }
};

/// The same, counted as a car.
class Cart : public Bench {
 public:
  static void Describe(Type<Cart>& type) { type.Extends<Bench>(); }
  VehicleType GetVehicleType() const override { return VehicleType::Car; }
};

// Bench has two seats, Left as 0 and Right as 1. The dot names the object itself as the anchor, so
// Stool and Skin have one seat each, at their own position.
constexpr const char* BENCHES = R"(
- name: Bench
  at: [0, 0.5, 30]
  NetView: {}
  Bench: {playerAnchors: [Left, Right]}
  children: [{name: Left, at: [-1, 0, 0]}, {name: Right, at: [1, 0, 0]}]
- {name: Stool, at: [6, 0.5, 30], NetView: {}, Bench: {playerAnchors: [.]}}
- {name: Skin, at: [12, 0.5, 30], NetView: {}, Bench: {playerAnchors: [.]}, VehicleReplacer: {vehicle: .}})";

Bench& BenchNamed(std::string_view name) { return FindObject(name)->Require<Bench>(); }

struct Seats : PlayTest {
  Seats() {
    App::Get().Types().Add<Bench>();
    App::Get().Types().Add<Cart>();
    driver.StartIn("test_level");
    // Out of the way of the benches' own counts.
    for (VehicleBase* vehicle : FindAll<VehicleBase>()) {
      const VehicleBase::VehicleType type = vehicle->GetVehicleType();
      if (type == VehicleBase::VehicleType::Car || type == VehicleBase::VehicleType::Plane)
        DestroyImmediately(vehicle->GetObject());
    }
    Load(BENCHES);
    driver.Wait(0.1f);
  }
  PlayerBearController& bear() { return Driver::Bear(); }
};

TEST_F(Seats, TheBearSitsGetsOffWithAnAttackAndWaitsBeforeSittingAgain) {
  Bench& bench = BenchNamed("Bench");
  bench.TryEnterVehicle(bear());
  driver.Wait(0.2f);
  ASSERT_EQ(bench.GetPlayerSeatIndex(&bear()), 0);
  EXPECT_EQ(bench.TryGetDrivingPlayer(), &bear());
  EXPECT_TRUE(Near(bear().GetObject().Position(), FindObject("Bench/Left")->Position(), 0.01f));

  driver.Press("Attack");
  driver.Wait(0.1f);
  EXPECT_FALSE(bear().IsInVehicle());
  EXPECT_FALSE(bench.CanPlayerEnterVehicle(bear()));
  // Asked too soon after getting off, this is refused and not kept for later: the bear is still
  // out 0.6 s on, and it takes the new call below to seat it.
  bench.TryEnterVehicle(bear());
  driver.Wait(0.6f);
  EXPECT_FALSE(bear().IsInVehicle());
  bench.TryEnterVehicle(bear());
  driver.Wait(0.2f);
  EXPECT_TRUE(bench.IsPlayerInThisVehicle(&bear()));
}

// The seat carries the bear off the plate with its capsule off: getting down far away releases
// the plate, and stepping on it again presses it.
TEST_F(Seats, ARiderCarriedOffAPlateReleasesItOnceDownAndPressesItWhenBack) {
  Load("- {name: Seat plate, use: mechanisms/pressure_plate, at: [6, 0, 30]}");
  const auto& plate = FindObject("Seat plate")->Require<PressurePlate>();
  Bench& stool = BenchNamed("Stool");
  for (int ride = 0; ride < 2; ++ride) {
    SCOPED_TRACE(ride);
    stool.GetObject().SetPosition({6, 0.5f, 30});
    driver.Place({6, 0.5f, 30});
    driver.Wait(0.5f);
    ASSERT_TRUE(plate.IsPlayerInTrigger(&bear()));
    stool.TryEnterVehicle(bear());
    driver.Wait(0.2f);
    ASSERT_TRUE(stool.IsPlayerInThisVehicle(&bear()));
    // Moves the seat 15 away with the bear on it; z above 40 later shows that the bear got down
    // there. The next round brings the stool back to z 30 to press the plate again.
    stool.GetObject().SetPosition({6, 0.5f, 45});
    driver.Wait(0.3f);
    driver.Press("Attack");
    driver.Wait(0.5f);
    ASSERT_FALSE(bear().IsInVehicle());
    EXPECT_GT(bear().GetPosition().z, 40);
    EXPECT_FALSE(plate.IsPlayerInTrigger(&bear()));
  }
}

// Ids count from 1 and the list from 0, so an id is found at the entry one below it: with the
// bench at id 3, it is entry 2 and the stool, loaded next, is entry 3.
TEST_F(Seats, TheLevelNumbersItsVehiclesAndRemembersTheLastOneUsed) {
  Bench &bench = BenchNamed("Bench"), &stool = BenchNamed("Stool");
  const auto& vehicles = QelBehaviour::game->vehicleList;
  const int first = bench.uniqueVehicleId;
  EXPECT_EQ(vehicles.at(first - 1).Get(), &bench);
  EXPECT_EQ(vehicles.at(first).Get(), &stool);
  EXPECT_EQ(VehicleBase::GetMostRecentAvailableVehicle(VehicleBase::VehicleType::Plane), &bench);

  stool.TryEnterVehicle(bear());
  driver.Wait(0.2f);
  // While ridden, the stool is not available, so the bench is still the answer; once the bear is
  // off, the stool is.
  EXPECT_EQ(VehicleBase::GetMostRecentAvailableVehicle(VehicleBase::VehicleType::Plane), &bench);
  driver.Press("Attack");
  driver.Wait(0.2f);
  EXPECT_EQ(VehicleBase::GetMostRecentAvailableVehicle(VehicleBase::VehicleType::Plane), &stool);
  EXPECT_EQ(VehicleBase::GetMostRecentAvailableVehicle(VehicleBase::VehicleType::Car), nullptr);
}

TEST_F(Seats, ASkinTakesAVehiclesPlaceAndGivesItBackButOnlyForARightId) {
  Bench &stool = BenchNamed("Stool"), &skin = BenchNamed("Skin");
  auto& replacer = FindObject("Skin")->Require<VehicleReplacer>();
  const auto& vehicles = QelBehaviour::game->vehicleList;
  // A copy, since vehicles refers to the live list and would otherwise be compared with itself.
  const std::vector<Ref<VehicleBase>> before = vehicles;

  replacer.OnNetworkInstantiate();  // a scene's view carries no id
  for (const int id : {0, -1, 99}) replacer.ReplaceVehicle(id);
  EXPECT_EQ(vehicles, before);
  EXPECT_TRUE(stool.GetObject().IsActive());

  const int id = stool.uniqueVehicleId;
  // The skin takes over both the list entry and the id. The stool is switched off, not destroyed,
  // so it can return when the skin goes.
  replacer.ReplaceVehicle(id);
  EXPECT_EQ(vehicles.at(id - 1).Get(), &skin);
  EXPECT_EQ(skin.uniqueVehicleId, id);
  EXPECT_FALSE(stool.GetObject().IsActiveSelf());
  Destroy(replacer.GetObject());
  driver.Wait(0.1f);
  EXPECT_EQ(vehicles.at(id - 1).Get(), &stool);
  EXPECT_TRUE(stool.GetObject().IsActiveSelf());
}

// The cart counts as the last car though nobody has ridden it. It ends 1 above and 3 beyond the
// park's own position: (0, 0, 40) gives (0, 1, 43).
TEST_F(Seats, ACarParkBringsTheLastCarToIt) {
  Load(R"(
- {name: Cart, at: [20, 0.5, 30], NetView: {}, Cart: {playerAnchors: [.]}}
- {name: Test car park, use: mechanisms/car_park, at: [0, 0, 40]})");
  driver.Wait(0.1f);
  const Object& cart = *FindObject("Cart");
  driver.Place(FindObject("Test car park")->Position() + VEC_UP * 0.5f);
  driver.Wait(1);
  EXPECT_TRUE(Near(cart.Position(), {0, 1, 43}, 0.01f));
  EXPECT_TRUE(Near(cart.LocalScale(), VEC_ONE, 0.01f));
}

// Every client has to call this, also those whose bear stays put, because they all meet before and
// settle after the one that acts.
void SitDown(OnlineGame& me, int who, const char* vehicle) {
  me.Meet();
  if (me.Index() == who) BenchNamed(vehicle).TryEnterVehicle(Driver::Bear());
  me.Settle();
}

TEST(SharedSeats, EveryoneSeesTheSameRidersAndTheLastIsTurnedAway) {
  PlayOnline(3, "test_level", [](OnlineGame& me) {
    App::Get().Types().Add<Bench>();
    me.Load(BENCHES);
    // Client 1 asks first and gets seat 0, client 0 gets seat 1, and client 2 finds both taken.
    // The bench's view goes to the rider of seat 0.
    for (const int who : {1, 0, 2}) SitDown(me, who, "Bench");
    me.Wait(1);  // till the riders' own streams say so too
    me.Settle();
    Bench& bench = BenchNamed("Bench");
    EXPECT_EQ(bench.GetPlayerSeatIndex(&me.BearOf(1)), 0);
    EXPECT_EQ(bench.GetPlayerSeatIndex(&me.BearOf(0)), 1);
    EXPECT_FALSE(me.BearOf(2).IsInVehicle());
    EXPECT_EQ(bench.View().Owner(), &me.MemberOf(1));
    if (me.Index() == 2) {
      EXPECT_FALSE(bench.CanPlayerEnterVehicle(Driver::Bear()));
    }
  });
}

TEST(SharedSeats, ARiderStaysSeatedOnEveryClientOnceSeated) {
  PlayOnline(3, "test_level", [](OnlineGame& me) {
    App::Get().Types().Add<Bench>();
    me.Load(BENCHES);
    Bench& bench = BenchNamed("Stool");
    me.Meet();
    if (me.Index() == 1) bench.TryEnterVehicle(Driver::Bear());
    bool wasSeated = false;
    int falls = 0;
    for (int step = 0; step < 150; ++step) {
      me.Wait(0.02f);
      const bool isSeated = bench.IsPlayerInThisVehicle(&me.BearOf(1));
      // wasSeated stays true once set, so each later step without the rider adds one: seated, out,
      // out, seated makes 2 falls. The 150 steps of 0.02 s watch for 3 s.
      falls += wasSeated && !isSeated;
      wasSeated |= isSeated;
    }
    EXPECT_TRUE(wasSeated);
    EXPECT_EQ(falls, 0);
  });
}

TEST(SharedSeats, NobodySeatsAnotherBearOrOnASeatThatIsNotThere) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    App::Get().Types().Add<Bench>();
    me.Load(BENCHES);
    Bench& bench = BenchNamed("Bench");
    // Client 1 asks the host to seat the host's own bear, then no bear, and then tells all that
    // its own bear sits on seat 2, while the bench has seats 0 and 1. None of these may seat
    // anyone.
    if (me.Index() == 1) {
      NetworkPlayerController* host = me.BearOf(0).networkPlayerController.Get();
      bench.Rpc(me.MemberOf(0), &VehicleBase::RpcRequestVehicleEnter, host);
      bench.Rpc(me.MemberOf(0), &VehicleBase::RpcRequestVehicleEnter,
                static_cast<NetworkPlayerController*>(nullptr));
      bench.Rpc(RpcTarget::All, &VehicleBase::RpcSetPlayerInVehicle,
                me.BearOf(1).networkPlayerController.Get(), uint8_t{2});
    }
    me.Settle();
    EXPECT_FALSE(me.BearOf(0).IsInVehicle());
    EXPECT_FALSE(me.BearOf(1).IsInVehicle());
  });
}

}  // namespace
}  // namespace Qel
