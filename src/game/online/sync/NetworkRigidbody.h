// Keeps a loose body in step across the room. Everyone simulates it; its owner streams corrections,
// which the others hide by easing a detached model. Ownership follows the nearest bear, so that
// whoever plays with the thing feels no delay.
#pragma once

#include "engine/net/NetStream.h"
#include "game/online/session/QelNetBehaviour.h"
#include "game/online/sync/RigidbodySerializationData.h"

namespace Qel {

class QelRigidbody;

class NetworkRigidbody : public QelNetBehaviour, public INetObservable {
 public:
  /// A bear takes the body over within this share of the owner's squared distance.
  static constexpr float OWNERSHIP_CHANGE_PERCENTAGE = 0.8f;
  static constexpr uint32_t OWNERSHIP_CHECK_TICK_DELAY = 50;
  static constexpr float RECONCILIATION_POSITION_THRESHOLD = 0.5f;  // squared
  static constexpr float RECONCILIATION_ROTATION_THRESHOLD = 5;     // degrees
  static constexpr float RECONCILIATION_SMOOTHING_DURATION = 0.1f;  // seconds

  static void Describe(Type<NetworkRigidbody>& type);

  /// Has it pop into view for everyone.
  void PlaySyncedSpawnFx();
  /// To the state last received; nothing for the owner.
  void TeleportToNetworkState();
  /// Null when it has no owner, or the owner has no bear.
  PlayerBearController* GetOwnerPlayer() const;

  void OnStep() override { _rigidbodyLifespan += Time::STEP; }
  void OnLateFrame() override;
  void OnDestroy() override;
  void OnSerializeNetworkView(NetStream& stream, const MessageInfo& info) override;
  /// Someone who comes in, or back, is sent the whole state, though it has not changed.
  void OnMemberEntered(RoomMember& member) override;

  Ref<Rigidbody> syncRigidbody;
  Ref<QelRigidbody> syncQelRigidbody;
  bool dynamicallyChangeOwner = true;

 private:
  void OnNetworkStart() override;
  void SendSerializationData(NetStream& stream);
  void ReceiveSerializationData(NetStream& stream);
  void CheckForOwnershipChange();
  float GetSqrDistanceFromPlayer(const PlayerBearController* player) const;
  void RpcPlaySpawnFx();
  Object* FindModel() const;

  bool debugLog = false;

  RigidbodyState _networkState;  // each field as last sent or received
  bool _sendsEverything = false;
  float _rigidbodyLifespan = 0;
  uint32_t _nextOwnershipCheckTick = 0;

  float _rendererPositionLerpTime = RECONCILIATION_SMOOTHING_DURATION;
  float _rendererRotationLerpTime = RECONCILIATION_SMOOTHING_DURATION;
  Vec3 _rendererPositionLerpStart;
  Quat _rendererRotationLerpStart;
};

}  // namespace Qel
