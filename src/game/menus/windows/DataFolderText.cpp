/*
 * Writes the data folder's path into the text on its own object, once at the start.
 */
#include "game/menus/windows/DataFolderText.h"

#include <cstdlib>

#include "engine/platform/Storage.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"

namespace Qel {

void DataFolderText::Describe(Type<DataFolderText>&) {}

void DataFolderText::OnStart() {
  std::string folder = Storage::PathOf("");
  if (folder.ends_with('/')) folder.pop_back();
  const char* home = std::getenv("HOME");
  Require<Text>().SetText(Shortened(folder, home ? home : ""));
}

std::string DataFolderText::Shortened(const std::string& folder, const std::string& home) {
  // The character after the home path must be a slash or the end: with /home/me, the folder
  // /home/me2/saves stays as it is.
  const bool isInHome = !home.empty() && folder.starts_with(home) &&
                        (folder.size() == home.size() || folder[home.size()] == '/');
  return isInHome ? "~" + folder.substr(home.size()) : folder;
}

}  // namespace Qel
