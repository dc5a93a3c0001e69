// The game's own programs, run as a player's system runs them: each in a process of its own.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace Qel {

class Driver;

/// A program of this build, such as "quelmoor".
std::string ProgramPath(const std::string& name);
/// Whether a command of that name is on the PATH.
bool IsInstalled(const std::string& command);
/// Plays a route of tests/play/routes.
void FollowRoute(Driver& driver, const std::string& route);
/// Where the coins lie that a run left behind in this scene, for a failure's message.
std::string CoinsLeft();

class ChildProcess {
 public:
  /// Standard output and error go to `logPath`; `environment` adds NAME=VALUE pairs. A `passedFile`
  /// reaches the child as descriptor 3. Throws when it cannot start.
  ChildProcess(const std::vector<std::string>& arguments, const std::string& logPath,
               const std::vector<std::string>& environment = {}, int passedFile = -1);
  /// Kills it, unless it has ended.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;

  /// Its exit code; -1 when it died of a signal or has not ended within that many seconds.
  int Wait(double seconds);

 private:
  pid_t _pid;
  bool _hasEnded = false;
};

/// Waits until the file holds `text`, and says whether it came in time.
bool WaitForText(const std::string& path, const std::string& text, double seconds);

}  // namespace Qel
