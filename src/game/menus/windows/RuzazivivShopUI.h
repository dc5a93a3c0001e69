// The counter in the hub at which the mission of the day is started.
#pragma once

#include <memory>

#include "game/core/ui/UIWindow.h"

namespace Qel {

class Image;
class Text;
class Texture;

class RuzazivivShopUI : public UIWindow {
 public:
  static void Describe(Type<RuzazivivShopUI>& type);

  /// Also after a mission life has been granted.
  void OnOpenUI();
  void OnPlayButtonPressed();
  void StartMission(int id);
  std::shared_ptr<Texture> GetMissionPreviewSprite(int id) const;
  void ShowTrailer();

 private:
  Ref<Text> startButtonText;
  Ref<Object> practiceInfoDisplay;
  Ref<Text> lifeDisplay;
  Ref<Button> startButton;
  Ref<Button> headsetAdButton;
  Ref<Object> tokenBalance;
  std::vector<std::shared_ptr<Texture>> missionPreviewImages;  // by mission id
};

/// The name and picture of a day's mission.
class MissionPreviewCard : public Component {
 public:
  static void Describe(Type<MissionPreviewCard>& type);
  void OnEnable() override;

 private:
  int daysOffset = 0;  // from today
  Ref<Text> nameDisplay;
  Ref<Image> previewImage;
};

}  // namespace Qel
