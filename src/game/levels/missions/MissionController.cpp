/*
 * Sets up a mission inside a level and settles its end. OnStart either removes the object or
 * publishes the instance and hands the mission's root to InitializeMission, which moves the
 * player, swaps the contents and takes a life. After that it waits for WinMission or FailMission,
 * and MissionEnded lets only the first one accepted take effect. The day's first win also goes
 * through GiveReward, which holds back the result window for a moment.
 */
#include "game/levels/missions/MissionController.h"

#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/save/SaveGame.h"
#include "game/core/text/LanguageManager.h"
#include "game/core/ui/UIWindow.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/cosmetics/catalogue/CosmeticManagerV2.h"
#include "game/levels/missions/MissionCinematic.h"
#include "game/levels/missions/MissionManager.h"
#include "game/menus/hud/MainCoinDisplay.h"
#include "game/player/PlayerBearController.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {
namespace {

constexpr std::string_view USUAL_CONTENTS[] = {
    "Cages", "Coins", "NPCs", "Enemies", "Hearts", "Level 1 Tutorial", "Stickers"};
constexpr Vec3 SPAWN_CAMERA_OFFSET{0, 2, -6};
constexpr Vec3 TOKEN_PLACE{0, 0, 1.25f};  // in front of the camera

// Seconds
constexpr float EARLIEST_WIN = 1, EGG_HUNT_DURATION = 300, TOKEN_TURN_DURATION = 4;
// The token turns alone for a moment before the window, which would hide it, comes up.
constexpr float TOKEN_ALONE = 2;
constexpr float WIN_SHOT_DURATION = 99999;

}  // namespace

void MissionController::Describe(Type<MissionController>& type) {
  using Self = MissionController;
  type.Field("missionsRoots", &Self::missionsRoots)
      .Field("sharedMissionRoot", &Self::sharedMissionRoot)
      .Field("winCoin", &Self::winCoin, Required)
      .Field("outfitOverrideArea", &Self::outfitOverrideArea)
      .Field("winMissionScreen", &Self::winMissionScreen, Required)
      .Field("winMissionTimer", &Self::winMissionTimer, Required)
      .Field("failMissionScreen", &Self::failMissionScreen, Required)
      .Field("failMissionLifeCounter", &Self::failMissionLifeCounter, Required)
      .Field("failMissionRetryButton", &Self::failMissionRetryButton, Required)
      .Operation("WinMission", &Self::WinMission)
      .Operation("FailMission", &Self::FailMission);
}

void MissionController::OnStart() {
  // Without a local player there is nobody to place or dress, so the level is left as it is
  // outside a mission.
  if (!MissionManager::IsMissionValid() || !localPlayer) {
    if (sharedMissionRoot) Destroy(*sharedMissionRoot);
    return Destroy(GetObject());
  }
  instance = this;
  // A mission with no entry in the map gives an empty reference: nothing is swapped and no life is
  // taken.
  if (Object* root = missionsRoots[MissionManager::currentMission]) InitializeMission(*root);
}

void MissionController::InitializeMission(Object& root) {
  root.SetActive(true);
  if (sharedMissionRoot) sharedMissionRoot->SetActive(true);

  const Object& spawn = root.Child(0);
  localPlayer->OverrideSpawnPosition(spawn.Position(), EulerAngles(spawn.Rotation()).y);
  localPlayer->ResetPosition();
  // Turning the offset with the spawn starts the camera 2 above and 6 behind the player: at a yaw
  // of 90 degrees it becomes (-6, 2, 0).
  cameraManager->playerCameraController->SetCameraPos(spawn.Position() +
                                                      spawn.Rotation() * SPAWN_CAMERA_OFFSET);

  // The level's own groups stand at the top of the scene; the interface has objects of these names
  // too, such as the coin counter, which must stay.
  for (Object* group : RootObjects())
    if (std::ranges::find(USUAL_CONTENTS, group->Name()) != std::end(USUAL_CONTENTS))
      group->SetActive(false);
  PutOnHeadset();
  missionCinematic = root.Get<MissionCinematic>();
  PlayMissionCinematic();

  // Practice, after the day's win, is free.
  SaveGame& save = gameSaveData();
  // The life is paid on entry, not on failure, so leaving halfway costs it too. With 3 lives the
  // attempt runs on 2; at 0 nothing is taken and the count cannot go negative.
  if (!save.IsTodayMissionFinished() && save.GetMissionLifeCount() > 0)
    save.SetMissionLifeCount(save.GetMissionLifeCount() - 1);
  winCoin->SetActive(false);
}

void MissionController::PutOnHeadset() {
  if (outfitOverrideArea) outfitOverrideArea->AddNewPlayer(*localPlayer);
  // If the catalogue has no such item the bear goes without, but the coin display still shows the
  // headset.
  if (const CosmeticDataV2* headset = CosmeticManagerV2::TryGetCosmeticByName("VrHeadset"))
    localPlayer->cosmeticsController->EquipCosmetic(headset, 1);
  game->coinUI->ShowVrHeadset(true);
}

void MissionController::PlayMissionCinematic() {
  if (missionCinematic) missionCinematic->PlayCinematic();
}

void MissionController::WinMission() {
  // A win in the first second after loading is dropped, not postponed, so the caller has to report
  // it again.
  if (MissionEnded() || Time::SinceLoad() < EARLIEST_WIN) return;
  success = true;
  // Has to be read before GiveReward records the day's win, because the delay of the window
  // depends on it further down.
  const bool isFirstWin = !MissionManager::HasFinishedTodayMission();
  if (isFirstWin) GiveReward();

  localPlayer->SetInvulnerable(true);
  localPlayer->StopVelocity();
  const Object& camera = cameraManager->mainCamera->GetObject();
  // The shot begins at the camera's present pose, so the view does not jump, and its length of
  // more than a day keeps it from running out behind the window.
  cinematicManager->StartCinematic({.position = camera.Position(),
                                    .rotation = EulerAngles(camera.Rotation()),
                                    .cameraMode = CameraMode::Wait,
                                    .duration = WIN_SHOT_DURATION});
  // Read before the window's delay, so the token's two seconds are not counted. An egg hunt shows
  // the time used: with 180 left on the timer, 300 - 180 gives 120.
  const float timer = TimerManager::instance->GetTimer();
  const bool countsDown = MissionManager::GetMissionType() == "mission_egg";
  StartRoutine(
      ShowWinWindow(isFirstWin ? TOKEN_ALONE : 0, countsDown ? EGG_HUNT_DURATION - timer : timer));
}

void MissionController::GiveReward() {
  SaveGame& save = gameSaveData();
  save.SetTodayMissionFinished(true);
  save.AddRuzazivivTokens(1);
  // Gives back the life taken on entry: 3 became 2 there and is 3 again here.
  save.SetMissionLifeCount(save.GetMissionLifeCount() + 1);

  winCoin->SetActive(true);
  // The token must hang on the camera before its place is set, since that place is relative to its
  // parent.
  winCoin->SetParent(&cameraManager->mainCamera->GetObject());
  winCoin->SetLocalPosition(TOKEN_PLACE);
  winCoin->SetLocalRotation(Euler(10, 0, 0));
  Tweens::RotateBy(*winCoin, {0, 360, 0}, TOKEN_TURN_DURATION).SetEase(Ease::InOutQuad).Loop();
}

Routine MissionController::ShowWinWindow(float delay, float shownSeconds) {
  if (delay > 0) co_await Seconds(delay);
  winMissionScreen->ShowWindow(true);
  winMissionTimer->SetText(LanguageManager::GetText("ui_time") + ": " +
                           TimerManager::SecondToTime(shownSeconds));
}

void MissionController::FailMission() {
  if (MissionEnded()) return;
  failed = true;
  // This attempt is already paid for, so the count is what remains for retries; at 0 the retry
  // button is hidden.
  const int lives = gameSaveData().GetMissionLifeCount();
  failMissionScreen->ShowWindow(true);
  failMissionLifeCounter->SetText(fmt::format("x{}", lives));
  failMissionRetryButton->SetActive(lives > 0);
}

}  // namespace Qel
