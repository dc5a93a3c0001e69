// The log. An error means that something is wrong with the program or its content: tests fail on
// one that they did not expect.
#pragma once

#include <exception>
#include <functional>
#include <string_view>

#include <fmt/core.h>

namespace Qel::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view message);
/// Lines below this level are not printed, though the listener still hears them.
void SetPrintedLevel(Level level);
void SetListener(std::function<void(Level, std::string_view)> listener);
int ErrorCount();

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(Level::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

}  // namespace Qel::Log
