/*
 * Feeds four events, enabling, disabling, joining and leaving, into HandleNetworkStart and
 * HandleNetworkStop, whose shared flag isNetworkStarted keeps the two hooks in strict alternation.
 */
#include "game/online/session/QelNetBehaviour.h"

#include "engine/net/Net.h"
#include "engine/world/Type.h"
#include "game/online/session/QELNetUtils.h"

namespace Qel {

void QelNetBehaviour::Describe(Type<QelNetBehaviour>& type) {
  type.Field("destroyWhenOwnerDisconnects", &QelNetBehaviour::destroyWhenOwnerDisconnects);
}

void QelNetBehaviour::OnEnable() {
  Net::AddListener(*this);
  // A component enabled after the room was joined has missed OnJoinedRoom, so it starts here.
  if (Net::IsInRoom()) HandleNetworkStart();
}

void QelNetBehaviour::OnDisable() {
  Net::RemoveListener(*this);
  HandleNetworkStop();
}

void QelNetBehaviour::OnLeftRoom() {
  HandleNetworkStop();
  if (destroyWhenOwnerDisconnects) Destroy(GetObject());
}

void QelNetBehaviour::OnMemberLeft(RoomMember& member) {
  // The master alone acts, since Net::Destroy removes the object for the whole room and one call
  // is enough.
  if (!destroyWhenOwnerDisconnects || !Net::IsMaster()) return;
  if (View().CreatorActorNumber() == member.ActorNumber()) Net::Destroy(View().GetObject());
}

void QelNetBehaviour::HandleNetworkStart() {
  // The flag is set before the hook runs, so a nested call cannot start it twice.
  if (!std::exchange(isNetworkStarted, true)) OnNetworkStart();
}

void QelNetBehaviour::HandleNetworkStop() {
  if (std::exchange(isNetworkStarted, false)) OnNetworkStop();
}

RoomMember* QelNetBehaviour::Decider() const {
  return QELNetUtils::GetFirstReachableController(FindView());
}

bool QelNetBehaviour::IsFirstReachableController() const {
  return QELNetUtils::IsFirstReachableController(FindView());
}

}  // namespace Qel
