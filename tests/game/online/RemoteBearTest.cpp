/*
 * Feeds a guest bear hand-made network sends and checks which vehicle seats a snapshot can put it
 * in. The fixture plays test_level and loads the guest without its network controller, so the
 * RemoteBear built on it gets nothing but the test's own buffers. Each send is followed by a wait,
 * since the guest is checked only after the game has had time to play the tick.
 */
#include "game/core/flow/GameManager.h"
#include "game/online/sync/PlayerTickRecords.h"
#include "game/online/sync/RemoteBear.h"
#include "game/player/PlayerBearController.h"
#include "game/world/vehicles/VehicleBase.h"
#include "support/game/GameTest.h"

namespace Qel {
namespace {

class RemoteSeats : public PlayTest {
 protected:
  RemoteSeats() { Play("scene test_level"); }

  static PlayerBearController& LoadGuest() {
    Load(R"(
- name: Guest
  use: player/player
  at: [6, 0.5, 6]
  without: [NetworkPlayerController]
  PlayerBearController: {networkPlayerController: null})");
    return FindObject("Guest")->Require<PlayerBearController>();
  }

  /// As the guest's owner would send it: one tick, and its snapshot riding in `seat` of `vehicle`.
  static PlayerStateSerializationBuffer Riding(const PlayerBearController& guest,
                                               const VehicleBase& vehicle, int seat,
                                               uint32_t tick) {
    PlayerStateSerializationBuffer buffer;
    buffer.startTickNumber = tick;
    buffer.inputChanges = {PlayerInputChanges{.tickNumber = tick}};
    // Vehicle and seat share one number, so a seat of SEATS_PER_VEHICLE or more would read as a
    // seat of the next id.
    buffer.reconciliationState = PlayerReconciliationState{
        .position = guest.GetPosition(),
        .parentId = vehicle.uniqueVehicleId * PlayerReconciliationState::SEATS_PER_VEHICLE + seat,
        .state = static_cast<int>(PlayerStateType::Vehicle)};
    return buffer;
  }
};

// The seat comes from another game, which may not know the vehicle as this one does.
TEST_F(RemoteSeats, AreTakenOnlyWhereTheVehicleHasThem) {
  PlayerBearController& guest = LoadGuest();
  driver.Frames(2);
  const VehicleBase* vehicle = nullptr;
  for (const VehicleBase* candidate : QelBehaviour::game->vehicleList) {
    // A full vehicle would not do: its seat count, sent as a seat, would already name the next id.
    if (candidate && candidate->GetSeatCount() < PlayerReconciliationState::SEATS_PER_VEHICLE)
      vehicle = candidate;
  }
  ASSERT_TRUE(vehicle);
  RemoteBear copy(guest, nullptr);

  copy.Receive(Riding(guest, *vehicle, vehicle->GetSeatCount(), 100));
  driver.Wait(0.2f);
  EXPECT_FALSE(guest.IsInVehicle());

  // Seats count from zero: of four, 4 was refused above and 3 is taken here.
  copy.Receive(Riding(guest, *vehicle, vehicle->GetSeatCount() - 1, 200));
  driver.Wait(0.2f);
  ASSERT_TRUE(guest.IsInVehicle());
  EXPECT_EQ(guest.GetVehicleSeatIndex(), vehicle->GetSeatCount() - 1);
}

}  // namespace
}  // namespace Qel
