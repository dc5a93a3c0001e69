// What content can set on the game manager, and ask of it.

#include "engine/animation/Animator.h"
#include "engine/content/Assets.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/world/Type.h"
#include "game/camera/cinematic/CinematicTrigger.h"
#include "game/core/flow/GameManager.h"
#include "game/core/text/TranslateUI.h"
#include "game/cosmetics/CosmeticDisplayer.h"
#include "game/cosmetics/emotes/EmoteBubble.h"
#include "game/cosmetics/emotes/EmoteMetadataList.h"
#include "game/cosmetics/emotes/EmoteWheelUI.h"
#include "game/cosmetics/toys/ToysManager.h"
#include "game/menus/hud/HealthDisplay.h"
#include "game/menus/hud/MainCoinDisplay.h"
#include "game/menus/hud/OxygenMeterUI.h"
#include "game/menus/hud/VehicleInputsUI.h"
#include "game/menus/pause/PauseMenuManager.h"
#include "game/menus/photo/PhotoModeUI.h"
#include "game/menus/windows/GameOverUI.h"
#include "game/menus/windows/MoleLevelEnterUI.h"
#include "game/menus/windows/SavedBearUI.h"
#include "game/online/overlay/NetworkGameManager.h"
#include "game/player/travel/LevelTransitionTrigger.h"
#include "game/player/travel/PlayerSpawner.h"
#include "game/world/cages/CageKeyManager.h"
#include "game/world/vehicles/VehicleBase.h"
#include "game/world/water/UnderwaterFilter.h"

namespace Qel {

// Ties each name that content uses to a member of the class. Only the strings are seen from
// content, so a C++ member can be renamed freely as long as its string stays, while changing a
// string cuts off whatever content set under it. No field here is marked Required, as
// LevelLoader's references are, so whether one may be left empty depends on the methods that read
// it.
void GameManager::Describe(Type<GameManager>& type) {
  // Everything else in the scene may look for it when created.
  type.Order(-50);

  // This block describes the level rather than the screen. No range or consistency is checked
  // here, so a wrong number passes through and first shows where it is used.
  type.Field("levelName", &GameManager::levelName)
      .Field("levelIndex", &GameManager::levelIndex)
      .Field("levelType", &GameManager::levelType)
      .Field("levelBounds", &GameManager::levelBounds)
      .Field("outOfBoundHeight", &GameManager::outOfBoundHeight)
      .Field("doesLevelHaveShadows", &GameManager::doesLevelHaveShadows)
      .Field("isColdLevel", &GameManager::isColdLevel)
      .Field("introCinematicTrigger", &GameManager::introCinematicTrigger)
      .Field("playerSpawners", &GameManager::playerSpawners)
      .Field("levelTransitionTriggers", &GameManager::levelTransitionTriggers)
      .Field("vehicleList", &GameManager::vehicleList);

  // SetPlayerUiActive switches the playerUI object on and off, and HidePlayerUI fades its
  // CanvasGroup through Require, so the object must carry one. The vehicleInputUI object may lack
  // a CanvasGroup, since ToggleHideInputs tests for it, but the reference itself is followed
  // untested and must be set, as must statusIndicators.
  type.Field("playerUI", &GameManager::playerUI)
      .Field("inputs", &GameManager::inputs)
      .Field("vehicleInputUI", &GameManager::vehicleInputUI)
      .Field("statusIndicators", &GameManager::statusIndicators)
      .Field("coinUI", &GameManager::coinUI)
      .Field("healthDisplay", &GameManager::healthDisplay)
      .Field("oxygenMeter", &GameManager::oxygenMeter)
      .Field("emoteWheel", &GameManager::emoteWheel)
      .Field("fpsDisplay", &GameManager::fpsDisplay)
      .Field("uiCamera", &GameManager::uiCamera);

  // Two of these reach further than their names suggest: pauseMenu also supplies the
  // hideableInputs group that ToggleHideInputs fades with the others, and TogglePhotoModeUI
  // switches photoModeInputs, not photoModeUI.
  type.Field("networkGameManager", &GameManager::networkGameManager)
      .Field("pauseMenu", &GameManager::pauseMenu)
      .Field("gameOverSingleplayerUI", &GameManager::gameOverSingleplayerUI)
      .Field("gameOverMultiplayerUI", &GameManager::gameOverMultiplayerUI)
      .Field("adConfirmWindow", &GameManager::adConfirmWindow)
      .Field("exitLevelWindow", &GameManager::exitLevelWindow)
      .Field("exitLevelText", &GameManager::exitLevelText)
      .Field("moleDialog", &GameManager::moleDialog)
      .Field("rewardWindow", &GameManager::rewardWindow)
      .Field("rewardResultText", &GameManager::rewardResultText)
      .Field("cageKeyManager", &GameManager::cageKeyManager)
      .Field("emoteMetadataList", &GameManager::emoteMetadataList)
      .Field("toysManager", &GameManager::toysManager)
      .Field("savedBearUI", &GameManager::savedBearUI)
      .Field("cosmeticDisplayer", &GameManager::cosmeticDisplayer)
      .Field("bubbleDisplayer", &GameManager::bubbleDisplayer)
      .Field("bubblePos", &GameManager::bubblePos)
      .Field("photoModeUI", &GameManager::photoModeUI)
      .Field("photoModeInputs", &GameManager::photoModeInputs);

  // ShowWaterFilter and ShowBossName test their references first, so a level may leave waterFilter
  // or the two boss members empty. The token and coin notifications are followed untested, so they
  // must be set wherever those are shown. The animator must also know the trigger "onCollected",
  // which fires as the token count changes.
  type.Field("waterFilter", &GameManager::waterFilter)
      .Field("bossNameLabel", &GameManager::bossNameLabel)
      .Field("bossNameBackground", &GameManager::bossNameBackground)
      .Field("zuzaviredToken3D", &GameManager::zuzaviredToken3D)
      .Field("zuzaviredTokenNotification", &GameManager::zuzaviredTokenNotification)
      .Field("zuzaviredTokenNotificationCounter", &GameManager::zuzaviredTokenNotificationCounter)
      .Field("zuzaviredTokensAnimator", &GameManager::zuzaviredTokensAnimator)
      .Field("coinCountNotification", &GameManager::coinCountNotification)
      .Field("attackHitFx", &GameManager::attackHitFx);

  // Content asks for these by name, so the strings must stay as they are even if a method is
  // renamed. HidePlayerUI takes a bool and DebugLine a string, so whoever asks for them must
  // supply that argument. ExitPauseMenu is also called from C++, by SetPlayerUiActive.
  type.Operation("Pause", &GameManager::Pause)
      .Operation("ExitPauseMenu", &GameManager::ExitPauseMenu)
      .Operation("CancelLevelExit", &GameManager::CancelLevelExit)
      .Operation("ExitLevel", &GameManager::ExitLevel)
      .Operation("GoToHub", &GameManager::GoToHub)
      .Operation("RestartLevel", &GameManager::RestartLevel)
      .Operation("RespawnAtCheckpoint", &GameManager::RespawnAtCheckpoint)
      .Operation("GoToTitleScreen", &GameManager::GoToTitleScreen)
      .Operation("ExitGame", &GameManager::ExitGame)
      .Operation("ResumeLevel", &GameManager::ResumeLevel)
      .Operation("CancelRewardedAd", &GameManager::CancelRewardedAd)
      .Operation("LaunchRewardedAd", &GameManager::LaunchRewardedAd)
      .Operation("HidePlayerUI", &GameManager::HidePlayerUI)
      .Operation("KillTimeScaleTweener", &GameManager::KillTimeScaleTweener)
      .Operation("DebugLine", &GameManager::DebugLine);
}

}  // namespace Qel
