/*
 * Shows newly affordable hub areas one at a time, each with a banner and a camera flight.
 * CheckUnlockCinematic picks the next area, ShowCinematic marks it viewed and starts it, and
 * EndFlight cleans up and checks again, until nothing is due. The chain relies on that mark being
 * set before the next check.
 */
#include "game/camera/cinematic/HubUnlockCinematic.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/base/Lists.h"
#include "engine/rig/CameraBrain.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/core/QELUtils.h"
#include "game/core/save/SaveGame.h"
#include "game/core/text/LanguageManager.h"
#include "game/levels/hub/HubManager.h"

namespace Qel {
namespace {

// An area's index in the table also selects its viewed flag in the save and its child object, so
// all three must stay in step.
struct Area {
  std::string_view name;
  int price;  // rescued bears
};

// The order is save data.
constexpr Area AREAS[] = {
    {"ui_arcade_world", 6}, {"ui_hive", 22}, {"ui_level2", 4}, {"ui_level3", 8}, {"ui_level4", 12},
};

// The flight ends a second before the cinematic, so the camera rests on the end pose.
constexpr float CINEMATIC_DURATION = 5, FLIGHT_DURATION = 4;
constexpr float START_FOV = 70, END_FOV = 50;

}  // namespace

void HubUnlockCinematic::OnStart() {
  QELUtils::Invoke(*this, 0.01f, [this] { CheckUnlockCinematic(); });
}

int HubUnlockCinematic::GetUnlockCount() { return Count(AREAS); }

void HubUnlockCinematic::CheckUnlockCinematic() {
  // Five areas allow six checks: one for each area and a last that finds nothing.
  if (recursionLevel > GetUnlockCount()) return;
  ++recursionLevel;
  const SaveGame& save = gameSaveData();
  // Table order decides, not price. With 6 bears and nothing viewed, "ui_arcade_world" at 6 comes
  // before "ui_level2" at 4.
  for (int index = 0; index < GetUnlockCount(); ++index) {
    if (!save.HasPlayerViewedLevelUnlockCutscene(index) &&
        AREAS[index].price <= save.GetTotalSavedBearsCount())
      return ShowCinematic(index);
  }
}

void HubUnlockCinematic::ShowCinematic(int index) {
  // An area without its two poses is left before it is marked, so it stays due.
  if (!HasIndex(AREAS, index) || index >= GetObject().ChildCount()) return;
  const Object& poses = GetObject().Child(index);
  if (poses.ChildCount() < 2) return;

  gameSaveData().MarkLevelUnlockCutsceneViewed(index, true);
  ShowBanner(AREAS[index].name);
  Fly(poses.Child(0), poses.Child(1));
  QELUtils::Invoke(*this, CINEMATIC_DURATION, [this] { EndFlight(); });
}

void HubUnlockCinematic::ShowBanner(std::string_view areaName) {
  const HubManager& hub = *HubManager::instance;
  std::string words = LanguageManager::GetText("ui_unlock_level");
  LanguageManager::TryReplaceVariable(words, "levelName", areaName);
  hub.levelUnlockText->SetText(words);
  hub.levelUnlockUI->GetObject().SetActive(true);
  // Stopped first so that the banner's animation starts over for each area.
  hub.levelUnlockUI->Stop();
  hub.levelUnlockUI->Play();
}

void HubUnlockCinematic::Fly(const Object& start, const Object& end) {
  // A cut on the way in, and a blend on the way back.
  cameraManager->brain->Cut();
  cameraManager->EnableSmoothTransition(true);
  cinematicManager->StartCinematic({.position = start.Position(),
                                    .rotation = EulerAngles(start.Rotation()),
                                    .cameraMode = CameraMode::Wait,
                                    .duration = CINEMATIC_DURATION});

  // The moves name no starting point and begin where the camera stands, so the cinematic must be
  // started first. The field of view states its own start.
  VirtualCamera& camera = *cameraManager->waitCamera;
  Tweens::Move(camera.GetObject(), end.Position(), FLIGHT_DURATION).SetEase(Ease::InOutQuad);
  Tweens::Rotate(camera.GetObject(), end.Rotation(), FLIGHT_DURATION).SetEase(Ease::InOutQuad);
  Tweens::Field(camera, camera.fieldOfView, END_FOV, FLIGHT_DURATION).From(START_FOV);
}

void HubUnlockCinematic::EndFlight() {
  HubManager::instance->levelUnlockUI->GetObject().SetActive(false);
  // The flight leaves this shared camera at END_FOV.
  cameraManager->waitCamera->fieldOfView = CameraController::DEFAULT_FOV;
  CheckUnlockCinematic();
}

}  // namespace Qel
