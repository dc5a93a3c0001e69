// The hub of a play scene, reached as `game`: it describes the level, points at the scene's widgets
// and managers, knows the bears that are present, and owns the flow of pausing, leaving and dying.
// What it does to the HUD is in GameManagerHud.cpp.
#pragma once

#include <list>
#include <span>

#include "engine/base/Bounds.h"
#include "engine/base/Event.h"
#include "engine/tween/Tween.h"
#include "game/core/QelBehaviour.h"
#include "game/services/RewardedAdType.h"

namespace Qel {

class Animator;
class BearCage;
class CageKeyManager;
struct EmoteMetadataList;
class Camera;
class CanvasGroup;
class CinematicTrigger;
class CosmeticDisplayer;
class EmoteBubble;
class EmoteWheelUI;
class GameOverMultiplayerUI;
class GameOverUI;
class HealthDisplay;
class LevelTransitionTrigger;
class MainCoinDisplay;
class MoleLevelEnterUI;
class NetworkGameManager;
class OxygenMeterUI;
class PauseMenuManager;
class ToysManager;
class PhotoModeUI;
class PlayerControllerBase;
class PlayerSpawner;
class SavedBearUI;
class Text;
class TranslateUIExtra;
class UIRect;
class UIWindow;
class UnderwaterFilter;
class VehicleBase;
class VehicleInputsUI;
struct Material;

class GameManager : public QelBehaviour {
 public:
  enum class LevelType { Undefined, Hub, Level, Hive, Arcade, Mole };

  static void Describe(Type<GameManager>& type);
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  static const std::string& GetCurrentLevelName();
  /// The last digit of the name; 0 without one.
  static int GetNumberInLevelName(std::string_view levelName);
  static int GetNumberInCurrentLevelName() { return GetNumberInLevelName(GetCurrentLevelName()); }
  static bool IsPlayerInvulnerableInLevel() { return GetCurrentLevelName() == "hub"; }

  // Pausing and leaving. In a party, going to the hub and restarting are put to a vote, and the
  // Apply forms then run on every client.

  /// Opens or closes the pause menu. Opening may be refused.
  void Pause();
  void ExitPauseMenu();
  /// -1 for the hub.
  void OpenLevelExitWindow(int levelToGo);
  void CancelLevelExit();
  void ExitLevel();
  void ExitMoleLevel();
  void GoToHub();
  void ApplyGoToHub();
  std::string GetTargetHubRespawnPoint() const;
  void RestartLevel();
  void ApplyRestartLevel();
  void RespawnAtCheckpoint();
  void GoToTitleScreen();
  void ExitGame();
  /// After the screen of a rescued bear.
  void ResumeLevel();
  void FreezeAllPlayers();

  // The bears of this scene, local and remote

  void AddPlayerToActiveList(PlayerBearController& player);
  void RemovePlayerFromActiveList(PlayerBearController& player);
  std::vector<PlayerBearController*> GetAllPlayerCharacters() const;
  /// The same without a list of its own, for what asks every frame; some of them may be gone.
  std::span<const Ref<PlayerBearController>> PlayerCharacters() const {
    return _playerCharacterList;
  }
  /// Those that are active and not dead.
  std::vector<PlayerBearController*> GetAlivePlayerCharactersList() const;
  /// Among the alive ones; null when there is none.
  /// The dead are never among the living, so `ignoreDeadPlayers` only says so again.
  PlayerBearController* GetNearestPlayerFromPoint(Vec3 point, bool ignoreDeadPlayers) const;
  void OnPlayerFellOutOfBounds(PlayerControllerBase& fallingPlayer);
  void HandleLocalPlayerDeath();
  void HandleLocalPlayerRevive();
  void EndReviveScreen();

  // The HUD. Whatever fills the screen adds a named rule and removes it when done; the HUD shows,
  // and the game can be paused, while there is no rule and no cinematic.

  void AddRemovedPlayerUiRule(const std::string& rule, bool forceExitPause = true);
  void RemoveRemovedPlayerUiRule(const std::string& rule);
  void SetRemovedPlayerUiRule(const std::string& rule, bool enableRule, bool forceExitPause = true);
  void ClearRemovedPlayerUiRules();
  bool HasRemovedPlayerUiRules() const { return !_removedPlayerUiRules.empty(); }
  void SetPlayerUiActive(bool state, bool forceExitPause);
  bool IsPlayerUIActive() const { return playerUI && playerUI->IsActiveSelf(); }
  /// Only fades it; it stays in use.
  void HidePlayerUI(bool hide);
  void ToggleHideInputs(bool hidden);
  void TogglePhotoModeUI(bool state);
  void SelectVehicleInputMode(bool isInVehicle);
  void ShowWaterFilter(bool show);
  void ShowBossName(const std::string& bossName);
  void ShowCoinCountNotification();
  void ForceCloseCoinCountNotification(bool animate);
  void ShowZuzaviredNotifcation(int oldCount, int newCount, float counterUpdateDelay);
  void DebugLine(const std::string& txt);

  // Offers of a reward for an advertisement

  void ConfirmRewardedAd(RewardedAdType reward);
  void CancelRewardedAd();
  void LaunchRewardedAd();

  // The level

  void PlayAttackHitFX(Vec3 fxPos, bool isLocal, float fxScaleFactor = 1);
  /// Slows time for an instant, to give a hit its weight.
  void DoFreezeEffect();
  void KillTimeScaleTweener() { _timeScaleTweener.Kill(); }
  void ResetEnemiesPos();
  void SolidifyTeleporters(bool solid);
  void EnableLevelIntroCinematic();
  /// 0 for as long as the intro's trigger exists.
  float GetTimeSinceLevelStart() const;
  float GetLevelStartRealTime() const { return levelStartRealTime; }
  float GetOutOfBoundsHeight() const { return outOfBoundHeight; }
  /// Vehicle ids, which the vehicles keep in order of last use.
  std::list<int>& GetVehicleHistory() { return _vehicleIdHistory; }
  void SetCurrentCage(Ref<BearCage> cage) { currentCage = std::move(cage); }

  static inline bool isGamePaused = false;
  static inline bool canPause = true;
  static inline bool fastRestart = false;
  /// The scene was entered through a restart, and its timer has not started yet.
  static inline bool levelRestarted = false;
  static inline std::string currentLevel = "hub";

  Event<> OnRestartLevel;
  Event<> OnGoToHub;

  std::string levelName;  // a text key
  int levelIndex = 0;
  LevelType levelType = LevelType::Undefined;
  Bounds levelBounds;  // positions travel as 16 bits an axis within it
  float outOfBoundHeight = -100;
  bool doesLevelHaveShadows = true;
  bool isColdLevel = false;
  Ref<CinematicTrigger> introCinematicTrigger;
  std::vector<Ref<PlayerSpawner>> playerSpawners;
  std::vector<Ref<LevelTransitionTrigger>> levelTransitionTriggers;
  std::vector<Ref<VehicleBase>> vehicleList;

  // The HUD
  Ref<Object> playerUI;
  Ref<CanvasGroup> inputs;
  Ref<VehicleInputsUI> vehicleInputUI;
  Ref<UIRect> statusIndicators;
  Ref<MainCoinDisplay> coinUI;
  Ref<HealthDisplay> healthDisplay;
  Ref<OxygenMeterUI> oxygenMeter;
  Ref<EmoteWheelUI> emoteWheel;
  Ref<Text> fpsDisplay;
  Ref<Camera> uiCamera;

  // Windows
  Ref<PauseMenuManager> pauseMenu;
  Ref<GameOverUI> gameOverSingleplayerUI;
  Ref<GameOverMultiplayerUI> gameOverMultiplayerUI;
  Ref<SavedBearUI> savedBearUI;
  Ref<UIWindow> adConfirmWindow;
  Ref<UIWindow> exitLevelWindow;
  Ref<TranslateUIExtra> exitLevelText;
  Ref<MoleLevelEnterUI> moleDialog;
  Ref<UIWindow> rewardWindow;
  Ref<Text> rewardResultText;
  Ref<CosmeticDisplayer> cosmeticDisplayer;
  Ref<EmoteBubble> bubbleDisplayer;
  Ref<Object> bubblePos;
  Ref<PhotoModeUI> photoModeUI;
  Ref<Object> photoModeInputs;

  // Presentation
  Ref<UnderwaterFilter> waterFilter;
  Ref<Text> bossNameLabel;
  Ref<Object> bossNameBackground;
  Ref<Object> zuzaviredToken3D;
  Ref<UIRect> zuzaviredTokenNotification;
  Ref<Text> zuzaviredTokenNotificationCounter;
  Ref<Animator> zuzaviredTokensAnimator;
  Ref<UIRect> coinCountNotification;
  Ref<Object> attackHitFx;

  // Managers of the scene
  Ref<CageKeyManager> cageKeyManager;
  Ref<NetworkGameManager> networkGameManager;
  std::shared_ptr<const EmoteMetadataList> emoteMetadataList;
  Ref<ToysManager> toysManager;

  Ref<BearCage> currentCage;

 private:
  bool CanOpenPauseMenu() const;
  static bool CanLeaveLevel();
  UIWindow* GameOverWindow() const;
  void CloseRewardOffer();
  Routine ShowFrameRate();
  void SetTokenCounter(int count);

  std::vector<Ref<PlayerBearController>> _playerCharacterList;
  std::list<int> _vehicleIdHistory;
  std::vector<std::string> _removedPlayerUiRules;
  bool reviveScreen = false;
  bool _isCameraUnderwater = false;
  float deltaTime = 1.0f / 60;  // real, and smoothed
  std::shared_ptr<Material> skybox;
  float levelStartRealTime = 0;
  Tween _timeScaleTweener;
  RewardedAdType _selectedRewarded = RewardedAdType::None;
};

}  // namespace Qel
