/*
 * Links the relay logic to its clients through a queue ordered by virtual time. What either side
 * sends becomes a Delivery due one delay later, and Advance runs those that are due; news for a
 * client then waits in its Line until TakeNews.
 */
#include "support/VirtualRelay.h"

namespace Qel {

class VirtualRelay::VirtualLink final : public Link {
 public:
  VirtualLink(VirtualRelay& far, ConnectionId id) : _far(far), _id(id) {}

  ~VirtualLink() override {
    // Post needs the line to find the machine, so the line goes last. The delivery outlives this
    // link and therefore captures the relay and the id, not this.
    _far.Post(_id, [&relay = _far._relay, id = _id] { relay.OnLost(id); });
    _far._lines.erase(_id);
  }

  void Send(Bytes message) override {
    _far.Post(_id, [&relay = _far._relay, id = _id, message] { relay.OnMessage(id, message); });
  }

  News TakeNews() override { return std::exchange(_far._lines.at(_id).news, {}); }

 private:
  VirtualRelay& _far;
  const ConnectionId _id;
};

std::unique_ptr<Link> VirtualRelay::Open(int machine) {
  const ConnectionId id = ++_lastId;
  _lines[id].machine = machine;
  Post(id, [this, id, machine] { _relay.OnConnected(id, machine); });
  return std::make_unique<VirtualLink>(*this, id);
}

void VirtualRelay::Advance(double now) {
  while (!_underWay.empty() && _underWay.begin()->first <= now) {
    auto due = _underWay.extract(_underWay.begin());
    // The clock stops at each delivery, so answers are timed from there: with a delay of 0.02, one
    // to a message due at 0.02 arrives at 0.04, even within a single Advance to 0.05.
    _relay.Advance(_now = due.key());
    if (_silent.contains(due.mapped().machine)) {
      _held.push_back(std::move(due.mapped()));
    } else {
      due.mapped().arrive();
    }
  }
  _relay.Advance(_now = now);
}

void VirtualRelay::Cut(int machine) {
  std::erase_if(_underWay, [&](const auto& entry) { return entry.second.machine == machine; });
  for (auto& [id, line] : _lines) {
    if (line.machine != machine) continue;
    line.news.loss = DisconnectCause::ServerTimeout;
    _relay.OnLost(id);
  }
}

void VirtualRelay::SetSilent(int machine, bool isSilent) {
  if (isSilent) return void(_silent.insert(machine));
  _silent.erase(machine);
  // Deliveries of machines that are still silent go back, in their old order.
  for (Delivery& delivery : std::exchange(_held, {})) {
    _silent.contains(delivery.machine) ? _held.push_back(std::move(delivery)) : delivery.arrive();
  }
}

void VirtualRelay::Send(ConnectionId id, ByteView message) {
  Post(id, [this, id, bytes = Bytes(message.begin(), message.end())] {
    if (Link::News* news = NewsFor(id)) news->messages.push_back(bytes);
  });
}

void VirtualRelay::Close(ConnectionId id) {
  Post(id, [this, id] {
    if (Link::News* news = NewsFor(id)) news->loss = DisconnectCause::ServerTimeout;
  });
}

void VirtualRelay::Post(ConnectionId id, std::function<void()> arrive) {
  const auto line = _lines.find(id);
  // Nothing more is sent for a link that has been destroyed.
  if (line == _lines.end()) return;
  _underWay.emplace(_now + _delay, Delivery{line->second.machine, std::move(arrive)});
}

Link::News* VirtualRelay::NewsFor(ConnectionId id) {
  const auto line = _lines.find(id);
  return line == _lines.end() ? nullptr : &line->second.news;
}

}  // namespace Qel
