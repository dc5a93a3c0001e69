/*
 * Shows the time of a finished run and, for a solo run whose times are kept, stores it when it
 * beats the best. DisplayTimeResults reads the timer once and uses that rounded value for the
 * label, the clock, the comparison and the save. An online session takes a shorter path that shows
 * only the time and stores nothing. The old best is read before the new one is stored, because the
 * labels and the best's medal compare the run with what came before it.
 */
#include "game/menus/results/TimeResultsUI.h"

#include <fmt/core.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/progression/LevelRecord.h"
#include "game/core/save/SaveGame.h"
#include "game/core/text/LanguageManager.h"
#include "game/core/text/TranslateUI.h"
#include "game/menus/results/ClockIcon.h"
#include "game/menus/results/MedalsUI.h"
#include "game/online/session/QELSessionManager.h"

namespace Qel {

void TimeResultsUI::Describe(Type<TimeResultsUI>& type) {
  using Self = TimeResultsUI;
  type.Field("titleTranslatable", &Self::titleTranslatable, Required)
      .Field("timerLabel", &Self::timerLabel, Required)
      .Field("currentPersonalBestLabel", &Self::currentPersonalBestLabel, Required)
      .Field("newPersonalBestLabel", &Self::newPersonalBestLabel, Required)
      .Field("medalImage", &Self::medalImage, Required)
      .Field("pbMedalImage", &Self::pbMedalImage, Required)
      .Field("clockIcon", &Self::clockIcon, Required)
      .Field("medalsUI", &Self::medalsUI, Required);
}

void TimeResultsUI::DisplayTimeResults(const NPCBearData& bear) {
  // The save keeps a time to the nearest hundredth; shown cut short it could read a hundredth
  // below the best that this same run has just become.
  const float time = RoundToInt(TimerManager::instance->GetTimer() * 100) / 100.0f;
  // With the rounding above, a timer at 83.456 is shown, compared and stored as 83.46.
  timerLabel->SetText(TimerManager::SecondToTime(time));
  clockIcon->SetTime(time);
  if (QELSessionManager::IsOnline()) return ShowPartyResults();

  // The playground's bears are borrowed: their times are neither weighed against nor kept.
  const bool isKept = LevelRecord::IsKept();
  const float best = isKept ? bear.GetBestTime() : 0;
  // No best yet counts as beaten; an equal time is not stored again.
  if (isKept && (best <= 0 || time < best)) StoreBest(bear, time);
  CompareWithBest(time, best);
  // The medal of the best from before this run. On a first run, or where times are not kept, it is
  // this run's own medal.
  medalsUI->ShowMedal(*pbMedalImage, bear.GetMedal(best > 0 ? best : time));
  medalsUI->ShowMedal(*medalImage, bear.GetMedal(time));
  // Last, because SetData asks the bear for its best again, after StoreBest has had its chance to
  // change it.
  medalsUI->SetData(bear);
}

void TimeResultsUI::StoreBest(const NPCBearData& bear, float time) {
  // Mole levels have their own store of times, under the same bearId field.
  if (bear.IsMoleBear()) return gameSaveData().SetMoleLevelBestTime(bear.bearId, time);
  gameSaveData().SetBearPersonalBestTime(bear.bearId, bear.IsHiveBear(), time);
}

void TimeResultsUI::ShowPartyResults() {
  titleTranslatable->UpdateKey("ui_multiplayer_time");
  const Component* const soloParts[] = {currentPersonalBestLabel, newPersonalBestLabel, medalImage,
                                        pbMedalImage, medalsUI};
  for (const Component* part : soloParts) part->GetObject().SetActive(false);
}

// A best of 0 hides both labels, as there is nothing to compare. Otherwise just one shows: against
// a best of 62.5, a run of 61 is a new best by 1.5, while a tie keeps the old best with a gap of
// zero.
void TimeResultsUI::CompareWithBest(float time, float best) {
  const std::string gap = TimerManager::SecondToTime(std::abs(time - best));
  newPersonalBestLabel->GetObject().SetActive(best > 0 && time < best);
  newPersonalBestLabel->SetText(
      fmt::format("{} (-{})", LanguageManager::GetText("ui_new_best"), gap));
  currentPersonalBestLabel->GetObject().SetActive(best > 0 && time >= best);
  currentPersonalBestLabel->SetText(fmt::format("{}: {} (+{})",
                                                LanguageManager::GetText("ui_personal_best"),
                                                TimerManager::SecondToTime(best), gap));
}

}  // namespace Qel
