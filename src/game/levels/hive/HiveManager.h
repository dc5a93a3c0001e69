// What the rest of the game asks of the hive, which has no scene yet.
#pragma once

#include "game/core/SingletonBehavior.h"

namespace Qel {

/// What a reload at a checkpoint keeps.
struct HiveSavedState {
  void SaveCurrentState() { isInitialized = true; }

  bool isInitialized = false;
};

class HiveManager : public SingletonBehavior<HiveManager> {
 public:
  int GetCurrentCheckpoint() const { return currentCheckpoint; }

  static inline std::optional<HiveSavedState> savedState;
  static inline int targetRespawnCheckpoint = 0;

 private:
  int currentCheckpoint = 0;
};

}  // namespace Qel
