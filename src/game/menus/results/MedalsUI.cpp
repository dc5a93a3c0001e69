/*
 * Shows one bear's four medal times and slots the player's best among them. SetData is the way in:
 * it places the best through PlaceBest, fills each medal's line through FillLine and then decides
 * whether the diamond line may be seen. A best of 0 means that there is none, which hides both the
 * best and the differences. The medal lines also serve as the source of colours and pictures for
 * medals shown elsewhere.
 */
#include "game/menus/results/MedalsUI.h"

#include <fmt/core.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Type.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/progression/BearsData.h"
#include "game/core/save/SaveGame.h"

namespace Qel {

void MedalDisplayComponents::Describe(Type<MedalDisplayComponents>& type) {
  using Self = MedalDisplayComponents;
  type.Field("medalImage", &Self::medalImage, Required)
      .Field("medalColor", &Self::medalColor)
      .Field("timeDisplay", &Self::timeDisplay, Required)
      .Field("deltaDisplay", &Self::deltaDisplay, Required);
}

void MedalsUI::Describe(Type<MedalsUI>& type) {
  type.Field("diamondDisplay", &MedalsUI::diamondDisplay, Required)
      .Field("goldDisplay", &MedalsUI::goldDisplay, Required)
      .Field("silverDisplay", &MedalsUI::silverDisplay, Required)
      .Field("bronzeDisplay", &MedalsUI::bronzeDisplay, Required)
      .Field("positiveDeltaColor", &MedalsUI::positiveDeltaColor)
      .Field("negativeDeltaColor", &MedalsUI::negativeDeltaColor)
      .Field("pbTimeDisplay", &MedalsUI::pbTimeDisplay, Required)
      .Field("pbLine", &MedalsUI::pbLine, Required)
      .Field("pbIcon", &MedalsUI::pbIcon, Required);
}

void MedalsUI::SetData(const NPCBearData& bear) {
  const float best = bear.GetBestTime();
  pbLine->SetActive(best > 0);
  if (best > 0) PlaceBest(best, bear.GetMedal(best));
  FillLine(*bronzeDisplay, bear.bronzeMedalTime, best);
  FillLine(*silverDisplay, bear.silverMedalTime, best);
  FillLine(*goldDisplay, bear.goldMedalTime, best);
  FillLine(*diamondDisplay, bear.diamondMedalTime, best);

  // Diamond times are a secret until one is reached, or every bear and the hive have their gold.
  const bool hasEveryGold = gameSaveData().GetTotalGoldMedalCount() > BearsData::GetBearCount();
  // Without the test for a best above 0, a bear with no time would count as having beaten the
  // diamond time.
  const bool isReached = best > 0 && best <= static_cast<float>(bear.diamondMedalTime);
  diamondDisplay->GetObject().SetActive(hasEveryGold || isReached);
}

void MedalsUI::PlaceBest(float best, BearMedal medal) {
  // The lines run from diamond down to bronze, so a gold best gets index 4 - 3 = 1, just below the
  // diamond line, and one without a medal gets 4, below them all.
  pbLine->SetSiblingIndex(static_cast<int>(BearMedal::Diamond) - static_cast<int>(medal));
  pbTimeDisplay->SetText(TimerManager::SecondToTime(best));
  const MedalDisplayComponents* line = GetComponentsForMedal(medal);
  pbIcon->SetColor(line ? line->medalColor : COLOR_WHITE);
}

void MedalsUI::FillLine(MedalDisplayComponents& line, int medalTime, float best) const {
  const auto seconds = static_cast<float>(medalTime);
  // Positive when the best is faster. A medal time of 60 and a best of 58.5 give 1.5, shown with a
  // minus in the positive colour; an exact tie gives 0 and takes the plus and the other colour.
  const float lead = seconds - best;
  line.timeDisplay->SetText(TimerManager::SecondToTime(seconds, false));
  Text& delta = *line.deltaDisplay;
  delta.GetObject().SetActive(best > 0);
  delta.SetText(
      fmt::format("({}{})", lead > 0 ? '-' : '+', TimerManager::SecondToTime(std::abs(lead))));
  delta.SetColor(lead > 0 ? positiveDeltaColor : negativeDeltaColor);
}

MedalDisplayComponents* MedalsUI::GetComponentsForMedal(BearMedal medal) const {
  // Indexed by the value of BearMedal, so the order here must follow the enum, with None at 0.
  MedalDisplayComponents* const lines[] = {nullptr, bronzeDisplay, silverDisplay, goldDisplay,
                                           diamondDisplay};
  return lines[static_cast<int>(medal)];
}

std::shared_ptr<Texture> MedalsUI::GetMedalSprite(BearMedal medal) const {
  const MedalDisplayComponents* line = GetComponentsForMedal(medal);
  // Taken from the line's own image, so a medal looks the same wherever it is shown.
  return line ? line->medalImage->texture : nullptr;
}

void MedalsUI::ShowMedal(Image& image, BearMedal medal) const {
  image.GetObject().SetActive(medal != BearMedal::None);
  image.SetTexture(GetMedalSprite(medal));
}

}  // namespace Qel
