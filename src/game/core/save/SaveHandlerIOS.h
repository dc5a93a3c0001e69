// The handler of the other phones: it writes as the mobile handler does, with no cloud copy.
#pragma once

#include "game/core/save/SaveHandlerMobile.h"

namespace Qel {

class SaveHandlerIOS : public SaveHandlerMobile {
 public:
  [[nodiscard]] bool SaveFileToDisk(SaveFile& saveToWrite) override;
};

}  // namespace Qel
