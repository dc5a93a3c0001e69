// A cutscene that the animator on its object plays, seen through a camera of its own. Its children
// are the actors, hidden until it starts. The animator's states run "1", "2" ... "5" at most, and
// it is over on reaching "Exit".
#pragma once

#include <functional>

#include "engine/world/SceneEvent.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Animator;
class VirtualCamera;

struct CutsceneTimelineAction {
  static void Describe(Type<CutsceneTimelineAction>& type);

  float delay = 0;  // seconds after the start; it comes even if the cutscene is skipped
  SceneEvent<> action;
};

class CutsceneAnimationController : public QelBehaviour {
 public:
  static void Describe(Type<CutsceneAnimationController>& type);
  void OnEnable() override;
  void OnFrame() override;

  void PlayAnimation();
  /// Plays it as far in as `clock` says, in seconds since its start, and keeps it there: where this
  /// game falls behind that clock (it heard of the start late, or stalled), the cutscene skips
  /// ahead to it, never back. Timed actions then come by that clock too.
  void PlayAnimationOnClock(std::function<float()> clock);
  /// The time that it saves is added to the level timer.
  void SkipCutscene();
  void EndAnimation();
  void MovePlayer();
  void EnableCutsceneObjects(bool enable);
  void EnableCutsceneCamera(bool enable);

  SceneEvent<> onAnimationStart;
  SceneEvent<> onAnimationEnd;
  bool isAnimationRunning = false;

 private:
  /// Empty when it has no numbered state.
  std::string LastNumberedState() const;
  void ScheduleTimelineActions();
  void KeepUpWithClock();

  Ref<VirtualCamera> virtualCamera;
  bool disablePlayer = true;  // then `movePlayerOnEnd` must bring it back
  bool movePlayerOnStart = false;
  bool movePlayerOnEnd = false;
  bool useRelativePosition = false;
  Vec3 newPlayerPosition = VEC_ZERO;
  Vec3 newPlayerRotation = VEC_ZERO;
  Vec3 newPlayerVelocity = VEC_ZERO;
  bool useSpawnPositionOffset = false;
  std::vector<CutsceneTimelineAction> timelineActions;
  bool disableOnAnimationEnd = false;  // without it the camera stays on

  Ref<Animator> animatorComponent;
  bool isSkippable = false;
  float previousTransitionDuration = 0;
  float startTime = 0;
  std::function<float()> clock;   // empty while it keeps game time
  float skippedAhead = 0;         // what it skipped to keep up with its clock
  std::vector<bool> actionsDone;  // of timelineActions, by the clock
};

}  // namespace Qel
