// The speech panel in which the companion gives its tips, one after another. This component stands
// outside the HUD and its panel inside, so that hiding the HUD only holds the queue up.
#pragma once

#include "game/core/SingletonBehavior.h"

namespace Qel {

class AnimationPlayer;
class Text;

class ZavoriTipsUI : public SingletonBehavior<ZavoriTipsUI> {
 public:
  static void Describe(Type<ZavoriTipsUI>& type);

  /// Dropped while the player has tips switched off.
  void ShowTip(const std::string& key);
  void SkipTip();
  void SetAnimationSpeed(float speed);
  /// Also forgets the tips that are waiting.
  void DisableTipUI();

 private:
  Routine ShowQueuedTips();

  Ref<AnimationPlayer> tipsUI;  // the panel, whose clip brings it in, holds it and takes it away
  Ref<Text> textDisplay;

  std::vector<std::string> _tipsQueue;  // the first is on show
};

}  // namespace Qel
