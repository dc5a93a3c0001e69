// What both ends need of ENet. Only the files that wrap it include this.
#pragma once

#include <memory>

#include <enet/enet.h>

#include "rooms/Protocol.h"

namespace Qel {

struct HostCloser {
  void operator()(ENetHost* host) const { enet_host_destroy(host); }
};
using UdpHost = std::unique_ptr<ENetHost, HostCloser>;

/// Null when there is no socket to be had.
inline UdpHost OpenUdpHost(const ENetAddress* address, size_t peers, size_t maxIncomingSize) {
  static const bool isReady = enet_initialize() == 0;
  UdpHost host(isReady ? enet_host_create(address, peers, 1, 0, 0) : nullptr);
  if (host) {
    host->maximumPacketSize = Wire::MAX_NOTICE_SIZE;  // it limits what is sent, too
    host->maximumWaitingData = 4 * maxIncomingSize;
  }
  return host;
}

/// ENet would give up sooner than the protocol does.
inline void SetPatience(ENetPeer& peer) {
  constexpr auto MILLISECONDS = static_cast<enet_uint32>((Wire::SILENCE_TIMEOUT + 2) * 1000);
  enet_peer_timeout(&peer, 0, MILLISECONDS, MILLISECONDS);
}

/// The packet, which ENet now owns; null when the peer cannot take it.
inline ENetPacket* SendReliably(ENetPeer& peer, ByteView message) {
  ENetPacket* packet =
      enet_packet_create(message.data(), message.size(), ENET_PACKET_FLAG_RELIABLE);
  if (packet && enet_peer_send(&peer, 0, packet) == 0) return packet;
  enet_packet_destroy(packet);
  return nullptr;
}

}  // namespace Qel
