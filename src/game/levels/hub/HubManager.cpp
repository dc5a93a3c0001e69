/*
 * Sets the hub up in OnStart, which applies the saved progress at once but leaves the placing of
 * the bear to ReceivePlayer, since localPlayer may not exist yet. Static values such as
 * respawnPoint and shouldLoadEndingScene carry a request into the next start of the hub and are
 * cleared when used. The scenery follows hostSaveData, while achievements and met shopkeepers
 * follow gameSaveData. The counters share _shopOpened, so what OpenShop switches on must be
 * switched off again in CloseShop. The climb button only sends a request; the scene itself is
 * loaded and unloaded in LoadClimbChallenge.
 */
#include "game/levels/hub/HubManager.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/base/Lists.h"
#include "engine/content/Scenes.h"
#include "engine/content/Settings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/world/Time.h"
#include "engine/world/Type.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/camera/cinematic/CinematicTrigger.h"
#include "game/camera/cinematic/CutsceneAnimationController.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/TimerManager.h"
#include "game/core/progression/BearsData.h"
#include "game/core/save/SaveManager.h"
#include "game/core/ui/UINavManager.h"
#include "game/cosmetics/BearCosmetics.h"
#include "game/levels/backrooms/BackroomsManager.h"
#include "game/levels/hub/ClimbChallengeController.h"
#include "game/levels/hub/LevelEntrance.h"
#include "game/levels/missions/MissionManager.h"
#include "game/menus/windows/DisconnectMessageUI.h"
#include "game/menus/windows/LevelStartUI.h"
#include "game/menus/windows/RuzazivivShopUI.h"
#include "game/online/overlay/NetworkGameManager.h"
#include "game/online/session/QELMultiplayerManager.h"
#include "game/online/session/QELSessionManager.h"
#include "game/player/PlayerBearController.h"
#include "game/player/looks/ZavoriAnimController.h"
#include "game/services/GamesServiceManager.h"
#include "game/world/props/QuestMarker.h"

namespace Qel {
namespace {

constexpr Vec3 TUTORIAL_CAMERA_POSITION{70, -6, -54};
constexpr Vec3 ARRIVAL_CAMERA_OFFSET{0, 2, -6};  // in the bear's own frame
constexpr Vec3 AFTER_INTRO_CAMERA_OFFSET{4, 2, -5};
constexpr float INTRO_SHOT_DURATION = 8;
constexpr float BACKROOMS_DROP_HEIGHT = 100;

// The stepping stone waits far below, and climbs by one for each fall.
constexpr float HELPER_DUE_HEIGHT = -20;
constexpr Vec3 HELPER_PLACE{0, -7, 43};

constexpr int GOLD_MEDALS_FOR_ACHIEVEMENT = 20;
// Counted from zero, so 3 goes with the objects under "Level 4 Stuff".
constexpr int MANOR_INDEX = 3;
// OpenShop adds the rule and CloseShop removes it by this same key; with two different keys the
// HUD rule would stay in force.
constexpr const char* SHOP_HUD_RULE = "hubshop";
constexpr const char* CLIMB_SCENE = "climb_challenge";

// Looks the id up in the settings: "allStickers" reads the entry "achievements.allStickers".
std::string AchievementId(std::string_view name) {
  return Settings::Text(fmt::format("achievements.{}", name));
}

}  // namespace

// The registered names are plain strings, so renaming a member in C++ does not rename its entry
// here.
void HubManager::Describe(Type<HubManager>& type) {
  using Self = HubManager;
  type.Field("levelEntrances", &Self::levelEntrances)
      .Field("levelStartUI", &Self::levelStartUI)
      .Field("levelUnlockUI", &Self::levelUnlockUI)
      .Field("levelUnlockText", &Self::levelUnlockText)
      .Field("arcadeWindow", &Self::arcadeWindow)
      .Field("disconnectUI", &Self::disconnectUI)
      .Field("goldenStatue", &Self::goldenStatue)
      .Field("endingScene", &Self::endingScene);
  type.Field("zuzaviredShopUI", &Self::zuzaviredShopUI)
      .Field("zuzaviredShopCameraPos", &Self::zuzaviredShopCameraPos)
      .Field("zuzaviredQuestMarker", &Self::zuzaviredQuestMarker)
      .Field("vavorirerShopUI", &Self::vavorirerShopUI)
      .Field("vavorirerShopCameraPos", &Self::vavorirerShopCameraPos)
      .Field("vavorirerQuestMarker", &Self::vavorirerQuestMarker)
      .Field("ruzazivivShopUI", &Self::ruzazivivShopUI)
      .Field("ruzazivivShopCameraPos", &Self::ruzazivivShopCameraPos)
      .Field("coinDetectorWindow", &Self::coinDetectorWindow);
  type.Field("introCutscene", &Self::introCutscene)
      .Field("introCameraTravelling", &Self::introCameraTravelling)
      .Field("removedObjectsInIntro", &Self::removedObjectsInIntro)
      .Field("tutorialTipUI", &Self::tutorialTipUI)
      .Field("tutorialTipText", &Self::tutorialTipText)
      .Field("tutorialTipTitle", &Self::tutorialTipTitle);

  type.Operation("HubIntroCinematic", &Self::HubIntroCinematic)
      .Operation("OnHubIntroCinmeaticFinished", &Self::OnHubIntroCinmeaticFinished)
      .Operation("TriggerTutorialHelp", &Self::TriggerTutorialHelp)
      .Operation("OpenZuzaviredShop", &Self::OpenZuzaviredShop)
      .Operation("OpenVavorirerShop", &Self::OpenVavorirerShop)
      .Operation("OpenRuzazivivShop", &Self::OpenRuzazivivShop)
      .Operation("CloseShop", &Self::CloseShop)
      .Operation("ShowCoinDetectorWindow", &Self::ShowCoinDetectorWindow)
      .Operation("OnClimbChallengeSpawnButtonPressed", &Self::OnClimbChallengeSpawnButtonPressed);
}

// Arriving

void HubManager::OnEnable() { MissionManager::currentMission = MissionManager::NO_MISSION; }

// The tutorial flag is read once, so that the placing of the bear and the staging of the scene
// take the same branch.
void HubManager::OnStart() {
  instance = this;
  const bool isTutorialDone = hostSaveData().IsTutorialCompleted();
  StartRoutine(ReceivePlayer(!isTutorialDone));
  isTutorialDone ? QELUtils::TryDisableObject("Intro Objects") : BeginTutorial();
  UpdateUnlockedBearsAndStickers();
  ReportAchievements();
  StageStoryScenes();

  // Both handlers can run long after the start: the tip has to be reworded when the input mode
  // changes, and the scenery redrawn when the host's save does. With no tip on show the first one
  // returns at once.
  QELInput::onInputModeChanged.Subscribe(this, &HubManager::UpdateTutorialTipText);
  QELMultiplayerManager::OnHostSaveUpdated.Subscribe(this,
                                                     &HubManager::UpdateUnlockedBearsAndStickers);
}

// The order matters. PlacePlayer sets an absolute position, the ending scene may then replace it,
// and the drop from the backrooms is added last, on top of whichever place was chosen. An earlier
// offset would be overwritten.
Routine HubManager::ReceivePlayer(bool shouldPlayTutorial) {
  // Coming from a scene without a bear, it is only made once the room has been joined.
  co_await Until([]() -> bool { return localPlayer; });
  PlacePlayer(shouldPlayTutorial);
  if (shouldLoadEndingScene) LoadEndingScene();
  if (std::exchange(BackroomsManager::exitBackrooms, false))
    localPlayer->OffsetPlayer(VEC_UP * BACKROOMS_DROP_HEIGHT);
}

// A tutorial start returns early and leaves respawnPoint alone. Otherwise an empty or unknown name
// moves neither bear nor camera, and the bear stays where it was spawned.
void HubManager::PlacePlayer(bool shouldPlayTutorial) {
  CameraController& camera = *cameraManager->playerCameraController;
  if (shouldPlayTutorial) {
    introCutscene->MovePlayer();
    localPlayer->SetRotation(NO_ROTATION);
    // HubIntroCinematic shows Zavori again at the end of the tutorial.
    localPlayer->zavoriAnimController->HideZavori(true);
    camera.SetCameraPos(TUTORIAL_CAMERA_POSITION);
    return;
  }

  // Taking the name out empties the request, so a later arrival without one does not land at the
  // old point.
  const std::string name = std::exchange(respawnPoint, {});
  if (const Object* point = name.empty() ? nullptr : FindObject("Respawn Points/" + name)) {
    const Vec3 position = point->Position() + VEC_UP;
    localPlayer->SetPositionAndRotation(position, point->Rotation());
    // The offset is turned with the point, which keeps the camera behind the bear. For an
    // unrotated point at (10, 0, 20) the bear stands at (10, 1, 20) and the camera at (10, 3, 14).
    camera.SetCameraPos(position + point->Rotation() * ARRIVAL_CAMERA_OFFSET);
  }
}

// Runs at each start of the hub and reports the present totals again, so nothing has to remember
// what was reported before. Without a games service it does nothing.
void HubManager::ReportAchievements() {
  GamesServiceManager* games = GamesServiceManager::instance;
  if (!games) return;
  if (const int golds = gameSaveData().GetTotalGoldMedalCount(); golds > 0) {
    games->UnlockAchievement(AchievementId("firstGoldMedal"));
    // Passes the count itself along with its goal: 7 gold medals are reported as 7 against 20.
    games->SetAchievementValue(AchievementId("twentyGoldMedals"), golds,
                               GOLD_MEDALS_FOR_ACHIEVEMENT);
  }
  if (gameSaveData().GetTotalStickerCount() >= SaveGame::STICKERS_COUNT)
    games->UnlockAchievement(AchievementId("allStickers"));
}

// The two scenes ask different saves. The scientist stays while the host has saved no bear in that
// level; the welcome needs a total of exactly 1 in gameSaveData, so it is not queued at 0 or from
// 2 on.
void HubManager::StageStoryScenes() {
  if (Object* scientist = FindObject("Level 4 Stuff/Scientist Cutscene"))
    scientist->SetActive(hostSaveData().GetSavedBearsCountInLevel(MANOR_INDEX) == 0);
  const Object* welcome = FindObject("First Bear Cinematic");
  if (welcome && gameSaveData().GetTotalSavedBearsCount() == 1)
    cinematicManager->StartCinematicQueue(welcome->Require<CinematicTrigger>().cinematics);
}

// The flag is static and outlives this object, so it is cleared here to keep the next arrival from
// landing in the ending again. Only the turn about the vertical axis is taken from the marker, so
// a tilted marker does not tilt the bear.
void HubManager::LoadEndingScene() {
  shouldLoadEndingScene = false;
  endingScene->SetActive(true);
  const Object& place = endingScene->Child(0);
  localPlayer->SetPosition(place.Position());
  localPlayer->SetRotation(EulerAngles(place.Rotation()).y);
}

// What is on show

void HubManager::UpdateUnlockedBearsAndStickers() {
  // Runs at the start and again on each update of the host's save, so it sets every state afresh,
  // off as well as on.
  const SaveGame& save = hostSaveData();
  if (const Object* bears = FindObject("Bears")) {
    // The position among the children is the bear's id, so reordering the children in the scene
    // would show the wrong bears. The smaller of the two counts is the limit: with 12 children and
    // 10 bears, children 10 and 11 are left as they are.
    for (int id = 0; id < std::min(bears->ChildCount(), BearsData::GetBearCount()); ++id) {
      Object& bear = bears->Child(id);
      bear.SetActive(save.IsBearSaved(id));
      // Outfits are put on only where the bear has just been shown; a hidden one gives null here
      // and is skipped.
      if (auto* cosmetics = bear.IsActiveSelf() ? bear.GetInChildren<BearCosmetics>() : nullptr)
        cosmetics->SetOutfit(BearsData::GetBearData(id).outfit);
    }
  }
  if (const Object* stickers = FindObject("Stickers")) {
    // Here too the child's position is the id, this time of the sticker.
    for (int id = 0; id < std::min(stickers->ChildCount(), SaveGame::STICKERS_COUNT); ++id)
      stickers->Child(id).SetActive(save.IsStickerCollected(id));
  }
  // Called from here so that the statue also follows later updates of the host's save.
  TryEnableGoldenStatue();
}

void HubManager::TryEnableGoldenStatue() {
  if (goldenStatue) goldenStatue->SetActive(hostSaveData().IsClimbChallengeCompleted());
}

// Ways out

LevelEntrance* HubManager::GetLevelEntrance(LevelID levelID) {
  // Null has three causes: no hub, no level, or a level without an entry in levelEntrances.
  // Callers have to be ready for it.
  if (!instance || levelID == LevelID::None) return nullptr;
  const auto found = instance->levelEntrances.find(levelID);
  return found == instance->levelEntrances.end() ? nullptr : found->second.Get();
}

// LevelEntrance::Seat calls this when the local bear takes its seat, so that the card is filled
// for that entrance's level.
void HubManager::InitLevelUI(LevelID levelID) {
  if (levelStartUI) levelStartUI->Init(static_cast<int>(levelID));
}

void HubManager::ShowArcadeWindow(bool show) { arcadeWindow->ShowWindowAnimated(show); }

// Static, because an entrance can need it where no hub instance exists.
void HubManager::ShowNotBuiltNotice() {
  cinematicManager->StartCinematic(
      {.text = "hub_not_built", .characterName = "name_zavori", .voiceStyle = VoiceStyle::Zavori});
}

// The tutorial

void HubManager::BeginTutorial() {
  introCutscene->PlayAnimation();
  for (Object* object : Living(removedObjectsInIntro)) object->SetActive(false);
}

// From a height of -21.5 the first two calls lift the helper to -20.5 and -19.5, and the third
// puts it at HELPER_PLACE. The test reads the world height, but the place is local to the parent.
// Once there, further calls set the same place again, as long as its world height is not below
// -20.
void HubManager::TriggerTutorialHelp() {
  Object* helper = FindObject("Tutorial Helper");
  if (!helper) return;
  helper->Position().y < HELPER_DUE_HEIGHT ? helper->Move(VEC_UP)
                                           : helper->SetLocalPosition(HELPER_PLACE);
}

// The Zavori of the intro set is switched off before the bear's own is shown, so that there are
// not two of them. The bear is then moved to the viewing place before the camera starts its
// travelling.
void HubManager::HubIntroCinematic() {
  QELUtils::TryDisableObject("Intro Objects/Zavori");
  QELUtils::TryDisableObject("Intro Objects/Tutorial Oob");
  localPlayer->zavoriAnimController->HideZavori(false);
  gameSaveData().SetTutorialCompleted(true);

  cinematicManager->StartCinematic(
      {.cameraMode = CameraMode::Wait, .duration = INTRO_SHOT_DURATION});
  if (const Object* place = FindObject("Intro Objects/Intro View Player Pos")) {
    localPlayer->SetPosition(place->Position());
    localPlayer->SetRotation(EulerAngles(place->Rotation()).y);
  }
  introCameraTravelling->PlayAnimation();
}

void HubManager::OnHubIntroCinmeaticFinished() {
  // The camera is set about one frame later, from the position the bear has by then. This offset
  // is in world axes, unlike ARRIVAL_CAMERA_OFFSET, so it does not turn with the bear.
  QELUtils::Invoke(*this, Time::Delta(), [] {
    cameraManager->playerCameraController->SetCameraPos(localPlayer->GetPosition() +
                                                        AFTER_INTRO_CAMERA_OFFSET);
  });
}

// The counters

bool HubManager::OpenShop(UIWindow& window, const Object& cameraPos) {
  // Refusing while a counter is open keeps the HUD rule and the cinematic camera from being taken
  // twice, as CloseShop gives them back once.
  if (SaveManager::isPlayingOnSpeedrunSave || _shopOpened) return false;
  _shopOpened = true;
  window.ShowWindow(true);
  // Starts from a tenth of full size, so the window grows to 1 in half a second at each opening.
  Tweens::Scale(window.GetObject(), 1, 0.5f).From(Vec3(0.1f)).SetEase(Ease::OutBack);
  game->AddRemovedPlayerUiRule(SHOP_HUD_RULE);
  cameraManager->EnableCinematicCamera(true);
  cameraManager->SetCinematicCameraTransform(cameraPos);
  return true;
}

// The save remembers the meeting, so the marker is switched off just once; later visits return at
// the first line.
void HubManager::MarkMet(MarkerType keeper, QuestMarker* marker) {
  if (gameSaveData().HasViewedCharacterCutscene(keeper)) return;
  gameSaveData().SetCharacterCutsceneViewed(keeper);
  if (marker) marker->DisableMarker();
}

void HubManager::OpenZuzaviredShop() {
  OpenShop(*zuzaviredShopUI, *zuzaviredShopCameraPos);
  MarkMet(MarkerType::Zuzavired, zuzaviredQuestMarker);
}

void HubManager::OpenVavorirerShop() {
  OpenShop(*vavorirerShopUI, *vavorirerShopCameraPos);
  MarkMet(MarkerType::Vavorirer, vavorirerQuestMarker);
}

void HubManager::OpenRuzazivivShop() {
  // The online test comes first, since OpenShop would already have set _shopOpened and moved the
  // camera. OnOpenUI runs only after a successful opening.
  if (!QELSessionManager::IsOnline() && OpenShop(*ruzazivivShopUI, *ruzazivivShopCameraPos))
    ruzazivivShopUI->OnOpenUI();
}

void HubManager::CloseShop() {
  // Reading and clearing the flag in one step makes a second call harmless: it returns before
  // touching camera, cursor or HUD.
  if (!std::exchange(_shopOpened, false)) return;
  // _shopOpened does not say which counter is open, so each window is told to hide.
  zuzaviredShopUI->ShowWindow(false);
  vavorirerShopUI->ShowWindow(false);
  ruzazivivShopUI->ShowWindow(false);
  // It stands in for Zuzavired's window, and would be left open on its own.
  if (coinDetectorWindow) coinDetectorWindow->ShowWindow(false);
  game->RemoveRemovedPlayerUiRule(SHOP_HUD_RULE);
  cameraManager->ForceMovePlayerCam();
  cameraManager->EnableCinematicCamera(false);
  navManager->ShowCursor(false);
  game->ForceCloseCoinCountNotification(false);
}

// Swaps the two windows but leaves _shopOpened set, so the visit goes on and CloseShop still ends
// it.
void HubManager::ShowCoinDetectorWindow(bool show) {
  zuzaviredShopUI->ShowWindow(!show);
  coinDetectorWindow->ShowWindowAnimated(show);
}

// The climb challenge

void HubManager::OnClimbChallengeSpawnButtonPressed() {
  if (!Scenes::IsListed(CLIMB_SCENE)) return ShowNotBuiltNotice();
  // Asks for the opposite of the present state: true while no challenge is active, false while one
  // is. Without a network manager the button does nothing.
  if (game->networkGameManager)
    game->networkGameManager->RequestClimbChallengeLoad(!ClimbChallengeController::IsActive());
}

// The active test comes first, so the argument matters only when no challenge is loaded: true then
// loads it, false does nothing. Success is announced only if Load reports it, while the unloading
// is announced without waiting for UnloadAsync to finish.
void HubManager::LoadClimbChallenge(bool load) {
  if (ClimbChallengeController::IsActive()) {
    Scenes::UnloadAsync(CLIMB_SCENE);
    OnClimbChallengeLoadStatusChange.Raise(false);
  } else if (load && Scenes::Load(CLIMB_SCENE, LoadMode::Additive)) {
    OnClimbChallengeLoadStatusChange.Raise(true);
  }
}

// The timer is hidden even when no challenge is active.
void HubManager::ExitClimbChallenge() {
  if (ClimbChallengeController::IsActive()) ClimbChallengeController::instance->ExitChallenge();
  TimerManager::instance->ShowTimer(false);
}

}  // namespace Qel
