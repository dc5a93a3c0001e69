// The calendar and the time of day, which tests can set.
#pragma once

#include <cstdint>
#include <functional>

namespace Qel {

/// A moment as the device's own clock shows it.
struct LocalTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;

  /// From and to seconds since 1970 on that same clock, for arithmetic.
  static LocalTime FromSeconds(int64_t seconds);
  int64_t ToSeconds() const;
  auto operator<=>(const LocalTime&) const = default;
};

namespace WallClock {
/// Seconds since 1970, UTC.
double UnixTime();
LocalTime Now();
/// Replaces the system's clock with a source of Unix time; null puts it back.
void SetSource(std::function<double()> source);
/// Seconds on a clock that never jumps, for pacing and measuring. Gameplay reads Time instead.
double Monotonic();
void Sleep(double seconds);
}  // namespace WallClock

}  // namespace Qel
