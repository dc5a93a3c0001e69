// Base of components that take part in a room: it listens while enabled, and knows its view.
#pragma once

#include "engine/net/Net.h"
#include "engine/net/NetStream.h"
#include "engine/net/NetView.h"

namespace Qel {

class RoomBehaviour : public Component, public IRoomListener {
 public:
  void OnEnable() override { Net::AddListener(*this); }
  void OnDisable() override { Net::RemoveListener(*this); }

  /// The view on this object or the nearest above it; null when there is none.
  NetView* FindView() const { return GetObject().GetInParents<NetView>(); }
  /// The same, but throws when there is none.
  NetView& View() const { return *Ref(FindView()); }

  /// `Rpc(RpcTarget::Others, &Door::RpcOpen, speed)`; see NetView::Rpc.
  template <class Method, class... Args>
  void Rpc(RpcTarget target, Method method, const Args&... args) {
    View().Rpc(target, method, args...);
  }
};

}  // namespace Qel
