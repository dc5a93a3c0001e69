// The handler that the game uses: it refuses the saves of beta versions, and asks for a cloud copy
// after each write.
#pragma once

#include "game/core/save/SaveHandlerMobile.h"

namespace Qel {

class SaveHandlerAndroid : public SaveHandlerMobile {
 public:
  [[nodiscard]] bool SaveFileToDisk(SaveFile& saveToWrite) override;
  /// A version with a "b" in it is a beta's, whose file is replaced by an empty one.
  bool UpgradeSaveFileVersion(SaveFile& fileToUpgrade) override;
};

}  // namespace Qel
