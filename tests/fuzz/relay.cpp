// Several connections from two addresses speak to one relay, in any order and at any time. The
// first byte of each chunk picks a connection and what happens to it; the next two the length of
// a message. Every connection starts greeted and seated, so that most chunks reach the rooms.
#include "rooms/Relay.h"

namespace {

using namespace Qel;

constexpr int CONNECTIONS = 4;

class Void final : public RelayTransport {
 public:
  void Send(ConnectionId, ByteView) override {}
  void Close(ConnectionId) override {}
  // Some come in by a way that has no room for another user.
  bool IsFull(ConnectionId id) const override { return id % 7 == 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Void transport;
  Relay relay({.userLimit = 8}, transport);
  double now = 0;
  const auto ask = [&](ConnectionId id, const Wire::Request& request) {
    relay.OnMessage(id, Wire::Encode(request));
  };
  for (ConnectionId id = 1; id <= CONNECTIONS; ++id) {
    relay.OnConnected(id, id % 2);
    ask(id, Wire::Hello{.applicationId = "quelmoor",
                        .regions = {"eu"},
                        .userId = std::to_string(id),
                        .seatKey = "key"});
    id == 1
        ? ask(id, Wire::Create{"den", "", {.memberTimeToLive = 1000, .masterOnlyKeys = {"Level"}}})
        : ask(id, Wire::Join{"den"});
  }
  ConnectionId next = CONNECTIONS;
  for (size_t at = 0; at + 3 <= size;) {
    const uint8_t pick = data[at];
    const size_t length = std::min<size_t>(data[at + 1] | data[at + 2] << 8, size - at - 3);
    const ByteView message(data + at + 3, length);
    at += 3 + length;
    const ConnectionId id = next - CONNECTIONS + 1 + pick % CONNECTIONS;
    switch (pick >> 6) {
      case 0:
      case 1: relay.OnMessage(id, message); break;
      case 2: relay.Advance(now += length / 16.0); break;
      default:
        relay.OnLost(id);
        relay.OnConnected(++next, pick & 1);
        break;
    }
  }
  return 0;
}
