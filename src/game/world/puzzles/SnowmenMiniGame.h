// Knock over every snowman of the game and the cage round its chest lifts. The chest is locked
// until then; a reset stands the snowmen up again.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class AnimationPlayer;
class BoxCollider;
class Chest;
class SnowmanTrigger;

class SnowmenMiniGame : public QelBehaviour {
 public:
  static void Describe(Type<SnowmenMiniGame>& type);
  void OnStart() override;

  /// Asked by a snowman as it falls.
  void CheckWin();
  void ResetMiniGame();

 private:
  std::vector<Ref<SnowmanTrigger>> snowmenTriggers;
  Ref<AnimationPlayer> cageClip;
  Ref<BoxCollider> cageCollider;
  Ref<Chest> chest;
};

}  // namespace Qel
