// Whole files, read and replaced so that a crash never leaves half of one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::Files {

bool Exists(const std::string& path);
/// Empty when the file is missing or cannot be read.
std::optional<std::string> ReadAll(const std::string& path);
/// Writes a temporary file, syncs it and renames it over the old one, making folders as needed. On
/// failure it logs an error and leaves the old file as it was.
[[nodiscard]] bool Replace(const std::string& path, std::string_view contents);
/// As Replace, and the file that was there, if any, stays as `previous`, in the place of any older.
[[nodiscard]] bool ReplaceKeeping(const std::string& path, std::string_view contents,
                                  const std::string& previous);
/// Replaces whatever is at `to`.
bool Move(const std::string& from, const std::string& to);
bool Remove(const std::string& path);
/// Every file below a folder, as sorted paths relative to it.
std::vector<std::string> List(const std::string& folder);

/// Where this user's saves, preferences and photos go by default.
std::string UserDataFolder(const std::string& application);
/// The nearest `name` in the running program's folder or one above it.
std::optional<std::string> FindBesideProgram(const std::string& name);

/// A fresh folder that is removed with everything in it.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;

  const std::string& Path() const { return _path; }

 private:
  std::string _path;
};

}  // namespace Qel::Files
