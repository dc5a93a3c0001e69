// A caged bear, or the entry that stands for the hive or a mole level: its outfit and medal times.
#pragma once

#include <string>

#include "game/cosmetics/catalogue/CosmeticWithLevelV2.h"

namespace Qel {

enum class BearMedal { None, Bronze, Silver, Gold, Diamond };

struct NPCBearData {
  std::string GetName() const;
  const std::string& GetNameKey() const { return nameKey; }
  bool IsHiveBear() const { return isHiveBear; }
  bool IsMoleBear() const { return isMoleBear; }
  /// A time must be below a medal's, not equal to it.
  BearMedal GetMedal(float time) const;

  // By the current save slot.

  /// Seconds; 0 when there is none.
  float GetBestTime() const;
  bool IsSaved() const;
  BearMedal GetMedalForBest() const { return GetMedal(GetBestTime()); }
  bool HasGoldOrDiamondMedal() const { return GetMedalForBest() >= BearMedal::Gold; }

  /// For a mole entry, the index of its level.
  int bearId = 0;
  std::string nameKey;
  bool isHiveBear = false;
  bool isMoleBear = false;
  Outfit outfit;
  int diamondMedalTime = 0;  // seconds
  int goldMedalTime = 0;
  int silverMedalTime = 0;
  int bronzeMedalTime = 0;
};

}  // namespace Qel
