// Gives an object one identity on every client, so that calls and streams can find it. A view in
// a scene (`NetView: {}`) is numbered as the scene loads, one from Net::Instantiate by its creator,
// and any other copy is not networked until it is given an id.
#pragma once

#include "engine/net/RemoteCall.h"
#include "engine/world/Component.h"

namespace Qel {

class TypeRegistry;

/// For components on the root of an object from Net::Instantiate. It follows their enable hooks.
class INetInstantiateListener {
 public:
  virtual void OnNetworkInstantiate() = 0;

 protected:
  ~INetInstantiateListener() = default;
};

class NetView : public Component {
 public:
  /// 0 when not networked.
  int Id() const { return _id; }
  /// 1000..1999 are free for this. Every client must do the same.
  void SetId(int id);

  /// 0 for a view of the scene.
  int CreatorActorNumber() const;
  /// 0 for a view of the scene that was never transferred.
  int OwnerActorNumber() const;
  /// Null when it has none, or the owner has left for good.
  RoomMember* Owner() const;
  /// The owner while active, else the master. Null outside a room.
  RoomMember* Controller() const;
  /// Whether the local member is the controller.
  bool IsMine() const;
  /// Anyone may. It holds here at once; of two at the same time, the relay's later one wins.
  void TransferOwnership(const RoomMember& owner);

  const NetValues& InstantiationData() const { return _instantiationData; }

  /// Calls a RemoteCall of a component on this object. The local part runs inside this call;
  /// outside a room nothing happens.
  template <class Receiver, class... Params, class... Args>
  void Rpc(RpcTarget target, void (Receiver::*method)(Params...), const Args&... args) {
    using Signature = Detail::CallSignature<Params...>;
    SendCall(target, MethodKey(method), Signature::Pack(typename Signature::Indices(), args...));
  }

 private:
  friend class NetObjects;

  void SendCall(RpcTarget target, const MethodKey& method, NetValues arguments);

  int _id = 0;
  NetValues _instantiationData;
};

void RegisterNetTypes(TypeRegistry& types);

}  // namespace Qel
