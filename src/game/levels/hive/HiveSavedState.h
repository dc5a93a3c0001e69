// What a reload at a checkpoint keeps of a hive run. A respawn loads the whole scene again, so the
// coins, the stickers and the caterpillar that are gone are written down just before it and put
// back right after. It lives in memory only, never in the save file.
#pragma once

#include <string>

namespace Qel {

struct HiveSavedState {
  /// Notes what the live level has lost so far.
  void SaveCurrentState();
  /// Takes the same things out of a freshly loaded level. An empty record does nothing.
  void LoadState() const;

  bool isInitialized = false;
  /// One character a coin of the scene, in the coins' order: "1" for one that was picked up.
  std::string collectedCoins;
  bool beatCaterpillar = false;
  /// One character for each of the first three stickers: "1" for one that was collected.
  std::string collectedStickers;
};

}  // namespace Qel
