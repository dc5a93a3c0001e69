// The terms in which the game, the client and the relay talk about rooms.
#pragma once

#include <string>
#include <vector>

namespace Qel {

struct RoomOptions {
  int maxMembers = 4;
  /// Milliseconds for which a member who has dropped out keeps their seat.
  int memberTimeToLive = 0;
  bool isOpen = true;
  /// Room properties that only the master may write.
  std::vector<std::string> masterOnlyKeys;
};

/// NameOf spells these out.
enum class DisconnectCause {
  None,
  OwnRequest,
  ServerTimeout,  // the relay gave up on us, or has gone
  ClientTimeout,  // we gave up on the relay
  UserLimit,
  NameResolution,
  Other,
};

/// Why a room could not be created or joined.
namespace RefusalCode {
inline constexpr int NAME_TAKEN = 1;
inline constexpr int ROOM_FULL = 2;
inline constexpr int ALREADY_IN_ROOM = 3;
inline constexpr int NO_SEAT_HELD = 4;
inline constexpr int BAD_OPTIONS = 5;
inline constexpr int SEAT_IS_HELD = 32749;  // by this user as an inactive member: rejoin instead
inline constexpr int USER_LIMIT = 32757;
inline constexpr int NO_SUCH_ROOM = 32758;
inline constexpr int ROOM_CLOSED = 32764;
}  // namespace RefusalCode

/// How the ids of views are shared out. 0 means not networked.
namespace ViewIds {
/// 1000..1999 are the game's, to assign by hand.
inline constexpr int FIRST_OF_SCENES = 2000;
inline constexpr int PER_SCENE = 4000;
inline constexpr int FIRST_OF_CREATORS = 1'000'000;
inline constexpr int PER_CREATOR = 1000;
inline constexpr int LAST_CREATOR = 100'000;

constexpr bool IsActor(int number) { return number >= 1 && number <= LAST_CREATOR; }
constexpr int FirstOfCreator(int actor) { return FIRST_OF_CREATORS + (actor - 1) * PER_CREATOR; }
/// 0 for a view that no member has created.
constexpr int CreatorOf(int id) {
  return id < FIRST_OF_CREATORS ? 0 : (id - FIRST_OF_CREATORS) / PER_CREATOR + 1;
}
}  // namespace ViewIds

}  // namespace Qel
