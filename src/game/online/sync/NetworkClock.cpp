/*
 * Counts physics steps and keeps the count close to that of the view's owner. OnStep advances it
 * locally and tells the subscribers; the serialization callback either broadcasts it or adopts the
 * owner's. The count is static and so shared by the whole program, while the tick of the last
 * exchange belongs to the component and shows when the owner has gone quiet.
 */
#include "game/online/sync/NetworkClock.h"

#include "engine/net/Net.h"
#include "game/online/lobby/LobbyManager.h"

namespace Qel {
namespace {

// That is 0.6 seconds, less than the 50 ticks between broadcasts, so being overdue is normal and
// the takeover also needs the owner to be unreachable.
constexpr uint32_t TICKS_BEFORE_TAKEOVER = 30;

float SecondsAt(uint32_t tick) { return static_cast<float>(tick) / NetworkClock::GAME_TICK_RATE; }

}  // namespace

float NetworkClock::GetNetworkTime() {
  return SecondsAt(_tickNumber) + (Time::Now() - _timeOfLastTickUpdate);
}

float NetworkClock::GetNetworkUnscaledTime() {
  return SecondsAt(_tickNumber) + (Time::Real() - _unscaledTimeOfLastTickUpdate);
}

void NetworkClock::OnNetworkStart() {
  // The owner's count is the reference, so it has nothing to wait for.
  if (View().IsMine()) MarkSynchronized();
}

void NetworkClock::OnStep() {
  if (!Net::IsInRoom()) return;
  ++_tickNumber;
  // Both times are set before the event, so that a subscriber reading the network time gets that
  // of the new tick.
  _timeOfLastTickUpdate = Time::Now();
  _unscaledTimeOfLastTickUpdate = Time::Real();
  OnNetworkTick.Raise(_tickNumber);
  TakeOverFromSilentOwner();
}

void NetworkClock::TakeOverFromSilentOwner() {
  const bool isOverdue = _lastSerializationTickNumber + TICKS_BEFORE_TAKEOVER < _tickNumber;
  if (isOverdue && !View().IsMine() && IsFirstReachableController())
    View().TransferOwnership(Net::LocalMember());
}

void NetworkClock::OnSerializeNetworkView(NetStream& stream, const MessageInfo& info) {
  stream.IsWriting() ? Broadcast(stream) : Adopt(stream.Read<int>(), info);
}

void NetworkClock::Broadcast(NetStream& stream) {
  const bool isPaused = Time::Scale() <= FLOAT_EPSILON;
  // A client that has never broadcast still has an early due tick, so after a takeover it sends as
  // soon as the count is past it.
  if (_tickNumber < _nextSyncTick || LobbyManager::IsInLobby() || isPaused) return;
  stream.Write(static_cast<int>(_tickNumber));
  _nextSyncTick = _tickNumber + CLOCK_SYNC_INTERVAL_IN_TICKS;
  _lastSerializationTickNumber = _tickNumber;
}

void NetworkClock::Adopt(uint32_t sentTick, const MessageInfo& info) {
  const float age = std::abs(static_cast<float>(Net::MillisecondsSince(info.sentTimestamp))) / 1000;
  // Adds the steps that passed in transit: tick 500 sent 130 ms ago gives 500 + 6 = 506, the half
  // step being cut off.
  const uint32_t tick = sentTick + TruncateToInt(age * GAME_TICK_RATE);
  // Has to precede the assignment below, which would make the two ticks equal.
  if (tick < _tickNumber) Rewind(tick);
  _lastSerializationTickNumber = _tickNumber = tick;
  if (!_isNetworkClockSynchronized) MarkSynchronized();
}

// The next broadcast comes back with it, or this client would be a silent owner until it caught up.
void NetworkClock::Rewind(uint32_t tick) {
  _tickNumber = tick;
  _nextSyncTick = tick + CLOCK_SYNC_INTERVAL_IN_TICKS;
}

void NetworkClock::MarkSynchronized() {
  _isNetworkClockSynchronized = true;
  OnNetworkClockSynchronized.Raise();
}

}  // namespace Qel
