/*
 * Reads, lists, finds and replaces files. A replacement is written in full to a temporary file
 * beside the target, synced, and only then renamed over it, so that the path leads to the old
 * contents or the new ones, but not to half of either. Reading and replacing report failure in
 * their results, while a folder that the program cannot do without throws.
 */
#include "engine/platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace Qel::Files {
namespace {

namespace fs = std::filesystem;

bool WriteAll(int file, std::string_view contents) {
  while (!contents.empty()) {
    // One call may take only part of the contents, or be interrupted before it takes any; either
    // way the loop goes on with what is left.
    const ssize_t written = write(file, contents.data(), contents.size());
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) contents.remove_prefix(written);
  }
  return true;
}

/// Only the player may read what the game keeps for them: the preferences hold the key that takes
/// back a seat in a party.
bool WriteDurably(const std::string& path, std::string_view contents) {
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (file < 0) return false;
  // The mode given to open counts only for a new file, so fchmod also covers one that was left
  // over. The sync must come before the caller's rename, or a power cut could leave the new name
  // on missing contents.
  const bool isWritten = fchmod(file, 0600) == 0 && WriteAll(file, contents) && fsync(file) == 0;
  // The close comes first in the condition, so that it happens even after a failed write.
  return close(file) == 0 && isWritten;
}

/// Makes a rename survive a power cut. Not every file system can, and the file is whole either way.
void SyncFolder(const fs::path& folder) {
  const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  fsync(handle);
  close(handle);
}

std::string TakeSdlText(char* text) {
  const std::string copy = text ? text : "";
  SDL_free(text);
  return copy;
}

}  // namespace

bool Exists(const std::string& path) {
  std::error_code ignored;
  return fs::exists(path, ignored);
}

std::optional<std::string> ReadAll(const std::string& path) {
  std::error_code ignored;
  std::ifstream file(path, std::ios::binary);
  // Some systems open a folder as if it were a file, so that is asked separately.
  if (!file || fs::is_directory(path, ignored)) return std::nullopt;
  std::ostringstream contents;
  contents << file.rdbuf();
  // Copying an empty file marks contents as failed, not file, so it still comes back as an empty
  // string.
  if (file.bad()) return std::nullopt;
  return std::move(contents).str();
}

bool Replace(const std::string& path, std::string_view contents) {
  return ReplaceKeeping(path, contents, "");
}

bool ReplaceKeeping(const std::string& path, std::string_view contents,
                    const std::string& previous) {
  // A bare file name has no parent path until it is made absolute.
  const fs::path folder = fs::absolute(path).parent_path();
  std::error_code reportedByTheWrite;
  fs::create_directories(folder, reportedByTheWrite);

  const std::string temporary = path + ".tmp";
  bool isWritten = WriteDurably(temporary, contents);
  if (isWritten && !previous.empty() && Exists(path)) {
    // A second name for the old file, so that there is a whole file under `path` throughout. A
    // file system without such names gets a moment in which only `previous` holds it.
    const std::string link = previous + ".tmp";
    // Making a link fails if its name is taken, so one left by an interrupted run goes first. For
    // the same reason the link gets a temporary name: a rename can replace an older `previous`.
    unlink(link.c_str());
    const bool isLinked = ::link(path.c_str(), link.c_str()) == 0;
    isWritten = isLinked ? rename(link.c_str(), previous.c_str()) == 0
                         : rename(path.c_str(), previous.c_str()) == 0;
  }
  if (!isWritten || rename(temporary.c_str(), path.c_str()) != 0) {
    Log::Error("Could not write {}: {}", path, std::strerror(errno));
    unlink(temporary.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

bool Move(const std::string& from, const std::string& to) {
  return rename(from.c_str(), to.c_str()) == 0;
}

bool Remove(const std::string& path) { return unlink(path.c_str()) == 0; }

std::vector<std::string> List(const std::string& folder) {
  std::vector<std::string> paths;
  std::error_code noSuchFolder;
  // For a missing folder the iterator starts at its end, and the list stays empty.
  for (const auto& entry : fs::recursive_directory_iterator(folder, noSuchFolder)) {
    if (entry.is_regular_file()) paths.push_back(entry.path().lexically_relative(folder));
  }
  // Folders are read in no particular order; sorting makes the result repeatable.
  std::ranges::sort(paths);
  return paths;
}

std::string UserDataFolder(const std::string& application) {
  const std::string folder = TakeSdlText(SDL_GetPrefPath("", application.c_str()));
  if (folder.empty()) throw std::runtime_error("No data folder; name one with --data-dir");
  // SDL's path ends in a separator, which parent_path takes off: "/a/b/" becomes "/a/b".
  return fs::path(folder).parent_path();
}

std::optional<std::string> FindBesideProgram(const std::string& name) {
  fs::path folder = TakeSdlText(SDL_GetBasePath());
  // Climbs from the program's folder: for "/opt/game/bin/" it looks there, then in "/opt/game" and
  // "/opt". The root has no relative path and ends the search, as does an empty path.
  for (; folder.has_relative_path(); folder = folder.parent_path()) {
    if (Exists(folder / name)) return folder / name;
  }
  return std::nullopt;
}

TemporaryFolder::TemporaryFolder() : _path(fs::temp_directory_path() / "quelmoor-XXXXXX") {
  // Fills in the X's within _path itself, so the finished name is what the destructor removes.
  if (!mkdtemp(_path.data())) throw std::runtime_error("Could not make a temporary folder");
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  // An exception leaving a destructor would end the program, so errors go into the code instead.
  fs::remove_all(_path, ignored);
}

}  // namespace Qel::Files
