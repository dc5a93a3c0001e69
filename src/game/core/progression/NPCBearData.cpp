/*
 * Rates a bear's times and reads its progress from the current save, where a mole entry's id
 * indexes a separate list.
 */
#include "game/core/progression/NPCBearData.h"

#include "game/core/save/SaveManager.h"
#include "game/core/text/LanguageManager.h"

namespace Qel {

std::string NPCBearData::GetName() const { return LanguageManager::GetText(nameKey); }

BearMedal NPCBearData::GetMedal(float time) const {
  // Zero means no time. The tests run from the shortest limit up: with diamond 60 and gold 90,
  // exactly 60 gives gold.
  if (time <= 0) return BearMedal::None;
  if (time < diamondMedalTime) return BearMedal::Diamond;
  if (time < goldMedalTime) return BearMedal::Gold;
  if (time < silverMedalTime) return BearMedal::Silver;
  return time < bronzeMedalTime ? BearMedal::Bronze : BearMedal::None;
}

float NPCBearData::GetBestTime() const {
  const SaveGame& save = SaveManager::GetCurrentSave();
  return isMoleBear ? save.GetMoleLevelBestTime(bearId) : save.GetBearPersonalBestTime(bearId);
}

bool NPCBearData::IsSaved() const {
  return isMoleBear ? GetBestTime() > 0 : SaveManager::GetCurrentSave().IsBearSaved(bearId);
}

}  // namespace Qel
