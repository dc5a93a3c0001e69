/*
 * Sends each message to standard error and to one optional listener, and counts the errors. The
 * printed level filters the console alone, so the count and the listener do not depend on it.
 */
#include "engine/base/Log.h"

#include <atomic>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace Qel::Log {
namespace {

std::function<void(Level, std::string_view)> currentListener;
std::atomic<Level> printedLevel = Level::Info;
std::atomic<int> errorCount = 0;

// Built on first use.
spdlog::logger& Console() {
  static spdlog::logger console = [] {
    spdlog::logger logger("", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    logger.set_pattern("%T %^%l%$: %v");
    return logger;
  }();
  return console;
}

}  // namespace

void Write(Level level, std::string_view message) {
  // Indexed by Level, so the order must match that enumeration.
  constexpr spdlog::level::level_enum LEVELS[] = {spdlog::level::info, spdlog::level::warn,
                                                  spdlog::level::err};
  if (level == Level::Error) ++errorCount;
  if (level >= printedLevel) Console().log(LEVELS[static_cast<int>(level)], message);
  if (currentListener) currentListener(level, message);
}

void SetPrintedLevel(Level level) { printedLevel = level; }

// Replaces the previous listener; an empty function turns listening off.
void SetListener(std::function<void(Level, std::string_view)> listener) {
  currentListener = std::move(listener);
}

int ErrorCount() { return errorCount; }

}  // namespace Qel::Log
