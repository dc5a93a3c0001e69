// One count of physics steps for the whole room, from which everyone computes the same pose for the
// same moment. Its view's owner sends the count once a second and the others adopt it, so readers
// must bear with ticks that repeat or are skipped.
#pragma once

#include "engine/base/Event.h"
#include "engine/net/NetStream.h"
#include "game/online/session/QelNetBehaviour.h"

namespace Qel {

class NetworkClock : public QelNetBehaviour, public INetObservable {
 public:
  static constexpr int GAME_TICK_RATE = 50;  // a second
  static constexpr uint32_t CLOCK_SYNC_INTERVAL_IN_TICKS = GAME_TICK_RATE;

  static uint32_t GetTickNumber() { return _tickNumber; }
  /// Seconds, running on smoothly between ticks.
  static float GetNetworkTime();
  /// The same, but it also runs on while the game is paused.
  static float GetNetworkUnscaledTime();
  /// Once true, it stays so for the rest of the run.
  static bool IsNetworkClockSynchronized() { return _isNetworkClockSynchronized; }

  /// In every physics step inside a room.
  static inline Event<uint32_t> OnNetworkTick;
  static inline Event<> OnNetworkClockSynchronized;

  void OnStart() override { Rewind(0); }
  void OnStep() override;
  void OnSerializeNetworkView(NetStream& stream, const MessageInfo& info) override;

 private:
  void OnNetworkStart() override;
  void Broadcast(NetStream& stream);
  void Adopt(uint32_t sentTick, const MessageInfo& info);
  void TakeOverFromSilentOwner();
  static void Rewind(uint32_t tick);
  static void MarkSynchronized();

  static inline uint32_t _tickNumber = 0;
  static inline uint32_t _nextSyncTick = CLOCK_SYNC_INTERVAL_IN_TICKS;
  static inline bool _isNetworkClockSynchronized = false;
  static inline float _timeOfLastTickUpdate = 0;
  static inline float _unscaledTimeOfLastTickUpdate = 0;

  uint32_t _lastSerializationTickNumber = 0;  // last sent or adopted
};

}  // namespace Qel
