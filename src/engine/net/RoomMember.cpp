/*
 * Answers questions about a member by comparing it with the current room and with the time of its
 * last message.
 */
#include "engine/net/RoomMember.h"

#include "engine/net/NetClient.h"
#include "engine/world/Time.h"

namespace Qel {
namespace {

// Seconds. A member may be silent for one round trip, taken within these bounds, and a grace.
constexpr float SHORTEST_ROUND_TRIP = 0.05f;
constexpr float LONGEST_ROUND_TRIP = 2;
constexpr float SILENCE_GRACE = 0.7f;

// Compares the object as well as the number, since another room may have a different member under
// the same number.
bool IsInRoom(const RoomMember& member) {
  const Room* room = Net::CurrentRoom();
  return room && room->FindMember(member.ActorNumber()) == &member;
}

}  // namespace

bool RoomMember::IsLocal() const { return this == &Net::LocalMember(); }
bool RoomMember::IsMaster() const { return this == Net::Master(); }

void RoomMember::SetProperties(Properties changes) {
  if (IsInRoom(*this)) NetClient::Get().Submit(Wire::MemberWrite{_actorNumber, std::move(changes)});
}

float RoomMember::GetTimeSinceLastMessage() const {
  return IsLocal() ? 0 : Time::Now() - _lastMessageTime;
}

bool RoomMember::IsReachable() const {
  if (_isInactive || !IsInRoom(*this)) return false;
  const float roundTrip =
      std::clamp(Net::RoundTripTime() / 1000.0f, SHORTEST_ROUND_TRIP, LONGEST_ROUND_TRIP);
  // A round trip of 100 ms allows 0.8 s of silence; the bounds keep the limit between 0.75 and 2.7
  // s.
  return GetTimeSinceLastMessage() < roundTrip + SILENCE_GRACE;
}

}  // namespace Qel
