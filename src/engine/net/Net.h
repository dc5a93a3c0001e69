// Online play as the game sees it: connecting, rooms, networked objects and the relay's clock.
// Answers come to every IRoomListener. Offline mode has the same interface and needs no socket.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/net/Room.h"
#include "engine/net/RoomListener.h"

namespace Qel {

class NetView;
class Object;

enum class NetState { Disconnected, Connecting, OnMasterServer, InRoom };
/// Whether a member who leaves stays behind as an inactive one.
enum class Seat { Keep, GiveUp };

namespace Net {

NetState State();
/// On the master server or in a room. Offline mode counts.
bool IsConnected();
bool IsInRoom();
bool IsOfflineMode();

/// Never blocks, and turns offline mode off. Without a region it takes the one that answers first.
/// False when already connecting or connected online.
bool Connect(const std::string& region = "");
/// Connects to the last region and takes back the seat in the last online room. False when there
/// was none, or when not disconnected.
bool ReconnectAndRejoin();
/// Online it takes effect on the next frame; offline, inside the call.
void Disconnect();
/// Reports the master server inside the call. False while connecting or connected online.
bool StartOfflineMode();
/// The region of the present connection; empty without one.
const std::string& Region();

// These three are false unless on the master server. Offline they call back inside the call.

bool CreateRoom(const std::string& name, const RoomOptions& options = {});
bool JoinRoom(const std::string& name);
bool RejoinRoom(const std::string& name);
/// Returns to the master server.
void LeaveRoom(Seat seat = Seat::Keep);

/// Null outside a room.
Room* CurrentRoom();
/// The same record for the whole run; its actor number is 0 outside a room.
RoomMember& LocalMember();
/// Null outside a room.
RoomMember* Master();
bool IsMaster();
/// The others see it from the next join on.
void SetNickname(std::string nickname);
/// Who this player is to the relay from the next connection on, and the key that takes back a
/// seat held for them. Kept from run to run, they let a party know a player who has started the
/// game again. Until they are set, a run makes up its own; an id or key that the wire cannot carry
/// is ignored.
void SetUserId(std::string userId, std::string seatKey);

/// A listener must be a Referable. Adding it twice adds it once.
void AddListener(IRoomListener& listener);
void RemoveListener(IRoomListener& listener);
/// While paused, nothing that arrives is lost and no stream is written. After a pause, dispatch
/// also waits for a scene that is about to replace the present one.
void SetDispatchPaused(bool paused);
bool IsDispatchPaused();

/// Creates an object for everyone, later joiners too, from a template that content/network.yaml
/// lists. It lasts no longer than our stay in the room. Throws outside a room.
Object& Instantiate(std::string_view templateKey, Vec3 position, Quat rotation,
                    NetValues data = {});
Object& Instantiate(const Object& listedTemplate, Vec3 position, Quat rotation,
                    NetValues data = {});
/// Destroys an object with a view for everyone. Only its controller and the master may.
void Destroy(Object& object);
/// On an active object or not; null when there is none.
NetView* FindView(int id);

/// The relay's clock in milliseconds. It wraps: compare with MillisecondsSince.
int32_t ServerTimestamp();
int32_t MillisecondsSince(int32_t serverTimestamp);
/// Milliseconds to the relay and back; 0 offline.
int RoundTripTime();
/// Totals since launch.
int64_t BytesSent();
int64_t BytesReceived();

}  // namespace Net
}  // namespace Qel
