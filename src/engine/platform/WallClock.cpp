/*
 * Converts between calendar fields and seconds, and reads the system's clocks. Now is built on
 * UnixTime, so an injected source moves both, while Monotonic and Sleep go on in real time.
 */
#include "engine/platform/WallClock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace Qel {
namespace {

using Duration = std::chrono::duration<double>;

std::function<double()> injectedSource;

LocalTime FromParts(const std::tm& parts) {
  // The C library counts years from 1900 and months from 0: March 2024 arrives as 124 and 2.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
          parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

}  // namespace

LocalTime LocalTime::FromSeconds(int64_t seconds) {
  const std::time_t moment = seconds;
  std::tm parts{};
  gmtime_r(&moment, &parts);
  return FromParts(parts);
}

int64_t LocalTime::ToSeconds() const {
  // The fields of std::tm run from seconds up to years, the reverse of LocalTime.
  std::tm parts{second, minute, hour, day, month - 1, year - 1900};
  // Applies no time zone, which makes it the inverse of the gmtime_r above.
  return timegm(&parts);
}

double WallClock::UnixTime() {
  if (injectedSource) return injectedSource();
  return Duration(std::chrono::system_clock::now().time_since_epoch()).count();
}

LocalTime WallClock::Now() {
  const auto moment = static_cast<std::time_t>(UnixTime());
  std::tm parts{};
  localtime_r(&moment, &parts);
  return FromParts(parts);
}

void WallClock::SetSource(std::function<double()> source) { injectedSource = std::move(source); }

double WallClock::Monotonic() {
  return Duration(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void WallClock::Sleep(double seconds) { std::this_thread::sleep_for(Duration(seconds)); }

}  // namespace Qel
