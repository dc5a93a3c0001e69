/*
 * Checks that a carried crate, a pressed plate and a falling block look the same to all players.
 * Each test runs its body on every client, where the client's index decides who acts, and the
 * clients settle before the shared state is compared.
 */
#include "engine/animation/AnimationPlayer.h"
#include "engine/world/World.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/world/physics/GrabbableObject.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

Vec3 PlaceOf(std::string_view name) { return FindObject(name)->Position(); }
GrabbableObject& Crate() { return FindObject("Crate")->Require<GrabbableObject>(); }

// Sets the bear down short of the object along the forward axis and turns it to yaw 0, so that it
// faces what it is to grab.
void StandBefore(OnlineGame& me, std::string_view name, float distance) {
  me.driver.Place(PlaceOf(name) - VEC_FORWARD * distance + VEC_UP * 0.5f);
  Driver::Bear().SetRotation(0.0f);
  me.Wait(0.5f);
}

TEST(SharedCarrying, ACarriedCrateAndAPlateAgreeForAllEvenOneWhoRejoins) {
  PlayOnline(3, "test_level", [](OnlineGame& me) {
    // Silent while the crate is taken and the plate pressed, client 2 is left out of the first
    // checks. It has to agree after it drops and rejoins.
    me.SetSilent(me.Index() == 2);
    me.Meet();
    if (me.Index() == 1) {
      StandBefore(me, "Crate", 1.6f);
      me.driver.Press("Attack");
    }
    if (me.IsHost()) me.driver.Place(PlaceOf("Gate plate") + VEC_UP * 0.5f);
    me.Wait(1);
    me.Settle();
    if (me.Index() != 2) {
      EXPECT_EQ(Crate().GetGrabbingPlayer(), &me.BearOf(1));
      EXPECT_LT(PlaceOf("Plate gate/Bars").y, -4);
    }
    me.Meet();
    if (me.Index() == 2) {
      me.Drop();
      me.SetSilent(false);
    }
    me.Wait(8);
    me.Settle();
    EXPECT_EQ(Crate().GetGrabbingPlayer(), &me.BearOf(1));
    EXPECT_LT(Distance(PlaceOf("Crate"), me.BearOf(1).GetPosition()), 2.5f);
    EXPECT_LT(PlaceOf("Plate gate/Bars").y, -4);
  });
}

TEST(SharedCarrying, NobodyHandsACrateToAnotherBear) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    if (me.Index() == 1) {
      // Sent to all, the sender too, and each must leave the crate free.
      Crate().Rpc(RpcTarget::All, &GrabbableObject::RpcSetGrabbingPlayer,
                  me.BearOf(0).networkPlayerController.Get());
    }
    me.Settle();
    EXPECT_FALSE(Crate().IsGrabbedByPlayer());
  });
}

TEST(SharedCarrying, AGuestsButtonDropsTheBlockForAllOnceUntilItIsBack) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    const auto& drop = FindObject("Hammer button/Drop")->Require<AnimationPlayer>();
    const Vec3 button = PlaceOf("Hammer button");
    if (me.Index() == 1) {
      me.driver.Place(button + VEC_UP * 0.5f);
      me.Wait(0.5f);
    }
    me.Settle();
    EXPECT_TRUE(drop.IsPlaying());
    const float fallen = drop.ClipTime();
    if (me.Index() == 1) {  // off and on again while it falls
      me.driver.Place(button + Vec3(0, 0.5f, -3));
      me.Wait(0.4f);
      me.driver.Place(button + VEC_UP * 0.5f);
    }
    me.Wait(0.5f);
    me.Settle();
    // Client 1 has spent 0.4 s off the button and 0.5 s on it again. A clip begun anew would be
    // near 0.5 there, while one left running gains about 0.9.
    EXPECT_GT(drop.ClipTime(), fallen + 0.6f);  // not begun again
    me.Wait(4);
    EXPECT_FALSE(drop.IsPlaying());
  });
}

}  // namespace
}  // namespace Qel
