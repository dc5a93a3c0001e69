// The settings.
#pragma once

#include "engine/platform/Storage.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class SettingsManager : public QelBehaviour {
 public:
  static bool AreInputsHidden() { return Preferences::GetInt("hideInputs", 1) != 0; }
  bool IsControlMapperOpened() const { return false; }
};

}  // namespace Qel
