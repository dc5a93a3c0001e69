/*
 * Forwards the game's calls to the one NetClient, so that callers need neither that class nor the
 * connection behind it. Nearly all state lives there, and the functions here add little beyond
 * null checks and clock arithmetic. Object calls go on to the client's NetObjects, and timing
 * questions to its connection, which may be absent.
 */
#include "engine/net/Net.h"

#include "engine/net/NetClient.h"
#include "engine/world/Time.h"

namespace Qel::Net {
namespace {

NetClient& Client() { return NetClient::Get(); }

}  // namespace

NetState State() { return Client().State(); }
// Connecting does not count, though a connection object exists by then.
bool IsConnected() { return State() == NetState::OnMasterServer || IsInRoom(); }
bool IsInRoom() { return State() == NetState::InRoom; }
bool IsOfflineMode() { return Client().IsOffline(); }

bool Connect(const std::string& region) { return Client().Connect(region); }
bool ReconnectAndRejoin() { return Client().ReconnectAndRejoin(); }
void Disconnect() { Client().Disconnect(); }
bool StartOfflineMode() { return Client().StartOfflineMode(); }
const std::string& Region() { return Client().Region(); }

bool CreateRoom(const std::string& name, const RoomOptions& options) {
  return Client().CreateRoom(name, options);
}
bool JoinRoom(const std::string& name) { return Client().JoinRoom(name, false); }
// The flag marks a rejoin, which asks for a held seat instead of a new one.
bool RejoinRoom(const std::string& name) { return Client().JoinRoom(name, true); }
void LeaveRoom(Seat seat) { Client().LeaveRoom(seat); }

Room* CurrentRoom() { return Client().CurrentRoom(); }
RoomMember& LocalMember() { return Client().LocalMember(); }
RoomMember* Master() { return CurrentRoom() ? &CurrentRoom()->Master() : nullptr; }
bool IsMaster() { return LocalMember().IsMaster(); }
void SetNickname(std::string nickname) { Client().SetNickname(std::move(nickname)); }
void SetUserId(std::string userId, std::string seatKey) {
  Client().SetUserId(std::move(userId), std::move(seatKey));
}

void AddListener(IRoomListener& listener) { Client().AddListener(listener); }
void RemoveListener(IRoomListener& listener) { Client().RemoveListener(listener); }
void SetDispatchPaused(bool paused) { Client().SetPaused(paused); }
bool IsDispatchPaused() { return Client().IsPaused(); }

Object& Instantiate(std::string_view templateKey, Vec3 position, Quat rotation, NetValues data) {
  return Client().Objects().Instantiate(templateKey, position, rotation, std::move(data));
}

Object& Instantiate(const Object& listedTemplate, Vec3 position, Quat rotation, NetValues data) {
  // The template travels as its key, so both overloads end in the same call.
  return Instantiate(NetObjects::KeyOf(listedTemplate), position, rotation, std::move(data));
}

void Destroy(Object& object) { Client().Objects().Destroy(object); }
NetView* FindView(int id) { return Client().Objects().Find(id); }

int32_t ServerTimestamp() {
  const RelayConnection* connection = Client().Connection();
  // Without a connection, as in offline mode, the local clock stands in, converted to the same
  // wrapping form.
  return connection ? connection->ServerTime() : Wire::Timestamp(Time::RealPrecise());
}

int32_t MillisecondsSince(int32_t serverTimestamp) {
  // Unsigned subtraction stays right across the wrap: from 2147483647 to -2147483646 it gives
  // 2147483650 - 2147483647 = 3. The result turns negative once the span reaches 2^31
  // milliseconds, a little under 25 days.
  return static_cast<uint32_t>(ServerTimestamp()) - static_cast<uint32_t>(serverTimestamp);
}

int RoundTripTime() { return Client().Connection() ? Client().Connection()->RoundTripTime() : 0; }
int64_t BytesSent() { return Client().Traffic().sent; }
int64_t BytesReceived() { return Client().Traffic().received; }

}  // namespace Qel::Net
