// Any logged error fails the running test, unless the test has said that it is coming.
#pragma once

#include <string>
#include <string_view>

namespace Qel {

/// From here on, errors that contain this text are allowed, and at least one must come.
void ExpectError(std::string text);
/// Whether a line of any level that contains this text has been logged.
bool WasLogged(std::string_view text);
/// How many lines of any level that contain it have been logged.
int CountLogged(std::string_view text);

void BeginWatchingLog();
void EndWatchingLog();

}  // namespace Qel
