// How a client's messages reach a relay: whole, reliably and in order. Nothing here ever blocks.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Bytes.h"
#include "rooms/RoomTerms.h"

namespace Qel {

/// One connection. It takes messages at once, and destroying it hangs up after the last of them.
class Link {
 public:
  struct News {
    std::vector<Bytes> messages;
    /// Set when the link has ended, after those messages.
    std::optional<DisconnectCause> loss;
  };

  virtual ~Link() = default;
  virtual void Send(Bytes message) = 0;
  /// Sends now what would otherwise wait for the next poll.
  virtual void Flush() {}
  virtual News TakeNews() = 0;
};

/// Must outlive its links.
class Network {
 public:
  virtual ~Network() = default;
  /// "host" or "host:port".
  virtual std::unique_ptr<Link> Open(const std::string& address) = 0;
  /// Moves the traffic of every link. Call it once a frame, with the real time in seconds.
  virtual void Poll(double now) = 0;
};

/// The real one.
std::unique_ptr<Network> MakeUdpNetwork();

struct HostAndPort {
  std::string host;
  uint16_t port;
};
/// Empty unless it is "host" or "host:port".
std::optional<HostAndPort> ParseAddress(const std::string& address);

}  // namespace Qel
