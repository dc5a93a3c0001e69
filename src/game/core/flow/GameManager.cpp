/*
 * Runs a play scene from set-up to departure, and much of it turns on three shared things: the
 * time scale, the pause flag and the list of present bears. OnFrame turns input into calls such as
 * Pause and EndReviveScreen. Leaving goes through a request that may start a vote and an Apply
 * form that stores what the next scene needs, freezes the bears and loads. Death and revival
 * mirror each other, so a change to one usually needs its counterpart in the other.
 */
#include "game/core/flow/GameManager.h"

#include "engine/app/App.h"
#include "engine/base/Lists.h"
#include "engine/net/Net.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Environment.h"
#include "engine/render/Material.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/widgets/Button.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/camera/PhotoModeManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/camera/cinematic/CinematicTrigger.h"
#include "game/core/flow/LevelLoader.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/save/SaveGame.h"
#include "game/core/settings/SettingsManager.h"
#include "game/core/text/TranslateUI.h"
#include "game/core/ui/UINavManager.h"
#include "game/cosmetics/emotes/EmoteWheelUI.h"
#include "game/cosmetics/studio/StudioManager.h"
#include "game/creatures/enemies/EnemyBase.h"
#include "game/levels/LevelExit.h"
#include "game/levels/arcade/ArcadeManager.h"
#include "game/levels/hive/HiveManager.h"
#include "game/levels/hub/HubManager.h"
#include "game/levels/missions/MissionController.h"
#include "game/levels/missions/MissionManager.h"
#include "game/menus/hud/MainCoinDisplay.h"
#include "game/menus/pause/PauseMenuManager.h"
#include "game/menus/windows/GameOverUI.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/online/session/QELSessionManager.h"
#include "game/online/sync/NetworkCompressor.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"
#include "game/player/travel/LevelTransitionTrigger.h"
#include "game/player/travel/TeleportTrigger.h"
#include "game/services/AdsManager.h"
#include "game/world/vehicles/VehicleBase.h"

namespace Qel {
namespace {

constexpr Vec3 GRAVITY{0, -10, 0};
constexpr const char* REVIVE_SCREEN = "Canvas/Revive";

void HideCursor() {
  if (QelBehaviour::navManager) QelBehaviour::navManager->ShowCursor(false);
}

void EndCinematic() {
  if (QelBehaviour::cinematicManager) QelBehaviour::cinematicManager->EndCinematic();
}

void CancelExitPlatform() {
  if (LevelExit::currentLevelExit) LevelExit::currentLevelExit->OnCancelPlatform();
}

/// Their own windows would otherwise answer presses meant for an offer.
void SetPlaceManagersActive(bool active) {
  if (HubManager::instance) HubManager::instance->GetObject().SetActive(active);
  if (ArcadeManager::instance) ArcadeManager::instance->GetObject().SetActive(active);
}

}  // namespace

void GameManager::OnCreate() {
  // Published before the rest of the set-up, so that other components can reach the scene through
  // `game`. The pause flag is static and would otherwise carry over from the scene before.
  game = this;
  isGamePaused = false;
  currentLevel = GetCurrentLevelName();
  levelStartRealTime = Time::Real();
  for (const VehicleBase* vehicle : Living(vehicleList))
    _vehicleIdHistory.push_back(vehicle->uniqueVehicleId);
  NetworkCompressor::SetLevelBounds(levelBounds);
}

void GameManager::OnStart() {
  // These two flags are static as well and outlive a scene, so each start clears them.
  EmoteWheelUI::isMenuOpen = false;
  AdsManager::coinsDoubled = false;
  StartRoutine(ShowFrameRate());
  skybox = Environment::Current().sky;

  const SaveGame& save = gameSaveData();
  // On the last life of an unfinished mission the restart button is disabled, as a restart is no
  // longer on offer.
  if (MissionManager::IsMissionValid() && save.GetMissionLifeCount() <= 1 &&
      !save.IsTodayMissionFinished()) {
    pauseMenu->restartButton->SetInteractable(false);
  }
  Physics::SetGravity(GRAVITY);
  EnemyBase::ResetAnggroEnemyList();
  zuzaviredTokenNotification->GetObject().SetActive(false);
  if (GetObject().GetScene().BuildIndex() < 0) GetObject().MoveToScene(Scenes::Active());
}

void GameManager::OnFrame() {
  const bool isRemapping = settings && settings->IsControlMapperOpened();
  // This only ever opens the menu. While controls are being remapped, a press of the pause button
  // belongs to the mapper.
  if (QELInput::pause && !isGamePaused && !isRemapping) Pause();

  // Each frame moves the average a tenth of the way: from 0.0167 s, a single 0.1 s hitch raises it
  // only to 0.025 s.
  deltaTime = Lerp(deltaTime, Time::RealDelta(), 0.1f);
  if (skybox) skybox->rotation += Time::Delta();

  // Zero is set again every frame, so other code that changes the time scale cannot start the
  // world while the revive screen is up.
  if (reviveScreen) QELInput::AnyButton() ? EndReviveScreen() : Time::SetScale(0);

  if (QELInput::emote && emoteWheel && !emoteWheel->IsActive() && !isGamePaused && canPause) {
    emoteWheel->TogglePanel();
    // Cleared so that whatever reads the flag later does not answer the same press.
    QELInput::emote = false;
  }
}

void GameManager::OnDestroy() {
  // The sky material is shared with the environment, so the turning added in OnFrame is taken back
  // here.
  if (skybox) skybox->rotation = 0;
}

const std::string& GameManager::GetCurrentLevelName() { return Scenes::Active().Name(); }

// Only one digit counts, so "level3" gives 3 but "level12" gives 2.
int GameManager::GetNumberInLevelName(std::string_view levelName) {
  const size_t digit = levelName.find_last_of("0123456789");
  return digit == levelName.npos ? 0 : levelName[digit] - '0';
}

// Pausing and leaving

bool GameManager::CanOpenPauseMenu() const {
  return canPause && !CinematicManager::IsCinematicRunning() && !StudioManager::isRunning &&
         !LevelLoader::isLoading && !reviveScreen;
}

// A toggle: the conditions are checked only when opening, so a menu that is open can always be
// closed, even if pausing has been forbidden since.
void GameManager::Pause() {
  if (!isGamePaused && !CanOpenPauseMenu()) return;
  isGamePaused = !isGamePaused;
  // A thaw left over from DoFreezeEffect would go on writing the time scale and undo the value set
  // next.
  KillTimeScaleTweener();
  // In a party the world goes on for the others.
  Time::SetScale(isGamePaused && !QELSessionManager::IsOnline() ? 0 : 1);
  pauseMenu->EnablePauseMenu(isGamePaused);
  coinUI->GetObject().SetActive(!isGamePaused);
  if (Object* tips = playerUI->Find("Zavori Tips"))
    tips->SetLocalScale(isGamePaused ? VEC_ZERO : VEC_ONE);
  if (isGamePaused) return;

  HideCursor();
  SelectVehicleInputMode(localPlayer && localPlayer->ShouldUseVehicleInput());
  // The press that closed the menu must not also confirm something in the game, and a pause flag
  // left standing would make OnFrame open the menu again.
  QELInput::uiSubmit = QELInput::uiCancel = QELInput::pause = false;
}

void GameManager::ExitPauseMenu() {
  if (emoteWheel) emoteWheel->ForceCloseWheelInstant();
  if (!isGamePaused) return;
  if (settings && settings->IsControlMapperOpened()) QELInput::CloseControlMapper();
  if (cameraManager && cameraManager->photoMode) cameraManager->photoMode->ExitPhotoMode();
  // Pause is a toggle, so the flag is read afresh: had one of the calls above already resumed the
  // game, another call would reopen the menu.
  if (isGamePaused) Pause();
}

void GameManager::OpenLevelExitWindow(int levelToGo) {
  exitLevelWindow->ShowWindowAnimated(true);
  const bool isHub = levelToGo == -1;
  exitLevelText->UpdateKey(isHub ? "ui_hubconfirm" : "ui_exitconfirm");
  exitLevelText->UpdateExtraKey(isHub ? "" : fmt::format("ui_level{}", levelToGo));
}

void GameManager::CancelLevelExit() {
  // The same dialog serves two callers: the pause menu, which then closes its dialogs, and the
  // exit platform, which has to be told that the bear stays.
  isGamePaused ? pauseMenu->CloseAllDialog() : CancelExitPlatform();
}

void GameManager::ExitLevel() {
  if (levelType == LevelType::Level || levelType == LevelType::Hive) GoToHub();
  if (levelType == LevelType::Mole) ExitMoleLevel();
}

void GameManager::ExitMoleLevel() {
  // Without a transition to take, or outside a mole level, the hub is the way out. Otherwise the
  // first trigger in the list decides the destination.
  if (levelType != LevelType::Mole || levelTransitionTriggers.empty()) return GoToHub();
  levelTransitionTriggers.front()->AcceptLevelEnter();
}

bool GameManager::CanLeaveLevel() { return !AdsManager::IsAdShowing() && !LevelLoader::isLoading; }

// Does nothing while an ad is showing or a load is under way. With a vote required it only files
// the request, and the platform is released because the outcome is still open.
void GameManager::GoToHub() {
  if (!CanLeaveLevel()) return;
  if (!VoteManager::IsVotingRequired()) return ApplyGoToHub();
  VoteManager::RequestNewVote(VoteManager::VoteType::ExitLevel, 0);
  CancelExitPlatform();
}

void GameManager::ApplyGoToHub() {
  OnGoToHub.Raise();
  FreezeAllPlayers();
  // Static, so it survives the load and tells the hub where to place the bears. It must be worked
  // out here, while this level's type and name are still current.
  HubManager::respawnPoint = GetTargetHubRespawnPoint();
  HiveManager::savedState.reset();
  if (exitLevelWindow) exitLevelWindow->ShowWindowAnimated(false);
  LevelLoader::LoadLevel("hub", 0, true, true);
}

// The order matters: a mission played in level 3 returns "Mission", and only without a mission
// does it return "3". Types with no case of their own give an empty string.
std::string GameManager::GetTargetHubRespawnPoint() const {
  if (levelType == LevelType::Arcade) return "Arcade";
  if (levelType == LevelType::Hive) return "Hive";
  if (MissionManager::IsMissionValid()) return "Mission";
  return levelType == LevelType::Level ? std::to_string(GetNumberInCurrentLevelName()) : "";
}

void GameManager::RestartLevel() {
  if (!CanLeaveLevel()) return;
  if (!VoteManager::IsVotingRequired()) return ApplyRestartLevel();
  VoteManager::RequestNewVote(VoteManager::VoteType::RestartLevel, 0);
}

void GameManager::ApplyRestartLevel() {
  OnRestartLevel.Raise();
  levelRestarted = true;
  // Restarting the hub drops the point left by the last arrival, so the bears do not return to
  // that level's door.
  if (levelType == LevelType::Hub) HubManager::respawnPoint.clear();
  HiveManager::savedState.reset();
  FreezeAllPlayers();
  LevelLoader::LoadLevel(GetCurrentLevelName(), 0, true, true);
}

// Unlike a restart, this keeps the hive's saved state and refreshes it if there is one. Outside a
// hive it does nothing.
void GameManager::RespawnAtCheckpoint() {
  if (levelType != LevelType::Hive || !HiveManager::instance) return;
  HiveManager::targetRespawnCheckpoint = HiveManager::instance->GetCurrentCheckpoint();
  if (HiveManager::savedState) HiveManager::savedState->SaveCurrentState();
  // Checkpoint 0 is the start of the level, so there is no time to carry over.
  if (HiveManager::targetRespawnCheckpoint > 0) TimerManager::instance->SaveRespawnCheckpointTime();
  LevelLoader::LoadLevel(GetCurrentLevelName(), 0, true, true);
}

void GameManager::GoToTitleScreen() {
  FreezeAllPlayers();
  // The title follows from the disconnect, so without a connection it has to be asked for.
  if (!Net::IsConnected() || !QELMultiplayerManager::instance) {
    return LevelLoader::LoadLevel("save_select", 0, true, true);
  }
  // Set before disconnecting, so the flag is already there when the disconnect is handled.
  QELMultiplayerManager::instance->goToTitleScreenOnDisconnect = true;
  Net::Disconnect();
}

void GameManager::ExitGame() { App::Quit(); }

void GameManager::ResumeLevel() {
  EndCinematic();
  if (localPlayer) localPlayer->ResumeLevel();
  HideCursor();
  AdsManager::TryDisplayInterstitial();
}

// The bears

void GameManager::AddPlayerToActiveList(PlayerBearController& player) {
  // A bear is listed once however often it is added, so a single removal is enough.
  if (!Contains(_playerCharacterList, &player)) _playerCharacterList.emplace_back(player);
}

void GameManager::RemovePlayerFromActiveList(PlayerBearController& player) {
  RemoveFirst(_playerCharacterList, &player);
}

std::vector<PlayerBearController*> GameManager::GetAllPlayerCharacters() const {
  return Living(_playerCharacterList);
}

std::vector<PlayerBearController*> GameManager::GetAlivePlayerCharactersList() const {
  std::vector<PlayerBearController*> players = GetAllPlayerCharacters();
  // Inactive bears drop out too, so after FreezeAllPlayers this list is empty even though nobody
  // died.
  std::erase_if(players,
                [](const auto* player) { return !player->IsActive() || player->IsPlayerDead(); });
  return players;
}

PlayerBearController* GameManager::GetNearestPlayerFromPoint(Vec3 point,
                                                             bool ignoreDeadPlayers) const {
  std::vector<PlayerBearController*> players = GetAlivePlayerCharactersList();
  if (ignoreDeadPlayers)
    std::erase_if(players, [](const auto* player) { return player->IsPlayerDead(); });
  // Taking the minimum of an empty range is undefined, so this test has to come first. Squared
  // distances give the same order as real ones and spare the square root.
  if (players.empty()) return nullptr;
  return std::ranges::min(
      players, {}, [&](const auto* player) { return SqrDistance(player->GetPosition(), point); });
}

void GameManager::FreezeAllPlayers() {
  // A list of its own, so the walk stays valid even if deactivating a bear removes it from
  // _playerCharacterList.
  const std::vector<PlayerBearController*> players = GetAllPlayerCharacters();
  std::for_each(players.rbegin(), players.rend(), [](auto* player) { player->SetActive(false); });
}

// In an arcade a fall is fatal. In the hub only the master loads the level below, and only if that
// scene is listed; in the remaining cases the bear is put back. Falls during a load are ignored,
// which also prevents a second load.
void GameManager::OnPlayerFellOutOfBounds(PlayerControllerBase& fallingPlayer) {
  constexpr const char* BELOW_THE_HUB = "backrooms";
  if (LevelLoader::isLoading) return;
  if (levelType == LevelType::Arcade) {
    fallingPlayer.SetHealth(0);
  } else if (levelType == LevelType::Hub && Net::IsMaster() && Scenes::IsListed(BELOW_THE_HUB)) {
    LevelLoader::LoadLevel(BELOW_THE_HUB, 0, false, false);
  } else {
    fallingPlayer.ResetPosition();
  }
}

UIWindow* GameManager::GameOverWindow() const {
  if (QELSessionManager::IsOnline()) return gameOverMultiplayerUI;
  return gameOverSingleplayerUI;
}

void GameManager::HandleLocalPlayerDeath() {
  Time::SetScale(1);
  EndCinematic();
  cameraManager->OverridePlayerCameraPriority(true);
  // The rule's name is the key by which HandleLocalPlayerRevive removes it, so the two strings
  // must stay equal.
  AddRemovedPlayerUiRule("death");
  TimerManager::instance->StopTimer();
  // Solid teleporters cannot be triggered, which keeps travel shut until the revival opens them
  // again.
  SolidifyTeleporters(true);
  // A mission shows its own failure in place of the game over window.
  if (MissionManager::IsMissionValid() && MissionController::instance) {
    MissionController::instance->FailMission();
  } else if (UIWindow* window = GameOverWindow()) {
    window->ShowWindow(true);
  }
}

void GameManager::HandleLocalPlayerRevive() {
  if (UIWindow* window = GameOverWindow()) window->ShowWindow(false);
  EndCinematic();
  RemoveRemovedPlayerUiRule("death");
  cameraManager->OverridePlayerCameraPriority(false);
  SolidifyTeleporters(false);
  HideCursor();
  // Must come before time is stopped below, or a running thaw would start it again.
  KillTimeScaleTweener();
  // A party shares one world, so only a game played alone stops time and waits for a button.
  if (QELSessionManager::IsOnline()) return;

  Time::SetScale(0);
  GetObject().Child(REVIVE_SCREEN).SetActive(true);
  reviveScreen = true;
  // The screen closes on any button, so input is skipped for a frame to keep the press that led
  // here from closing it at once.
  QELInput::SkipFrame();
}

void GameManager::EndReviveScreen() {
  reviveScreen = false;
  GetObject().Child(REVIVE_SCREEN).SetActive(false);
  Time::SetScale(1);
  HideCursor();
  // The press that dismissed the screen should not also make the bear act.
  QELInput::SkipFrame();
}

// Offers

void GameManager::ConfirmRewardedAd(RewardedAdType reward) {
  using enum RewardedAdType;
  constexpr RewardedAdType FREE_REWARDS[] = {DoubleLife, DoubleCoinsHub, DoubleCoinsArcade,
                                             DoubleCoinsRestart};
  // These rewards are granted at once, with no window and no ad.
  if (IndexOf(FREE_REWARDS, reward) >= 0) return AdsManager::instance->GiveAdReward(reward);
  if (!AdsManager::instance->ShouldRewardedAdBeDisplayed(reward)) return;
  // Remembered while the window is open: LaunchRewardedAd reads it, CancelRewardedAd resets it to
  // None.
  _selectedRewarded = reward;
  adConfirmWindow->ShowWindow(true);
  SetPlaceManagersActive(false);
}

void GameManager::CloseRewardOffer() {
  adConfirmWindow->ShowWindow(false);
  navManager->GoBackToPreviousSelection();
  SetPlaceManagersActive(true);
}

void GameManager::CancelRewardedAd() {
  _selectedRewarded = RewardedAdType::None;
  CloseRewardOffer();
}

void GameManager::LaunchRewardedAd() {
  Time::SetScale(1);
  CloseRewardOffer();
  if (_selectedRewarded != RewardedAdType::None)
    AdsManager::instance->ShowRewardedAd(_selectedRewarded);
}

// The level

void GameManager::PlayAttackHitFX(Vec3 fxPos, bool isLocal, float fxScaleFactor) {
  if (isLocal) {
    cameraManager->playerCameraController->ZoomKick(-5);
    DoFreezeEffect();
  }
  Object& effect = Instantiate(*attackHitFx, fxPos, NO_ROTATION);
  if (std::abs(fxScaleFactor) - 1 > 0.1f) effect.SetLocalScale(Vec3(fxScaleFactor));
}

void GameManager::DoFreezeEffect() {
  constexpr float FROZEN_SCALE = 0.1f, THAW_TIME = 0.2f;
  cameraManager->ShakeScreen(1, 0.4f);
  Time::SetScale(FROZEN_SCALE);
  // Hits can follow each other within the thaw; without this, two tweens would write the time
  // scale at once.
  KillTimeScaleTweener();
  // Runs in real time, because in game time the 0.2 s thaw would itself be slowed by the scale it
  // is raising.
  _timeScaleTweener = Tweens::Value(*this, FROZEN_SCALE, 1, THAW_TIME, Time::SetScale)
                          .SetEase(Ease::InCubic)
                          .InRealTime();
}

void GameManager::ResetEnemiesPos() {
  for (EnemyBase* enemy : FindAll<EnemyBase>()) enemy->ResetPos();
}

void GameManager::SolidifyTeleporters(bool solid) {
  for (const TeleportTrigger* teleporter : FindAll<TeleportTrigger>()) {
    // A trigger lets bodies through and reports them, while a plain collider blocks them, hence
    // the inversion.
    if (auto* collider = teleporter->Get<Collider>()) collider->SetTrigger(!solid);
  }
}

void GameManager::EnableLevelIntroCinematic() {
  if (introCinematicTrigger) introCinematicTrigger->GetTrigger().SetEnabled(true);
}

float GameManager::GetTimeSinceLevelStart() const {
  // Once the trigger is gone the value jumps from 0 to the full time since the load, so the
  // intro's length is included.
  return introCinematicTrigger ? 0 : Time::SinceLoad();
}

}  // namespace Qel
