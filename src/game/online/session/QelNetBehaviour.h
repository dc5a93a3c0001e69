// Base of networked components. The game is always in a room, a party's or the offline one; this
// turns joining and leaving into one pair of hooks that run once for each room.
#pragma once

#include "engine/net/NetView.h"
#include "engine/net/RoomListener.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class QelNetBehaviour : public QelBehaviour, public IRoomListener {
 public:
  static void Describe(Type<QelNetBehaviour>& type);

  // A subclass that overrides one of these calls it.
  void OnEnable() override;
  void OnDisable() override;
  void OnJoinedRoom() override { HandleNetworkStart(); }
  void OnLeftRoom() override;
  void OnMemberLeft(RoomMember& member) override;

  /// The view on this object or the nearest above it; null when there is none.
  NetView* FindView() const { return GetObject().GetInParents<NetView>(); }
  /// The same, but throws when there is none.
  NetView& View() const { return *Ref(FindView()); }
  /// Whether this client decides for the object; see QELNetUtils.
  bool IsFirstReachableController() const;

  /// `Rpc(RpcTarget::All, &Door::RpcApplyOpen, speed)`
  template <class Method, class... Args>
  void Rpc(RpcTarget target, Method method, const Args&... args) {
    View().Rpc(target, method, args...);
  }
  /// To the client that decides for the object.
  template <class Method, class... Args>
  void SendRpcToFirstReachableController(Method method, const Args&... args) {
    if (const RoomMember* decider = Decider()) Rpc(*decider, method, args...);
  }

 protected:
  /// When it is enabled inside a room, or a room is joined while it is enabled.
  virtual void OnNetworkStart() {}
  /// When it is disabled, or the room is left.
  virtual void OnNetworkStop() {}

  bool isNetworkStarted = false;

 private:
  void HandleNetworkStart();
  void HandleNetworkStop();
  RoomMember* Decider() const;

  bool destroyWhenOwnerDisconnects = false;
};

}  // namespace Qel
