// Notifications. Every subscription has an owner and is never called after that owner is gone.
#pragma once

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/base/Ref.h"

namespace Qel {

/// The part of an event that does not depend on its arguments.
class EventBase {
 public:
  /// Ends every subscription of this owner.
  void Unsubscribe(const Referable* owner);
  void Clear();
  bool HasSubscribers() const;

 protected:
  using Callback = std::function<void(void* arguments)>;

  void Add(const Referable* owner, Callback callback);
  void Notify(void* arguments) const;

 private:
  struct Subscription {
    Ref<const Referable> owner;
    Callback callback;
  };
  std::vector<std::shared_ptr<Subscription>> _subscriptions;
};

/// Subscribers are called in order. One that is added while the event is being raised waits for the
/// next time; one that is removed is not called any more.
template <class... Args>
class Event : public EventBase {
 public:
  /// Takes a method of the owner or any callable, either with the event's arguments or with none.
  template <class Owner, class Handler>
  void Subscribe(Owner* owner, Handler handler) {
    Add(owner, [owner, handler](void* arguments) mutable {
      std::apply([&](Args&... args) { Call(owner, handler, args...); },
                 *static_cast<std::tuple<Args&...>*>(arguments));
    });
  }

  void Raise(Args... args) const {
    std::tuple<Args&...> arguments(args...);
    Notify(&arguments);
  }

 private:
  template <class Owner, class Handler>
  static void Call([[maybe_unused]] Owner* owner, Handler& handler,
                   [[maybe_unused]] Args&... args) {
    if constexpr (!std::is_member_function_pointer_v<Handler>) {
      if constexpr (std::is_invocable_v<Handler&, Args&...>) {
        handler(args...);
      } else {
        handler();
      }
    } else if constexpr (std::is_invocable_v<Handler, Owner*, Args&...>) {
      (owner->*handler)(args...);
    } else {
      (owner->*handler)();
    }
  }
};

}  // namespace Qel
