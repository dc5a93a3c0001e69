/*
 * Lets tests run real programs and scripted routes. A ChildProcess forks a program with its output
 * sent to a log file; a test then reads that log through WaitForText and collects the exit code
 * with Wait, or leaves the destructor to kill the child. Both waits poll against a monotonic
 * deadline, testing first and sleeping after, so a limit of 0 still gets one look.
 */
#include "play/Programs.h"

#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "drive/Driver.h"
#include "drive/Script.h"
#include "engine/base/Strings.h"
#include "engine/platform/Files.h"
#include "engine/platform/WallClock.h"
#include "engine/world/Object.h"
#include "game/core/progression/CoinsManager.h"

namespace Qel {
namespace {

constexpr double POLL_INTERVAL = 0.05;  // seconds

}  // namespace

std::string ProgramPath(const std::string& name) {
  return std::string(PROGRAMS_FOLDER) + "/" + name;
}

bool IsInstalled(const std::string& command) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (access((folder + "/" + command).c_str(), X_OK) == 0) return true;
  }
  return false;
}

void FollowRoute(Driver& driver, const std::string& route) {
  std::ifstream script(std::string(ROUTES_FOLDER) + "/" + route + ".route");
  if (!script) throw std::runtime_error("no route " + route);
  std::ostringstream output;
  RunScript(driver, script, route, output);
}

std::string CoinsLeft() {
  std::string left;
  // Each active child adds a piece such as " (1.0, 2.5, -3.0)"; with none active the result is
  // empty.
  for (const Object* coin : CoinsManager::instance->GetObject().Children()) {
    if (!coin->IsActive()) continue;
    const Vec3 at = coin->Position();
    left += fmt::format(" ({:.1f}, {:.1f}, {:.1f})", at.x, at.y, at.z);
  }
  return left;
}

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::string& logPath,
                           const std::vector<std::string>& environment, int passedFile) {
  const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (log < 0) throw std::runtime_error("could not write " + logPath);
  _pid = fork();
  if (_pid == 0) {
    // The copies made by dup2 lack the close-on-exec flag, so they outlive the exec while log
    // itself closes.
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    if (passedFile >= 0) dup2(passedFile, 3);
    for (const std::string& pair : environment) putenv(const_cast<char*>(pair.c_str()));
    std::vector<char*> words;
    for (const std::string& word : arguments) words.push_back(const_cast<char*>(word.c_str()));
    words.push_back(nullptr);
    execvp(words[0], words.data());
    // Reached only if execvp failed; Wait then returns 127.
    _exit(127);
  }
  close(log);
  // The destructor does not run after this throw, which matters because kill with a pid of -1
  // would signal every process it may.
  if (_pid < 0) throw std::runtime_error("could not start " + arguments.front());
}

ChildProcess::~ChildProcess() {
  // Once Wait has reaped the child, its pid may pass to another process, so it must not be
  // signalled.
  if (_hasEnded) return;
  kill(_pid, SIGKILL);
  waitpid(_pid, nullptr, 0);
}

int ChildProcess::Wait(double seconds) {
  for (const double deadline = WallClock::Monotonic() + seconds;;) {
    int status = 0;
    if (waitpid(_pid, &status, WNOHANG) == _pid) {
      _hasEnded = true;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (WallClock::Monotonic() > deadline) return -1;
    WallClock::Sleep(POLL_INTERVAL);
  }
}

bool WaitForText(const std::string& path, const std::string& text, double seconds) {
  for (const double deadline = WallClock::Monotonic() + seconds;;) {
    if (Contains(Files::ReadAll(path).value_or(""), text)) return true;
    if (WallClock::Monotonic() > deadline) return false;
    WallClock::Sleep(POLL_INTERVAL);
  }
}

}  // namespace Qel
