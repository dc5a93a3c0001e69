// A bear's medal times, fastest first, with the player's best in its place among them.
#pragma once

#include <memory>

#include "engine/base/Color.h"
#include "game/core/QelBehaviour.h"
#include "game/core/progression/NPCBearData.h"

namespace Qel {

class Image;
class Text;
class Texture;

/// One medal's line.
class MedalDisplayComponents : public Component {
 public:
  static void Describe(Type<MedalDisplayComponents>& type);

  Ref<Image> medalImage;
  Color medalColor;
  Ref<Text> timeDisplay;
  Ref<Text> deltaDisplay;
};

class MedalsUI : public QelBehaviour {
 public:
  static void Describe(Type<MedalsUI>& type);

  void SetData(const NPCBearData& bear);
  /// Both are null for no medal.
  MedalDisplayComponents* GetComponentsForMedal(BearMedal medal) const;
  std::shared_ptr<Texture> GetMedalSprite(BearMedal medal) const;
  /// Puts the medal's picture on an image, or hides the image when there is no medal.
  void ShowMedal(Image& image, BearMedal medal) const;

 private:
  void PlaceBest(float best, BearMedal medal);
  void FillLine(MedalDisplayComponents& line, int medalTime, float best) const;

  Ref<MedalDisplayComponents> diamondDisplay;
  Ref<MedalDisplayComponents> goldDisplay;
  Ref<MedalDisplayComponents> silverDisplay;
  Ref<MedalDisplayComponents> bronzeDisplay;
  Color positiveDeltaColor;  // the best beats the medal's time
  Color negativeDeltaColor;
  Ref<Text> pbTimeDisplay;
  Ref<Object> pbLine;
  Ref<Image> pbIcon;
};

}  // namespace Qel
