// The game's two calendars, on the device's own clock: the mission day, which begins at ten in the
// morning, and the shop's period of eight hours. It grants each day's mission lives, and keeps the
// two countdowns current.
#pragma once

#include "engine/platform/WallClock.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Text;

class DateTimeManager : public QelBehaviour {
 public:
  // Seconds
  static constexpr int MISSION_TIME = 36000;  // into the day
  static constexpr int SHOP_TIME = 28800;
  static constexpr int SEC_PER_DAY = 86400;

  static void Describe(Type<DateTimeManager>& type);
  void OnStart() override;

  // The clock is read once a second while the hub runs; elsewhere these give the last reading.
  /// Seconds since 1970.
  static int64_t GetTimestamp() { return date.ToSeconds(); }
  static int GetSecondsInDay() { return date.hour * 3600 + date.minute * 60 + date.second; }
  static int GetDay() { return static_cast<int>(GetTimestamp() / SEC_PER_DAY); }
  static int GetShopPeriod() { return static_cast<int>(GetTimestamp() / SHOP_TIME); }

  /// Stamps the save when the answer is no.
  static bool HasPlayedSinceMissionReset();

  void UpdateMissionTimeUI();
  void UpdateShopTimeUI();
  /// Hours, minutes and seconds, as the language writes them.
  static std::string TimeDisplay(int seconds);
  /// At least two digits.
  static std::string GetTimeString(int value);

  static inline Ref<DateTimeManager> instance;

 private:
  Routine RunClock();
  static void BeginMissionDay();

  static inline LocalTime date;

  Ref<Text> nextMissionTimeDisplay;
  Ref<Text> shopTimeDisplay;
};

}  // namespace Qel
