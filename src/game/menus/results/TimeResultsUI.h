// The time of the run that has just ended, set against the medals and the personal best. Showing it
// is also what stores a new best.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class ClockIcon;
class Image;
class MedalsUI;
class Text;
class TranslateUI;
struct NPCBearData;

class TimeResultsUI : public QelBehaviour {
 public:
  static void Describe(Type<TimeResultsUI>& type);
  void DisplayTimeResults(const NPCBearData& bear);

 private:
  static void StoreBest(const NPCBearData& bear, float time);
  void ShowPartyResults();
  /// `best` is the one from before this run, or 0.
  void CompareWithBest(float time, float best);

  Ref<TranslateUI> titleTranslatable;
  Ref<Text> timerLabel;
  Ref<Text> currentPersonalBestLabel;
  Ref<Text> newPersonalBestLabel;
  Ref<Image> medalImage;
  Ref<Image> pbMedalImage;
  Ref<ClockIcon> clockIcon;
  Ref<MedalsUI> medalsUI;
};

}  // namespace Qel
