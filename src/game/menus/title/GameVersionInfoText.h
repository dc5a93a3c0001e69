// Names the version and the platform on screen, as the video of a speed-run has to.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class Text;

class GameVersionInfoText : public QelBehaviour {
 public:
  static void Describe(Type<GameVersionInfoText>& type);
  void OnStart() override;

 private:
  Ref<Text> label;
  bool speedrunModeOnly = false;
};

}  // namespace Qel
