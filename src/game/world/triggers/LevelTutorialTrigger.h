// The question mark that explains a level. It vanishes at a touch, and is back once the player has
// walked away.
#pragma once

#include "engine/base/Color.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class CinematicTrigger;
class Renderer;

class LevelTutorialTrigger : public PlayerTrigger {
 public:
  static void Describe(Type<LevelTutorialTrigger>& type);
  void OnStart() override;
  void OnFrame() override;

  void EnableTrigger(bool enable);
  void ShowLevelTutorial();

  static inline Ref<LevelTutorialTrigger> instance;
  /// Plays after the game's first bear is freed for the first time.
  Ref<CinematicTrigger> levelExitCinematic;

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
  void AnimateQuestionMark();

  Ref<CinematicTrigger> levelTutorialCinematic;
  Gradient questionMarkColors;          // gone through once a second
  Ref<Renderer> _questionMarkRenderer;  // of its first child
  float _triggerScale = 1;
  bool _isEnabled = true;
};

}  // namespace Qel
