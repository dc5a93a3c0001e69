// Every message between a client and the relay. On the wire a message is its place in `Request`
// or `NoticeBody` as one byte, then its `Fields` in order; docs/relay.md has the details.
#pragma once

#include <tuple>

#include "rooms/NetValue.h"
#include "rooms/RoomTerms.h"

namespace Qel::Wire {

/// Rises with every change to this file that an older program would misread.
inline constexpr int VERSION = 1;
inline constexpr uint16_t DEFAULT_PORT = 47810;
inline constexpr double SILENCE_TIMEOUT = 10;  // seconds

inline constexpr size_t MAX_REQUEST_SIZE = 64 << 10;
/// Enough for `Joined` of a room that is at all of its limits.
inline constexpr size_t MAX_NOTICE_SIZE = 512 << 10;
/// Names, keys and ids. A text inside a value may be as long as the message.
inline constexpr size_t MAX_NAME_SIZE = 128;
inline constexpr size_t MAX_LIST_LENGTH = 4096;
inline constexpr int MAX_NESTING = 8;

// Connecting.

struct Hello {
  int version = VERSION;
  std::string applicationId;
  /// The relay takes the first that it serves.
  std::vector<std::string> regions;
  std::string userId;
  /// Members see each other's user ids, so taking back a seat needs this secret too.
  std::string seatKey;
  static auto Fields(auto& m) {
    return std::tie(m.version, m.applicationId, m.regions, m.userId, m.seatKey);
  }
};

struct Welcome {
  std::string region;
  uint32_t serverTime = 0;
  static auto Fields(auto& m) { return std::tie(m.region, m.serverTime); }
};

/// The relay's last word on a connection.
struct Dismissal {
  DisconnectCause cause = DisconnectCause::Other;
  std::string reason;
  static auto Fields(auto& m) { return std::tie(m.cause, m.reason); }
};

struct Ping {
  uint32_t clientTime = 0;
  static auto Fields(auto& m) { return std::tie(m.clientTime); }
};

struct Pong {
  uint32_t clientTime = 0;
  uint32_t serverTime = 0;
  static auto Fields(auto& m) { return std::tie(m.clientTime, m.serverTime); }
};

// Coming and going.

struct Create {
  std::string room;
  std::string nickname;
  RoomOptions options;
  static auto Fields(auto& m) { return std::tie(m.room, m.nickname, m.options); }
};

struct Join {
  std::string room;
  std::string nickname;
  bool isRejoin = false;
  static auto Fields(auto& m) { return std::tie(m.room, m.nickname, m.isRejoin); }
};

struct Refusal {
  bool wasCreating = false;
  int code = 0;
  std::string message;
  static auto Fields(auto& m) { return std::tie(m.wasCreating, m.code, m.message); }
};

struct Member {
  int actor = 0;
  std::string nickname;
  std::string userId;
  bool isInactive = false;
  Properties properties;
  static auto Fields(auto& m) {
    return std::tie(m.actor, m.nickname, m.userId, m.isInactive, m.properties);
  }
};

struct Transfer {
  int viewId = 0;
  int owner = 0;
  static auto Fields(auto& m) { return std::tie(m.viewId, m.owner); }
};

struct Joined {
  std::string room;
  RoomOptions options;
  int actor = 0;
  int master = 0;
  std::vector<Member> members;
  Properties properties;
  std::vector<Transfer> owners;
  /// Where a rejoiner goes on numbering, clear of their objects that are about to be replayed.
  int lastCreatedView = 0;
  static auto Fields(auto& m) {
    return std::tie(m.room, m.options, m.actor, m.master, m.members, m.properties, m.owners,
                    m.lastCreatedView);
  }
};

struct Leave {
  bool keepsSeat = true;
  static auto Fields(auto& m) { return std::tie(m.keepsSeat); }
};

struct Removal {
  int actor = 0;
  static auto Fields(auto& m) { return std::tie(m.actor); }
};

struct Left {
  static auto Fields(auto&) { return std::tie(); }
};

struct MemberLeft {
  int actor = 0;
  bool keepsSeat = false;
  int master = 0;
  static auto Fields(auto& m) { return std::tie(m.actor, m.keepsSeat, m.master); }
};

// Within a room. The relay passes these on as they are, with the sender's number in front.

struct Opening {
  bool isOpen = true;
  static auto Fields(auto& m) { return std::tie(m.isOpen); }
};

struct RoomWrite {
  Properties changes;
  static auto Fields(auto& m) { return std::tie(m.changes); }
};

struct MemberWrite {
  int actor = 0;
  Properties changes;
  static auto Fields(auto& m) { return std::tie(m.actor, m.changes); }
};

struct Creation {
  /// The object's views are numbered from here on.
  int viewId = 0;
  int viewCount = 1;
  std::string templateKey;
  Vec3 position = VEC_ZERO;
  Quat rotation = NO_ROTATION;
  NetValues data;
  static auto Fields(auto& m) {
    return std::tie(m.viewId, m.viewCount, m.templateKey, m.position, m.rotation, m.data);
  }
};

struct Destruction {
  int viewId = 0;
  /// Only ends the replay to joiners: for an object that went with its scene.
  bool sparesCopies = false;
  static auto Fields(auto& m) { return std::tie(m.viewId, m.sparesCopies); }
};

struct Call {
  int viewId = 0;
  /// An actor, or 0 for all the others.
  int target = 0;
  std::string name;
  uint32_t sentAt = 0;
  NetValues arguments;
  static auto Fields(auto& m) {
    return std::tie(m.viewId, m.target, m.name, m.sentAt, m.arguments);
  }
};

struct Stream {
  int viewId = 0;
  /// Which of the view's observed components.
  int observed = 0;
  uint32_t sentAt = 0;
  NetValues values;
  static auto Fields(auto& m) { return std::tie(m.viewId, m.observed, m.sentAt, m.values); }
};

/// From a client. It has no field for a sender, so there is none to forge.
using Request = std::variant<Hello, Ping, Create, Join, Leave, Removal, Opening, RoomWrite,
                             MemberWrite, Creation, Destruction, Transfer, Call, Stream>;

/// A `Member` says that one has entered.
using NoticeBody =
    std::variant<Welcome, Dismissal, Pong, Refusal, Joined, Left, Member, MemberLeft, Opening,
                 RoomWrite, MemberWrite, Creation, Destruction, Transfer, Call, Stream>;

/// From the relay.
struct Notice {
  /// An actor, or 0 for the relay itself.
  int sender = 0;
  NoticeBody body;
};

// All four throw MalformedData. What encodes also decodes, so a mistake is the writer's to see.

Bytes Encode(const Request& request);
Bytes Encode(const Notice& notice);
Request DecodeRequest(ByteView message);
Notice DecodeNotice(ByteView message);

/// The version of a Hello, which is all that can be read of one from another version.
std::optional<int> GreetedVersion(ByteView message);
size_t EncodedSize(const Properties& properties);

/// Seconds as the wrapping count of milliseconds that messages carry.
inline uint32_t Timestamp(double seconds) { return static_cast<int64_t>(seconds * 1000 + 0.5); }

}  // namespace Qel::Wire
