// Turns a level into the day's mission: swaps its usual contents for the mission's layout, charges
// the attempt, and shows how it ended. Outside a mission it removes itself.
#pragma once

#include <map>

#include "game/core/QelBehaviour.h"

namespace Qel {

class MissionCinematic;
class PlayerTrigger;
class Text;
class UIWindow;

class MissionController : public QelBehaviour {
 public:
  static void Describe(Type<MissionController>& type);
  void OnStart() override;

  // The first of these to be called stands.
  void WinMission();
  void FailMission();
  bool MissionEnded() const { return success || failed; }

  void PlayMissionCinematic();

  static inline Ref<MissionController> instance;

 private:
  void InitializeMission(Object& root);
  void PutOnHeadset();
  void GiveReward();
  Routine ShowWinWindow(float delay, float shownSeconds);

  std::map<int, Ref<Object>> missionsRoots;  // by mission; inactive, with the spawn as first child
  Ref<Object> sharedMissionRoot;
  Ref<Object> winCoin;
  Ref<PlayerTrigger> outfitOverrideArea;  // takes the headset off again
  // The play scene's windows for the end of a mission. A level without them cannot hold one.
  Ref<UIWindow> winMissionScreen;
  Ref<Text> winMissionTimer;
  Ref<UIWindow> failMissionScreen;
  Ref<Text> failMissionLifeCounter;
  Ref<Object> failMissionRetryButton;

  Ref<MissionCinematic> missionCinematic;
  bool success = false;
  bool failed = false;
};

}  // namespace Qel
