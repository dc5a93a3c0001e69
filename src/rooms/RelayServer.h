// The relay on a UDP port and the real clock, on several cores: network threads each hold the
// connections from a share of the addresses, and the rooms are served on the caller's thread.
#pragma once

#include <memory>
#include <vector>

#include "rooms/Relay.h"

namespace Qel {

/// One network thread for every 2000 users, up to the machine's cores, and as many as the users
/// need beyond that.
int DefaultRelayThreads(int userLimit);

struct RelayServerOptions {
  std::string address = "0.0.0.0";
  /// 0 for any that is free.
  uint16_t port = Wire::DEFAULT_PORT;
  int connectionsPerAddress = 32;
  /// Network threads, which share the port; 0 for `DefaultRelayThreads`.
  int threads = 0;
  RelayOptions relay;
};

class RelayServer {
 public:
  /// The most that one network thread can number, beside the connections that are still shaking
  /// hands and a few left to tell others that it is full.
  static constexpr int USERS_PER_THREAD = 3500;
  static constexpr int MAX_THREADS = 16;
  /// The most that one relay has been measured to serve well (`./run bench relay`).
  static constexpr int MAX_USERS = 20000;

  /// Throws when it cannot listen there, or `options` ask for more users than its threads hold.
  explicit RelayServer(const RelayServerOptions& options);
  /// Tells every client that it is going.
  ~RelayServer();

  uint16_t Port() const;
  /// Waits up to `patience` seconds for news from the network threads, and serves what there is.
  void Serve(double patience);
  /// How many connections each network thread holds, as of its last round.
  std::vector<int> ConnectionsByThread() const;

 private:
  class Shard;
  class Rooms;
  std::unique_ptr<Rooms> _rooms;
};

}  // namespace Qel
