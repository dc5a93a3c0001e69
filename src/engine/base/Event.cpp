/*
 * Keeps subscriptions as shared records, so that a running Notify sees changes made by its own
 * callbacks. Ending one clears its owner; Add later sweeps out such records.
 */
#include "engine/base/Event.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace Qel {

void EventBase::Add(const Referable* owner, Callback callback) {
  std::erase_if(_subscriptions, [](const auto& subscription) { return !subscription->owner; });
  _subscriptions.push_back(std::make_shared<Subscription>(owner, std::move(callback)));
}

// Only marks the records: a Notify in progress holds the same ones and will skip them.
void EventBase::Unsubscribe(const Referable* owner) {
  for (const auto& subscription : _subscriptions) {
    if (subscription->owner == owner) subscription->owner = nullptr;
  }
}

void EventBase::Clear() {
  for (const auto& subscription : _subscriptions) subscription->owner = nullptr;
  _subscriptions.clear();
}

bool EventBase::HasSubscribers() const {
  return std::ranges::any_of(_subscriptions, [](const auto& one) { return one->owner != nullptr; });
}

void EventBase::Notify(void* arguments) const {
  // A copy, because a subscriber may change this event or even destroy it.
  for (const auto& subscription : std::vector(_subscriptions)) {
    const Ref<const Referable> owner = subscription->owner;
    if (!owner) continue;
    try {
      subscription->callback(arguments);
    } catch (const std::exception& failure) {
      // The callback may have destroyed its owner, hence the second check. The loop then goes on
      // to the next subscriber.
      Log::Error("{}: {}", owner ? owner->LogName() : "A subscriber", failure.what());
    }
  }
}

}  // namespace Qel
