/*
 * Checks that driven cars, a plane and a ship look alike in every player's game. Typically client
 * 1 takes the driver's seat, each client records the vehicle's path over the same stretch of time,
 * and the files are compared afterwards. Some tests silence client 2 and have it drop and rejoin,
 * to see that it finds the vehicle where the others do, and some have the driver leave so that the
 * seat must come free. Meet lines the clients up before they act together, and Settle comes before
 * their states are compared.
 */
#include <fstream>

#include "drive/Pilot.h"
#include "engine/motor/CharacterMotor.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Files.h"
#include "engine/world/World.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/world/vehicles/CarVehicleArcadeController.h"
#include "game/world/vehicles/CarVehiclePhysicsController.h"
#include "game/world/vehicles/PaperPlane.h"
#include "game/world/vehicles/ShipController.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

CarVehiclePhysicsController& Buggy() {
  return FindObject("Yard buggy")->Require<CarVehiclePhysicsController>();
}

CarVehicleArcadeController& Kart() {
  return FindObject("Kart track/Kart")->Require<CarVehicleArcadeController>();
}

/// Walks up to the vehicle's left side, to `reach` from its middle, and hits it.
void GetIn(OnlineGame& me, const Object& vehicle, float reach) {
  // Starts 1.6 farther out than it stops, so the bear arrives walking toward the vehicle and faces
  // it when it hits: for the buggy, from 3.5 left of the middle to 1.9.
  me.driver.Place(vehicle.Position() - vehicle.Right() * (reach + 1.6f) + VEC_UP * 0.2f);
  me.Wait(0.2f);
  const Vec3 side = vehicle.Position() - vehicle.Right() * reach;
  me.driver.Walk(side.x, side.z);
  me.driver.Press("Attack");
}
void GetIn(OnlineGame& me) { GetIn(me, Buggy().GetObject(), 1.9f); }

// Seat 0 is the driver's and seat 1 the passenger's; both riders are given as client indexes.
void ExpectRiders(OnlineGame& me, int driver, int passenger) {
  EXPECT_EQ(Buggy().GetPlayerSeatIndex(&me.BearOf(driver)), 0) << "on client " << me.Index();
  EXPECT_EQ(Buggy().GetPlayerSeatIndex(&me.BearOf(passenger)), 1) << "on client " << me.Index();
}

/// Each client's view of the car's path, one point every tenth of a second, in a file of its own.
struct Paths {
  // Made by the test before the clients start, so they all write into one folder and can read each
  // other's files afterwards.
  Files::TemporaryFolder folder;
  std::string Of(int client) const { return fmt::format("{}/{}.txt", folder.Path(), client); }

  // Waits before each reading, so the first point is from 0.1 s in. Clients must begin together
  // and pass the same seconds, or equal places in the files would not mean equal moments. The file
  // is closed on return, so another client may read it after the next meeting.
  void Record(OnlineGame& me, float seconds, const std::function<Vec3()>& place) const {
    std::ofstream file(Of(me.Index()));
    for (float time = 0; time < seconds; time += 0.1f) {
      me.Wait(0.1f);
      const Vec3 p = place();
      file << p.x << ' ' << p.y << ' ' << p.z << '\n';
    }
  }
  // Stops at the first point that can't be read in full; a file that is missing or empty gives no
  // points.
  static std::vector<Vec3> Read(const std::string& path) {
    std::ifstream file(path);
    std::vector<Vec3> points;
    for (Vec3 p; file >> p.x >> p.y >> p.z;) points.push_back(p);
    return points;
  }
  /// The farthest that this client's car was from the driver's at one moment.
  float WorstGapFrom(int client, int driver) const {
    // Points are paired by their order. Lists of unequal length fail the test, but the shorter one
    // still bounds the loop. Paths (0, 0, 0), (3, 0, 4) and (0, 0, 0), (0, 0, 0) have gaps 0 and
    // 5, so 5 is returned.
    const std::vector<Vec3> mine = Read(Of(client)), theirs = Read(Of(driver));
    EXPECT_EQ(mine.size(), theirs.size());
    float worst = 0;
    for (size_t i = 0; i < std::min(mine.size(), theirs.size()); ++i)
      worst = std::max(worst, Distance(mine[i], theirs[i]));
    return worst;
  }
};

// With a round trip of 150 ms, another client sees the driven car behind the driver's by what it
// travels in about that time, and corrected whenever the gap grows.
TEST(SharedCars, ADriverAndAPassengerSeeTheBuggyAlikeOnEveryClient) {
  const Paths paths;
  PlayOnline(3, "test_level", [&](OnlineGame& me) {
    me.Meet();
    // The driver must be seated for all before the passenger gets in, since the first to arrive is
    // expected on seat 0.
    if (me.Index() == 1) GetIn(me);
    me.Wait(1.5f);
    me.Settle();
    if (me.Index() == 2) GetIn(me);
    me.Wait(1.5f);
    me.Settle();
    ExpectRiders(me, 1, 2);
    EXPECT_EQ(Buggy().View().Owner(), &me.MemberOf(1));

    me.Meet();
    if (me.Index() == 1) {
      me.driver.Hold("VehicleGas");
      me.driver.Stick({0.35f, 0});
    }
    paths.Record(me, 3, [] { return Buggy().Body().Position(); });
    if (me.Index() == 1) {
      me.driver.Release("VehicleGas");
      me.driver.Stick({0, 0});
      me.driver.Hold("VehicleBrake");
    }
    me.Wait(1.5f);
    if (me.Index() == 1) me.driver.Release("VehicleBrake");
    me.Wait(2);
    me.Settle();
    ExpectRiders(me, 1, 2);
    // The driver's client compares its path with itself and gets 0; the other two measure how far
    // they lag.
    const float gap = paths.WorstGapFrom(me.Index(), 1);
    fmt::print("client {} saw the driven buggy at most {:.2f} from the driver's\n", me.Index(),
               gap);
    EXPECT_LT(gap, 4);

    // Parked, the car rests in one place for all.
    const Vec3 parked = Buggy().Body().Position();
    EXPECT_GT(Distance(parked, {-8, 0, -112}), 20);  // it went somewhere
    if (me.Index() == 2) {
      me.driver.Press("ExitVehicle");
    }
    me.Wait(1.5f);
    me.Settle();
    EXPECT_FALSE(me.BearOf(2).IsInVehicle());
    EXPECT_TRUE(Buggy().IsPlayerDrivingThisVehicle(&me.BearOf(1)));
  });
}

TEST(SharedCars, AComebackFindsTheCarAndItsRidersAndALeavingDriverFreesIt) {
  PlayOnline(3, "test_level", [](OnlineGame& me) {
    me.Meet();
    if (me.Index() == 1) GetIn(me);
    me.Wait(1.5f);
    me.Settle();
    if (me.Index() == 0) GetIn(me);
    me.Wait(1.5f);
    me.Settle();
    // From here client 2 misses the drive, so after rejoining it must learn both the riders and
    // the parking place from the game it comes back to.
    me.SetSilent(me.Index() == 2);
    if (me.Index() == 1) me.driver.Hold("VehicleGas");
    me.Wait(2);
    if (me.Index() == 1) {
      me.driver.Release("VehicleGas");
      me.driver.Hold("VehicleBrake");
    }
    me.Wait(0.8f);
    if (me.Index() == 1) me.driver.Release("VehicleBrake");
    me.Wait(2);
    me.Meet();
    if (me.Index() == 2) {
      me.Drop();
      me.SetSilent(false);
    }
    me.Wait(8);
    me.Settle();
    ExpectRiders(me, 1, 0);
    // Everyone agrees where it stopped, the one who came back too.
    const Vec3 parked = Buggy().Body().Position();
    EXPECT_GT(Distance(parked, {-8, 0, -112}), 15) << "on client " << me.Index();

    // The driver goes, and another can take the wheel.
    if (me.Index() == 1) me.Drop();
    me.Wait(3);
    // Client 1 has dropped, and the last checks are for those who remain. Its bear may be gone by
    // then, so it is looked up with FindBearOf and not with BearOf.
    if (me.Index() == 1) return;
    EXPECT_FALSE(Buggy().IsPlayerDrivingThisVehicle(OnlineGame::FindBearOf(1)));
    if (me.Index() == 2) GetIn(me);
    me.Wait(2);
    EXPECT_TRUE(Buggy().IsPlayerDrivingThisVehicle(&me.BearOf(2)));
  });
}

// The kart follows its driver's stream on the other clients.
TEST(SharedCars, AKartIsSeenAlikeFoundByAComebackAndFreedByALeavingDriver) {
  const Paths paths;
  PlayOnline(3, "test_level", [&](OnlineGame& me) {
    me.Meet();
    if (me.Index() == 1) GetIn(me, Kart().GetObject(), 1.6f);
    me.Wait(1.5f);
    me.Settle();
    EXPECT_TRUE(Kart().IsPlayerDrivingThisVehicle(&me.BearOf(1))) << "on client " << me.Index();
    // Client 2 goes silent once it has seen the driver seated. It misses the drive, so the host's
    // path is the one compared below.
    me.SetSilent(me.Index() == 2);
    if (me.Index() == 1) {
      me.driver.Hold("VehicleGas");
      me.driver.Stick({0.3f, 0});
    }
    paths.Record(me, 2.5f, [] { return Kart().Motor().Position(); });
    if (me.Index() == 1) {
      me.driver.Release("VehicleGas");
      me.driver.Stick({0, 0});
      me.driver.Hold("VehicleBrake");
      me.Wait(1);
      me.driver.Release("VehicleBrake");
    } else {
      // Matches the driver's 1 s of braking, so that all clients take the same time to the next
      // meeting.
      me.Wait(1);
    }
    me.Wait(1);
    me.Meet();
    if (me.Index() == 0) {
      const float gap = paths.WorstGapFrom(0, 1);
      fmt::print("the host saw the driven kart at most {:.2f} from the driver's\n", gap);
      EXPECT_LT(gap, 5);
    }
    if (me.Index() == 2) {
      me.Drop();
      me.SetSilent(false);
    }
    me.Wait(8);
    me.Settle();
    EXPECT_TRUE(Kart().IsPlayerDrivingThisVehicle(&me.BearOf(1))) << "on client " << me.Index();
    const Vec3 stopped = Kart().Motor().Position();
    EXPECT_GT(Distance(stopped, {32, 0, -132}), 15) << "on client " << me.Index();

    if (me.Index() == 1) me.Drop();
    me.Wait(3);
    if (me.Index() == 1) return;
    EXPECT_FALSE(Kart().IsAnyPlayerDriving());
    if (me.Index() == 2) GetIn(me, Kart().GetObject(), 1.6f);
    me.Wait(2);
    EXPECT_TRUE(Kart().IsPlayerDrivingThisVehicle(&me.BearOf(2)));
  });
}

PaperPlane& Plane() { return FindObject("Launch tower/Paper plane")->Require<PaperPlane>(); }

// The plane flies on every client from its pilot's inputs, and the pilot's client corrects it.
TEST(SharedCars, APaperPlaneIsSeenAlikeAndFoundWhereItLandedByAComeback) {
  const Paths paths;
  PlayOnline(3, "test_level", [&](OnlineGame& me) {
    me.Meet();
    if (me.Index() == 1) {
      const Object& plane = Plane().GetObject();
      // The plane is boarded from behind, not from the left: the bear starts 3 behind its middle
      // and walks up to 1.4 before hitting it.
      me.driver.Place(plane.Position() - plane.Forward() * 3.0f + VEC_UP * 0.3f);
      me.Wait(0.3f);
      const Vec3 tail = plane.Position() - plane.Forward() * 1.4f;
      me.driver.Walk(tail.x, tail.z);
      me.driver.Press("Attack");
    }
    me.Wait(1.2f);
    me.Settle();
    EXPECT_TRUE(Plane().IsPlayerDrivingThisVehicle(&me.BearOf(1))) << "on client " << me.Index();
    me.SetSilent(me.Index() == 2);
    if (me.Index() == 1) me.driver.Stick({0, 0.3f});
    // About eight points, taken with the stick held on its second axis. The sideways push comes
    // after the recording and does not count in the gap.
    paths.Record(me, 0.8f, [] { return Plane().Body().Position(); });
    if (me.Index() == 1) me.driver.Stick({0.4f, 0});
    me.Wait(1);
    me.Meet();
    if (me.Index() == 0) {
      const float gap = paths.WorstGapFrom(0, 1);
      fmt::print("the host saw the plane at most {:.2f} from its pilot's\n", gap);
      EXPECT_LT(gap, 6);
    }
    me.Wait(4);  // down on the sand by now
    me.Settle();
    if (me.Index() == 2) {
      me.Drop();
      me.SetSilent(false);
    }
    me.Wait(8);
    me.Settle();
    // No button was pressed to get out, so the end of the flight must have freed the pilot, also
    // in the eyes of the client that rejoined.
    EXPECT_FALSE(me.BearOf(1).IsInVehicle()) << "on client " << me.Index();
    const Vec3 landed = Plane().Body().Position();
    EXPECT_LT(landed.y, 3) << "on client " << me.Index();
    EXPECT_GT(Distance(landed, {-56.4f, 20.25f, -110}), 10) << "on client " << me.Index();
  });
}

ShipController& Ship() { return FindObject("Sand ship")->Require<ShipController>(); }

// Starts 1.2 ahead of the wheel and walks back to 0.2, so the bear faces the wheel when it hits.
void TakeTheWheel(OnlineGame& me) {
  const Object& wheel = *FindObject("Sand ship/Helm/Wheel");
  const Object& ship = Ship().GetObject();
  me.driver.Place(wheel.Position() + ship.Forward() * 1.2f + VEC_UP * 0.3f);
  me.Wait(0.3f);
  const Vec3 to = wheel.Position() + ship.Forward() * 0.2f;
  me.driver.Walk(to.x, to.z);
  me.driver.Press("Attack");
}

TEST(SharedCars, TheSandShipSailsAlikeForAllAndMoorsForTheOthersWhenItsHelmsmanLeaves) {
  const Paths paths;
  PlayOnline(3, "test_level", [&](OnlineGame& me) {
    me.Meet();
    if (me.Index() == 1) TakeTheWheel(me);
    me.Wait(1.5f);
    me.Settle();
    EXPECT_TRUE(Ship().IsPlayerDrivingThisVehicle(&me.BearOf(1))) << "on client " << me.Index();
    // A driven ship has its physics on in each game. The last checks are the counterpart: off
    // again once nobody is at the helm.
    EXPECT_TRUE(Ship().ArePhysicsActive()) << "on client " << me.Index();
    if (me.Index() == 1) {
      me.driver.Hold("VehicleGas");
      me.driver.Stick({0.6f, 0});
    }
    paths.Record(me, 3, [] { return Ship().GetObject().Position(); });
    if (me.Index() == 1) {
      me.driver.Release("VehicleGas");
      me.driver.Stick({0, 0});
    }
    me.Wait(2);
    me.Meet();
    if (me.Index() != 1) {
      const float gap = paths.WorstGapFrom(me.Index(), 1);
      fmt::print("client {} saw the sailing ship at most {:.2f} from the helmsman's\n", me.Index(),
                 gap);
      EXPECT_LT(gap, 3);
    }
    if (me.Index() == 1) me.Drop();
    me.Wait(3);
    if (me.Index() == 1) return;
    EXPECT_FALSE(Ship().IsAnyPlayerDriving()) << "on client " << me.Index();
    // The ship gets a further second after the helm is free before its physics must be off.
    me.Wait(1);
    EXPECT_FALSE(Ship().ArePhysicsActive()) << "on client " << me.Index();  // moored again
    EXPECT_TRUE(Ship().CanPlayerEnterVehicle(Driver::Bear())) << "on client " << me.Index();
  });
}

// In Sandcomb Desert, as the bears come to it: both climb aboard from the jetty, one takes the
// wheel on the stern and the other stays on deck while the ship sails up the dune sea.
TEST(SharedCars, TheSandShipSailsTheDuneSeaWithABearOnDeckInEveryGame) {
  PlayOnline(2, "level_3", [](OnlineGame& me) {
    Pilot pilot(me.driver);
    pilot.HearOut();
    me.driver.Place({46, 0.1f, -74});
    me.Wait(0.5f);
    // Two hops climb from the jetty, to 1.2 and then 4.1 high, and client 1 makes a third, to 5.3,
    // to reach the wheel. JumpTo takes a function that gives the target, not the target itself.
    for (const Vec3& step : {Vec3{46, 1.2f, -80}, Vec3{46, 4.1f, -86}})
      pilot.JumpTo([step] { return step; });
    if (me.Index() == 1) {
      pilot.JumpTo([] { return Vec3{39.8f, 5.3f, -88}; });
      me.driver.Walk(39.3f, -88);
      me.driver.Press("Attack");
    } else {
      me.driver.Walk(50, -88);
    }
    // The other game seats the helmsman once its replay shows it sitting, a moment later.
    me.Wait(1.5f);
    me.Settle();
    ASSERT_TRUE(Ship().IsPlayerDrivingThisVehicle(&me.BearOf(1))) << "on client " << me.Index();
    const Vec3 moored = Ship().GetObject().Position();
    // Kept relative to the ship, in world axes. If ship and bear go from x 40 and 50 to 60 and 70,
    // both offsets are 10 and the bear has kept its place on deck. This suits a ship that turns
    // little, as the limit of 6 on z asks.
    const Vec3 deckhand = me.BearOf(0).GetPosition() - moored;

    if (me.Index() == 1) me.driver.Hold("VehicleGas");
    me.Wait(4);
    if (me.Index() == 1) me.driver.Release("VehicleGas");
    me.Wait(3);
    me.Settle();

    // It sailed east, the same way in both games, and carried the other bear along on its deck.
    const Vec3 sailed = Ship().GetObject().Position();
    EXPECT_GT(sailed.x - moored.x, 10) << "on client " << me.Index();
    EXPECT_LT(std::abs(sailed.z - moored.z), 6) << "on client " << me.Index();
    const Vec3 onDeck = me.BearOf(0).GetPosition() - sailed;
    EXPECT_LT(Distance(Horizontal(onDeck), Horizontal(deckhand)), 3) << "on client " << me.Index();
    EXPECT_GT(onDeck.y, 2) << "still aboard, on client " << me.Index();
    EXPECT_FALSE(me.BearOf(0).IsInVehicle()) << "on client " << me.Index();
    // Keeps either game from ending while the other is still checking.
    me.Meet();
  });
}

TEST(SharedCars, NobodySeatsAnotherBearInTheBuggy) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    if (me.Index() == 1) {
      NetworkPlayerController* host = me.BearOf(0).networkPlayerController.Get();
      // Both calls name the host's bear but come from client 1. Seat 0 exists, so whose bear it is
      // must be the reason to refuse; All includes the sender, which must refuse as well.
      Buggy().Rpc(RpcTarget::All, &VehicleBase::RpcRequestVehicleEnter, host);
      Buggy().Rpc(RpcTarget::All, &VehicleBase::RpcSetPlayerInVehicle, host, uint8_t{0});
    }
    me.Wait(1);
    me.Settle();
    EXPECT_FALSE(me.BearOf(0).IsInVehicle());
    EXPECT_FALSE(Buggy().IsAnyPlayerInVehicle());
  });
}

}  // namespace
}  // namespace Qel
