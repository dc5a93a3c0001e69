// The endless rooms under the village. The bear starts in one of them, chosen at random; a clock on
// the wall tells the device's real date and time, and a timer counts how long the bear has been
// lost. `ScaleFilmGrain` sizes the rooms' grain to the screen.
#pragma once

#include <string>

#include "engine/world/Routine.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Object;
class PlayerSpawner;
class Text;
struct LocalTime;

class BackroomsManager : public QelBehaviour {
 public:
  static constexpr float CLOCK_PERIOD = 60;  // seconds of real time between readings

  static void Describe(Type<BackroomsManager>& type);
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

  /// The way out, to the village, which the bear drops into from high above.
  void ExitBackrooms();
  int GetTimerSeconds() const { return _seconds; }

  /// As an American wall calendar writes a day, "3/5/2024".
  static std::string ShortDate(const LocalTime& time);
  /// As an American clock shows the time, "07:08 PM".
  static std::string ClockTime(const LocalTime& time);

  /// The bear is on its way back to the village from here; the village reads and clears it.
  static inline bool exitBackrooms = false;

 private:
  void StartClocks();
  Routine RunClock();
  Routine RunTimer();

  Ref<Text> realTimeText;
  Ref<Text> realDateText;
  Ref<Text> timerText;
  Ref<PlayerSpawner> playerSpawner;
  Ref<Object> spawnPositions;

  int _seconds = 0;
  bool _isStarted = false;
  RoutineHandle _clock;
  RoutineHandle _timer;
};

/// On a post-processing volume: its grain as coarse on every screen, whatever its size.
class ScaleFilmGrain : public QelBehaviour {
 public:
  static constexpr float HEIGHT_PER_GRAIN = 500;  // pixels of screen height

  static void Describe(Type<ScaleFilmGrain>& type);
  void OnStart() override;
};

}  // namespace Qel
