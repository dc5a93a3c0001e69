// Runs the hub: places the arriving bear, stages the tutorial, shows what the host has achieved,
// and opens the counters and the climb challenge. Objects that it finds by name may be missing;
// docs/hub.md lists them. The tip panel is in HubManagerTips.cpp.
#pragma once

#include <map>

#include "engine/base/Event.h"
#include "game/core/QelBehaviour.h"
#include "game/levels/hub/LevelID.h"
#include "game/player/input/QELInput.h"

namespace Qel {

class AnimationPlayer;
class CutsceneAnimationController;
class DisconnectMessageUI;
class LevelEntrance;
class LevelStartUI;
class QuestMarker;
class RuzazivivShopUI;
class Text;
class UIRect;
class UIWindow;
enum class MarkerType;

class HubManager : public QelBehaviour {
 public:
  static void Describe(Type<HubManager>& type);
  void OnEnable() override;
  void OnStart() override;

  /// Null outside the hub.
  static LevelEntrance* GetLevelEntrance(LevelID levelID);
  void InitLevelUI(LevelID levelID);
  void ShowArcadeWindow(bool show);
  /// Has Zavori say that a level or a mission is not in the game yet.
  static void ShowNotBuiltNotice();

  void UpdateUnlockedBearsAndStickers();
  void TryEnableGoldenStatue();

  // The tutorial
  /// 0 or less hides the panel. A tip that is new pops up in the middle of the screen first.
  void ShowTutorialTip(int tipIndex, bool allowWordWrapping = false, bool alreadySeen = false);
  void UpdateTutorialTipText(QELInput::InputMode newMode);
  /// Counts a fall; after a few, a stepping stone comes to help.
  void TriggerTutorialHelp();
  /// Ends the tutorial: Zavori joins the bear and shows it the village.
  void HubIntroCinematic();
  void OnHubIntroCinmeaticFinished();

  // The counters: one at a time, and none on a speed-run save.
  void OpenZuzaviredShop();
  void OpenVavorirerShop();
  /// Offline only.
  void OpenRuzazivivShop();
  void CloseShop();
  bool IsShopOpened() const { return _shopOpened; }
  /// It takes the place of Zuzavired's window.
  void ShowCoinDetectorWindow(bool show);

  // The climb challenge, a scene that is loaded beside the hub
  void OnClimbChallengeSpawnButtonPressed();
  void StartClimbChallenge() { LoadClimbChallenge(true); }
  /// Asking for it while it is loaded unloads it.
  void LoadClimbChallenge(bool load);
  void ExitClimbChallenge();

  static inline Ref<HubManager> instance;
  /// The child of "Respawn Points" at which the bear next arrives; empty for the spawner.
  static inline std::string respawnPoint;
  /// The entrance whose card the local player has open.
  static inline Ref<LevelEntrance> lastPlatform;
  static inline bool shouldLoadEndingScene = false;

  /// True when it was loaded.
  Event<bool> OnClimbChallengeLoadStatusChange;

  /// The banner of the fly-bys: templates/camera/unlock_banner.
  Ref<AnimationPlayer> levelUnlockUI;
  Ref<Text> levelUnlockText;
  Ref<LevelStartUI> levelStartUI;
  Ref<DisconnectMessageUI> disconnectUI;
  Ref<RuzazivivShopUI> ruzazivivShopUI;

 private:
  Routine ReceivePlayer(bool shouldPlayTutorial);
  void PlacePlayer(bool shouldPlayTutorial);
  void BeginTutorial();
  static void ReportAchievements();
  static void StageStoryScenes();
  void LoadEndingScene();

  /// False when it was refused.
  bool OpenShop(UIWindow& window, const Object& cameraPos);
  static void MarkMet(MarkerType keeper, QuestMarker* marker);
  void PresentTip(bool allowWordWrapping, bool alreadySeen);

  Ref<UIWindow> arcadeWindow;
  Ref<Object> goldenStatue;
  std::map<LevelID, Ref<LevelEntrance>> levelEntrances;
  Ref<UIWindow> zuzaviredShopUI;
  Ref<Object> zuzaviredShopCameraPos;
  Ref<QuestMarker> zuzaviredQuestMarker;
  Ref<UIWindow> vavorirerShopUI;
  Ref<Object> vavorirerShopCameraPos;
  Ref<QuestMarker> vavorirerQuestMarker;
  Ref<Object> ruzazivivShopCameraPos;
  Ref<UIWindow> coinDetectorWindow;
  Ref<CutsceneAnimationController> introCutscene;
  Ref<CutsceneAnimationController> introCameraTravelling;
  std::vector<Ref<Object>> removedObjectsInIntro;
  Ref<Object> endingScene;  // its first child is the bear's place
  Ref<UIRect> tutorialTipUI;
  Ref<Text> tutorialTipText;
  Ref<Text> tutorialTipTitle;

  bool _shopOpened = false;
  int _lastTutorialTipIndex = 0;
  RoutineHandle _pendingTip;
};

}  // namespace Qel
