#include "engine/net/NetClient.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/cosmetics/catalogue/OutfitCodeGenerator.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/online/sync/NetworkBandwidthController.h"
#include "game/online/sync/NetworkClock.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/online/sync/NetworkRigidbody.h"
#include "game/online/sync/RemoteBear.h"
#include "game/world/physics/QelRigidbody.h"
#include "support/LogWatch.h"
#include "support/game/GameTest.h"
#include "support/game/OnlineGame.h"

namespace Qel {
namespace {

/// Everyone tells a position, and gets the one that the given player told.
Vec3 AskPlayer(OnlineGame& me, int index, Vec3 myAnswer) {
  Net::LocalMember().SetProperties({{"answer", myAnswer}});
  me.Settle();
  return me.MemberOf(index).GetProperties().Get<Vec3>("answer").value();
}

/// Calls as a game that has been tampered with might.
void Forge(const PlayerBearController& bear, const std::string& call, NetValues arguments) {
  NetClient::Get().Submit(Wire::Call{
      .viewId = bear.Require<NetView>().Id(), .name = call, .arguments = std::move(arguments)});
}

TEST(RemoteBears, ComeToRestWhereTheirOwnersDo) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    // How far from where its owner sees it another player sees the runner's bear, once it stands.
    const auto gapAfterRun = [&](int runner, float seconds,
                                 const std::function<Vec2(float)>& stick) {
      if (me.Index() == runner) {
        me.driver.Press("Jump");
        for (float time = 0; time < seconds; time += Driver::FRAME) {
          me.driver.Stick(stick(time));
          if (std::fmod(time, 1.3f) < Driver::FRAME) me.driver.Press("Jump");
          me.driver.Frames();
        }
        me.driver.Stick({0, 0});
      }
      me.Wait(2);
      me.Meet();
      const Vec3 shown = me.BearOf(runner).networkPlayerController->playerRenderer->Position();
      return Distance(shown, AskPlayer(me, runner, shown));
    };
    const auto straight = [](float) { return Vec2(0, 1); };
    // Turns, at part speed, so that stick and camera are rounded on the way.
    const auto winding = [](float time) {
      return Vec2(0.8f * std::sin(1.7f * time), 0.45f + 0.4f * std::cos(0.9f * time));
    };
    // The rounding of a snapshot alone would leave less than 0.01.
    for (const int runner : {1, 0}) {
      EXPECT_LT(gapAfterRun(runner, 1, straight), 0.05f) << runner;
      EXPECT_LT(gapAfterRun(runner, 9, winding), 0.05f) << runner;
    }
    EXPECT_GT(Length(me.BearOf(0).GetPosition()), 5);
  });
}

TEST(RemoteBears, WearWhatTheirOwnersPublish) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    const CosmeticDataV2* hat = CosmeticManagerV2::TryGetCosmeticByName("CrabHat");
    const std::string code = OutfitCodeGenerator::EncodeOutfitStringV2({CosmeticWithLevelV2(hat)});
    if (me.Index() == 1) Net::LocalMember().SetProperties({{"Outfit", code}});
    me.Settle();
    EXPECT_EQ(me.BearOf(1).cosmeticsController->IsCosmeticEquipped(hat), me.IsHost());
    EXPECT_FALSE(me.BearOf(0).cosmeticsController->IsCosmeticEquipped(hat));
  });
}

TEST(RemoteBears, ObeyOnlyTheirOwners) {
  PlayOnline(3, "test_level", [](OnlineGame& me) {
    PlayerBearController& bear = me.BearOf(1);
    if (me.Index() == 1) bear.SetHealth(2);
    me.Settle();
    if (me.Index() == 2) {
      bear.Require<NetView>().TransferOwnership(Net::LocalMember());
      Forge(bear, "RpcUpdatePlayerHealth", {uint8_t{0}});
      Forge(bear, "RpcSetSpawn", {Vec3(0, 0, 60), uint8_t{0}});
    }
    me.Settle();
    EXPECT_EQ(bear.GetHealth(), 2);
    EXPECT_LT(Length(bear.GetPosition()), 5);
  });
}

TEST(RemoteBears, AreHitAsThePartysSettingsSay) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    PlayerBearController& victim = me.BearOf(0);
    const auto knocks = [&](PlayerAttackMode mode, const std::function<void()>& attack) {
      QELMultiplayerManager::SetPartySettings({mode});
      me.Wait(4);
      me.Settle();
      const Vec3 before = victim.GetPosition();
      if (me.Index() == 1) attack();
      me.Wait(2);
      return Distance(victim.GetPosition(), before) > 0.5f;
    };
    const auto strike = [&] {
      victim.networkPlayerController->OnAttackHit(*me.BearOf(1).attackController);
    };
    const auto forgeStrikeBy = [&](int index) {
      return [&, index] {
        Forge(victim, "SendAttackedByOtherPlayer",
              {NetValue::Of(me.BearOf(index).networkPlayerController.Get())});
      };
    };

    EXPECT_FALSE(knocks(PlayerAttackMode::NoAttack, forgeStrikeBy(1)));
    EXPECT_FALSE(knocks(PlayerAttackMode::KnockOnly, forgeStrikeBy(0)));
    EXPECT_TRUE(knocks(PlayerAttackMode::KnockOnly, strike));
    EXPECT_EQ(victim.GetHealth(), 3);
    knocks(PlayerAttackMode::Damage, strike);
    EXPECT_EQ(victim.GetHealth(), 2);
    // The blow reaches the victim's copy before its owner, and the copy is not thrown twice.
    EXPECT_FALSE(WasLogged("out of sync"));
  });
}

// Each call on a bear's life comes before the last snapshots that show its owner the other way
// round. The owners work the stick while they lie dead and run and jump as soon as they are up.
TEST(RemoteBears, FallAndGetUpWithTheirOwners) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    for (const int owner : {1, 0}) {
      PlayerBearController& bear = me.BearOf(owner);
      const bool isOwner = me.Index() == owner;
      if (isOwner) bear.SetHealth(0);
      me.Settle();
      EXPECT_TRUE(bear.IsInState(PlayerStateType::Dead)) << owner;
      EXPECT_TRUE(bear.IsPlayerDead()) << owner;

      for (int frame = 0; frame < 30; ++frame) {
        if (isOwner) me.driver.Stick({std::sin(0.3f * frame), 1});
        me.driver.Frames();
      }
      if (isOwner) bear.HandlePlayerRevive();
      // From the moment the call has come, for more than one snapshot.
      int deadFrames = 0;
      for (int frame = 0; frame < 120; ++frame) {
        if (isOwner && frame % 40 == 0) me.driver.Press("Jump");
        me.driver.Frames();
        if (frame >= 20 && bear.IsInState(PlayerStateType::Dead)) ++deadFrames;
      }
      EXPECT_EQ(deadFrames, 0) << owner;
      EXPECT_FALSE(bear.IsPlayerDead()) << owner;
      if (isOwner) me.driver.Stick({0, 0});
      me.Wait(1);
      EXPECT_LT(Distance(bear.GetPosition(), AskPlayer(me, owner, bear.GetPosition())), 0.05f);
    }
    EXPECT_FALSE(WasLogged("out of sync"));
  });
}

/// The bear of the scene, driven as another player's copy by hand-made sends.
class Reconciliation : public PlayTest {
 protected:
  using State = PlayerStateType;

  Reconciliation() {
    driver.StartIn("test_level");
    copy.emplace(Bear(), Model());
  }

  static PlayerBearController& Bear() { return Driver::Bear(); }
  static Object* Model() { return Bear().networkPlayerController->playerRenderer; }

  /// One tick of the owner's, far ahead, and a tenth of a second for the copy to play it.
  void Send(PlayerInputChanges inputs, const PlayerReconciliationState& snapshot) {
    tick += 1000;
    inputs.tickNumber = tick;
    copy->Receive({{inputs}, snapshot, tick});
    driver.Wait(0.1f);
    copy->PlaceModel();
  }
  float CorrectTo(float z, int state = static_cast<int>(State::Grounded)) {
    Send({.cameraAngle = 0}, {.position = {0, 0.02f, z}, .state = state});
    return Bear().GetPosition().z;
  }
  float CorrectTo(float z, State state) { return CorrectTo(z, static_cast<int>(state)); }

  std::optional<RemoteBear> copy;
  uint32_t tick = 0;
};

TEST_F(Reconciliation, CorrectsOnlyRealDriftAndGlidesThere) {
  EXPECT_NEAR(CorrectTo(5), 5, 0.01f);
  EXPECT_NEAR(Model()->Position().z, 5, 0.01f);
  EXPECT_NEAR(CorrectTo(5.5f, /*state=*/200), 5, 0.01f);
  EXPECT_TRUE(Bear().IsInState(State::Grounded));
  EXPECT_NEAR(CorrectTo(5.7f), 5.7f, 0.01f);
  EXPECT_NEAR(Model()->Position().z, 5.1f, 0.05f);
}

TEST_F(Reconciliation, SettlesAStillCopyOntoWhereItsStillOwnerStands) {
  CorrectTo(5);
  driver.Wait(1);
  const auto yaw = [](const Object& object) { return EulerAngles(object.Rotation()).y; };
  // Too little drift to correct while the owner moves on,
  Send({.cameraAngle = 0}, {.position = {0.3f, 0.02f, 5.3f},
                            .yRotation = 12,
                            .velocity = {0, 0, 0.8f},
                            .state = static_cast<int>(State::Grounded)});
  EXPECT_NEAR(Bear().GetPosition().x, 0, 0.01f);
  EXPECT_NEAR(yaw(Bear().GetObject()), 0, 0.5f);
  // but once it stands, the copy takes its pose, and the model eases there.
  Send({.cameraAngle = 0}, {.position = {0.3f, 0.02f, 5.3f},
                            .yRotation = 12,
                            .state = static_cast<int>(State::Grounded)});
  EXPECT_NEAR(Bear().GetPosition().x, 0.3f, 0.01f);
  EXPECT_NEAR(Bear().GetPosition().z, 5.3f, 0.01f);
  EXPECT_NEAR(yaw(Bear().GetObject()), 12, 0.5f);
  EXPECT_GT(Model()->Position().z, 5.01f);
  EXPECT_LT(Model()->Position().z, 5.2f);
  EXPECT_GT(yaw(*Model()), 0.5f);
  EXPECT_LT(yaw(*Model()), 8);
  for (int frame = 0; frame < 30; ++frame) copy->PlaceModel();
  EXPECT_NEAR(Model()->Position().z, 5.3f, 0.01f);
  EXPECT_NEAR(yaw(*Model()), 12, 0.5f);
}

TEST_F(Reconciliation, LetsAJumpBeThatTheOwnerBeganAsTheSnapshotWasTaken) {
  CorrectTo(5);
  const Vec3 atRest = Bear().GetPosition();
  // The snapshot shows the tick's start: on the ground, though the jump is pressed in it.
  Send({.cameraAngle = 0, .buttons = PlayerInputChanges::Buttons{.jump = true}},
       {.position = atRest, .state = static_cast<int>(State::Grounded)});
  driver.Wait(0.2f);
  EXPECT_GT(Bear().GetPosition().y, atRest.y + 0.5f);
}

TEST_F(Reconciliation, WarnsOnlyWhenTwoSnapshotsInPlayDisagreeInARow) {
  // Out of play and back, as a load on either side brings it.
  CorrectTo(5, State::Inactive);
  EXPECT_FALSE(Bear().IsActive());
  CorrectTo(5);
  driver.Wait(1);
  EXPECT_TRUE(Bear().IsInState(State::Grounded));
  // Told that it is in the air, a copy on the ground lands at once, so the next one disagrees too.
  CorrectTo(5, State::InAir);
  EXPECT_FALSE(WasLogged("out of sync"));
  CorrectTo(5, State::InAir);
  EXPECT_TRUE(WasLogged("out of sync"));
}

TEST(SharedBodies, RollAlikeAndGoToTheNearestBear) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    me.Load("- {name: Shared ball, use: online/ball, at: [0, 0.7, 20]}");
    NetworkRigidbody& ball = FindObject("Shared ball")->Require<NetworkRigidbody>();
    if (me.IsHost()) ball.syncRigidbody->SetVelocity({0, 4, 8});
    me.Wait(12);
    const Vec3 shown = ball.syncQelRigidbody->rigidbodyRenderer->GetObject().Position();
    EXPECT_GT(shown.z, 25);
    EXPECT_LT(Distance(shown, AskPlayer(me, 0, shown)), 1);
    EXPECT_EQ(ball.View().IsMine(), me.IsHost());

    me.Meet();
    if (me.Index() == 1) me.driver.Place(shown + Vec3(3, 0, 0));
    me.Wait(3);
    EXPECT_EQ(ball.GetOwnerPlayer(), &me.BearOf(1));
  });
}

TEST(TrafficMeter, HoldsAGuestToALowerLimitThanTheHost) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    for (int frame = 0; frame < 60; ++frame) {
      Net::LocalMember().SetProperties({{"noise", Bytes(85)}});  // about 6000 B/s
      me.driver.Frames();
    }
    EXPECT_EQ(NetworkBandwidthController::IsBandwidthLimitReached(), !me.IsHost());
    me.Wait(0.5f);
    EXPECT_FALSE(NetworkBandwidthController::IsBandwidthLimitReached());
  });
}

TEST(RoomClock, IsBroadcastByAnHeirWhoseOwnCountWasFarAhead) {
  PlayOnline(2, "test_level", [](OnlineGame& me) {
    NetworkClock& clock = *FindFirst<NetworkClock>();
    const auto hear = [&](int tick) {
      NetStream stream({tick});
      clock.OnSerializeNetworkView(stream, {Net::LocalMember(), Net::ServerTimestamp() - 130});
    };
    const auto speaks = [&] {
      NetStream stream;
      clock.OnSerializeNetworkView(stream, {Net::LocalMember(), 0});
      return !stream.Values().empty();
    };
    if (me.IsHost()) return;
    hear(90'000);
    EXPECT_TRUE(speaks());
    hear(1000);
    EXPECT_EQ(NetworkClock::GetTickNumber(), 1006u);
    EXPECT_FALSE(speaks());
    hear(1050);
    EXPECT_TRUE(speaks());
  });
}

}  // namespace
}  // namespace Qel
