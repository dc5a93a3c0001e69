// The relay on a UDP socket and the real clock.
#pragma once

#include <memory>

#include "rooms/Relay.h"

namespace Qel {

struct RelayServerOptions {
  std::string address = "0.0.0.0";
  /// 0 for any that is free.
  uint16_t port = Wire::DEFAULT_PORT;
  int connectionsPerAddress = 32;
  RelayOptions relay;
};

class RelayServer {
 public:
  /// The most that one socket can serve, beside the connections that are still shaking hands and a
  /// few left to tell others that the relay is full.
  static constexpr int MAX_USERS = 3500;

  /// Throws when it cannot listen there.
  explicit RelayServer(const RelayServerOptions& options);
  /// Tells every client that it is going.
  ~RelayServer();

  uint16_t Port() const;
  /// Waits up to `patience` seconds for traffic, and serves what there is.
  void Serve(double patience);

 private:
  class Socket;
  std::unique_ptr<Socket> _socket;
};

}  // namespace Qel
