/*
 * Keeps every line that the log hands to Hear and turns unexpected errors into test failures.
 * ExpectError lists the texts that may come, Hear ticks them off, and EndWatchingLog fails for
 * each one that no error has contained. Lines and expectations last as long as the process.
 */
#include "support/LogWatch.h"

#include <map>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Strings.h"

namespace Qel {
namespace {

std::map<std::string, bool> hasCome;  // by expected text
std::vector<std::string> lines;

void Hear(Log::Level level, std::string_view message) {
  lines.emplace_back(message);
  if (level != Log::Level::Error) return;
  bool isExpected = false;
  // No early exit: one error can fulfil several expected texts at once.
  for (auto& [text, came] : hasCome) {
    if (Contains(message, text)) came = isExpected = true;
  }
  if (!isExpected) ADD_FAILURE() << "Unexpected error: " << message;
}

}  // namespace

void ExpectError(std::string text) { hasCome.emplace(std::move(text), false); }

bool WasLogged(std::string_view text) {
  return std::ranges::any_of(lines, [&](const std::string& line) { return Contains(line, text); });
}

int CountLogged(std::string_view text) {
  return static_cast<int>(
      std::ranges::count_if(lines, [&](const std::string& line) { return Contains(line, text); }));
}

void BeginWatchingLog() {
  Log::SetPrintedLevel(Log::Level::Warning);
  Log::SetListener(Hear);
}

void EndWatchingLog() {
  Log::SetListener(nullptr);
  for (const auto& [text, came] : hasCome) EXPECT_TRUE(came) << "No error with: " << text;
}

}  // namespace Qel
