// The ring that leads out of a level. It appears behind the player's back once they have set off,
// and holds a bear that steps in while the game manager asks whether to leave.
#pragma once

#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class Animator;

class LevelExit : public PlayerTrigger {
 public:
  static void Describe(Type<LevelExit>& type);
  void OnCreate() override;
  void OnFrame() override;

  /// Closes the question, and pushes the bear out if it is inside.
  void OnCancelPlatform();
  void AllowPlayerIn(bool state);

  /// Empty in a mission.
  static inline Ref<LevelExit> currentLevelExit;

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
  bool CanAppear() const;
  void SetRingsReady(bool isReady);

  int levelToGo = -1;  // -1 for the hub
  Ref<Animator> ringsAnimator;

  bool _isActive = false;
};

}  // namespace Qel
