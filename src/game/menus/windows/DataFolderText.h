// Names the folder that holds the saves, the preferences and the photos, with the home folder
// written as "~", so that a player can find them.
#pragma once

#include <string>

#include "game/core/QelBehaviour.h"

namespace Qel {

class DataFolderText : public QelBehaviour {
 public:
  static void Describe(Type<DataFolderText>& type);
  void OnStart() override;

  /// `folder` with `home` at its start shortened to "~".
  static std::string Shortened(const std::string& folder, const std::string& home);
};

}  // namespace Qel
