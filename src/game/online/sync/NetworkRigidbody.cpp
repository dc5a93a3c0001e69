/*
 * Streams the fields of a body that have changed and corrects the simulation of the other clients
 * where it has strayed. Both directions share _networkState: the owner compares the body with it,
 * and a receiver gathers the last known value of each field in it, so a client that becomes the
 * owner already has something to compare with. A correction moves the body at once, while the
 * detached model eases after it in OnLateFrame. From time to time the writing client also looks
 * for a nearer bear to hand the body to.
 */
#include "game/online/sync/NetworkRigidbody.h"

#include "engine/base/Log.h"
#include "engine/net/Net.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/world/Type.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/online/lobby/LobbyManager.h"
#include "game/online/session/QELSessionManager.h"
#include "game/online/sync/NetworkBandwidthController.h"
#include "game/online/sync/NetworkClock.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/world/physics/QelRigidbody.h"

namespace Qel {
namespace {

constexpr float YOUNGEST_HANDOVER = 1;  // seconds

/// Where the model is this frame, `time` seconds after a correction.
template <class Pose>
Pose EaseAfterSnap(float& time, Pose start, Pose target) {
  // The timers begin at DURATION, so the model sits exactly on the body until a correction sets
  // one to 0. The target is the body's present pose, so the model also follows its movement while
  // easing. Each call advances the timer and belongs in a frame once.
  constexpr float DURATION = NetworkRigidbody::RECONCILIATION_SMOOTHING_DURATION;
  if (time >= DURATION) return target;
  time += Time::RealDelta();
  return Lerp(start, target, QELUtils::OutCubic(time / DURATION));
}

/// A state that differs from this one in every field by more than is ever left unsent.
RigidbodyState Unlike(const RigidbodyState& state) {
  // Half a turn is the largest angle that two rotations can have between them.
  return {state.position + Vec3(100, 0, 0), state.rotation * Euler(0, 180, 0),
          state.velocity + Vec3(100, 0, 0), state.angularVelocity + Vec3(100, 0, 0)};
}

}  // namespace

void NetworkRigidbody::Describe(Type<NetworkRigidbody>& type) {
  type.Extends<QelNetBehaviour>()
      .Field("syncRigidbody", &NetworkRigidbody::syncRigidbody)
      .Field("syncQelRigidbody", &NetworkRigidbody::syncQelRigidbody)
      .Field("dynamicallyChangeOwner", &NetworkRigidbody::dynamicallyChangeOwner)
      .Field("debugLog", &NetworkRigidbody::debugLog)
      .With(RemoteCall("RpcPlaySpawnFx", &NetworkRigidbody::RpcPlaySpawnFx));
}

void NetworkRigidbody::OnNetworkStart() {
  if (!syncRigidbody) {
    Log::Warning("No rigidbody to sync!");
    return Destroy(GetObject());
  }
  // The first send is compared with the state at the start, so a body that has not moved since
  // sends nothing.
  _networkState = RigidbodyState::Of(*syncRigidbody);
  // Detached, or the model would jump along with the body at each correction.
  if (Object* model = FindModel()) model->SetParent(nullptr);
}

void NetworkRigidbody::OnDestroy() {
  if (syncRigidbody) Destroy(syncRigidbody->GetObject());
}

Object* NetworkRigidbody::FindModel() const {
  const Renderer* renderer = syncQelRigidbody ? syncQelRigidbody->rigidbodyRenderer.Get() : nullptr;
  return renderer ? &renderer->GetObject() : nullptr;
}

void NetworkRigidbody::OnLateFrame() {
  Object* model = FindModel();
  if (!model || !syncRigidbody) return;
  // A model is only found through syncQelRigidbody, so that one needs no test of its own here.
  model->SetPose(EaseAfterSnap(_rendererPositionLerpTime, _rendererPositionLerpStart,
                               syncRigidbody->GetObject().Position()),
                 EaseAfterSnap(_rendererRotationLerpTime, _rendererRotationLerpStart,
                               syncQelRigidbody->GetObject().Rotation()));
}

// The stream

void NetworkRigidbody::OnSerializeNetworkView(NetStream& stream, const MessageInfo&) {
  if (LobbyManager::IsInLobby() || NetworkBandwidthController::IsBandwidthLimitReached()) return;
  if (syncRigidbody && syncRigidbody->GetObject().IsActive())
    stream.IsWriting() ? SendSerializationData(stream) : ReceiveSerializationData(stream);

  const uint32_t tick = NetworkClock::GetTickNumber();
  // The state goes out before a handover is considered. After a check at tick 200 the next comes
  // at 250 or later.
  if (stream.IsWriting() && dynamicallyChangeOwner && tick >= _nextOwnershipCheckTick) {
    CheckForOwnershipChange();
    _nextOwnershipCheckTick = tick + OWNERSHIP_CHECK_TICK_DELAY;
  }
}

// Set on every client that hears of the newcomer, so one that becomes the owner before sending
// still sends the whole state once.
void NetworkRigidbody::OnMemberEntered(RoomMember&) { _sendsEverything = true; }

void NetworkRigidbody::SendSerializationData(NetStream& stream) {
  const RigidbodyState now = RigidbodyState::Of(*syncRigidbody);
  const RigidbodyState sent = std::exchange(_sendsEverything, false) ? Unlike(now) : _networkState;
  const auto changes = RigidbodySerializationData::Between(sent, now);
  if (changes.IsEmpty()) return;
  if (debugLog) Log::Info("{} sends {}", GetObject().Name(), changes.ToString());
  stream.Write(changes);
  // Only what was sent is taken over. Storing the whole present state would let a slow drift, each
  // step too small to send, go unnoticed for good.
  _networkState.ApplySerializationChanges(changes);
}

void NetworkRigidbody::ReceiveSerializationData(NetStream& stream) {
  const auto changes = stream.Read<RigidbodySerializationData>();
  if (debugLog) Log::Info("{} receives {}", GetObject().Name(), changes.ToString());
  // Kept even where the body is close enough to be left alone, because TeleportToNetworkState
  // needs the full state.
  _networkState.ApplySerializationChanges(changes);

  Rigidbody& body = *syncRigidbody;
  // The distance is squared: a body 0.6 off gives 0.36 and is left alone, one 0.8 off gives 0.64
  // and is moved. The easing start has to be read before the move.
  if (changes.position &&
      SqrDistance(body.Position(), *changes.position) > RECONCILIATION_POSITION_THRESHOLD) {
    _rendererPositionLerpStart = body.Position();
    _rendererPositionLerpTime = 0;
    body.SetPosition(*changes.position);
  }
  if (changes.rotation &&
      Angle(body.Rotation(), *changes.rotation) > RECONCILIATION_ROTATION_THRESHOLD) {
    _rendererRotationLerpStart = body.Rotation();
    _rendererRotationLerpTime = 0;
    body.SetRotation(*changes.rotation);
  }
  // Velocities are set without a threshold, as they move nothing by themselves and so need no
  // easing.
  if (changes.velocity) body.SetVelocity(*changes.velocity);
  if (changes.angularVelocity) body.SetAngularVelocity(*changes.angularVelocity);
}

// Ownership

void NetworkRigidbody::CheckForOwnershipChange() {
  if (_rigidbodyLifespan < YOUNGEST_HANDOVER || !game) return;
  const PlayerBearController* ownersBear = GetOwnerPlayer();
  const PlayerBearController* nearest =
      game->GetNearestPlayerFromPoint(GetObject().Position(), false);
  // With the owner's bear 10 away the limit is 0.8 * 100 = 80, so another must come nearer than
  // about 8.9. This margin keeps two bears at like distances from passing the body to and fro. A
  // missing bear counts as infinitely far, so past the next line nearest is not null.
  const float limit = OWNERSHIP_CHANGE_PERCENTAGE * GetSqrDistanceFromPlayer(ownersBear);
  if (GetSqrDistanceFromPlayer(nearest) >= limit) return;

  const auto* networked = nearest->Get<NetworkPlayerController>();
  const RoomMember* heir = networked ? networked->View().Owner() : nullptr;
  if (!heir || heir == View().Owner()) return;
  if (debugLog) Log::Info("Transfer ownership of {} to {}", GetObject().Name(), heir->Nickname());
  View().TransferOwnership(*heir);
}

PlayerBearController* NetworkRigidbody::GetOwnerPlayer() const {
  if (!session) return nullptr;
  const NetworkPlayerController* networked =
      session->playerListData.TryGetOwnedPlayerControllerFromRoomPlayer(View().Owner());
  return networked ? networked->playerController.Get() : nullptr;
}

float NetworkRigidbody::GetSqrDistanceFromPlayer(const PlayerBearController* player) const {
  return player ? SqrDistance(player->GetPosition(), GetObject().Position()) : INFINITE;
}

// Appearing

void NetworkRigidbody::PlaySyncedSpawnFx() {
  Rpc(RpcTarget::All, &NetworkRigidbody::RpcPlaySpawnFx);
}

void NetworkRigidbody::RpcPlaySpawnFx() {
  if (!syncQelRigidbody) return;
  // The body is moved first, so that the effect appears where the owner has it.
  TeleportToNetworkState();
  syncQelRigidbody->PlaySpawnFX(2 * Time::STEP);
}

void NetworkRigidbody::TeleportToNetworkState() {
  // The owner's body is the source itself, and _networkState may lag behind it by changes too
  // small to send.
  if (View().IsMine()) return;
  syncRigidbody->SetPosition(_networkState.position);
  syncRigidbody->SetRotation(_networkState.rotation);
  syncRigidbody->SetVelocity(_networkState.velocity);
  syncRigidbody->SetAngularVelocity(_networkState.angularVelocity);
}

}  // namespace Qel
