/*
 * Plays a tutorial cinematic when the local player touches a floating question mark, then hides
 * the mark until that player has moved away. Enabling and disabling go through one method, which
 * keeps the scale, the collider, the list of players and the flag in step. The frame update either
 * animates the mark or waits for the distance that brings it back.
 */
#include "game/world/triggers/LevelTutorialTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicTrigger.h"
#include "game/levels/missions/MissionCinematic.h"
#include "game/levels/missions/MissionController.h"
#include "game/levels/missions/MissionManager.h"
#include "game/player/PlayerBearController.h"

namespace Qel {
namespace {

constexpr float RETURN_DISTANCE = 10;
constexpr float BOB_HEIGHT = 0.2f;
constexpr float BOB_SPEED = 2;     // radians a second
constexpr float SPIN_SPEED = 100;  // degrees a second

}  // namespace

void LevelTutorialTrigger::Describe(Type<LevelTutorialTrigger>& type) {
  type.Extends<PlayerTrigger>()
      .Field("levelTutorialCinematic", &LevelTutorialTrigger::levelTutorialCinematic)
      .Field("levelExitCinematic", &LevelTutorialTrigger::levelExitCinematic)
      .Field("questionMarkColors", &LevelTutorialTrigger::questionMarkColors)
      .Operation("EnableTrigger", &LevelTutorialTrigger::EnableTrigger)
      .Operation("ShowLevelTutorial", &LevelTutorialTrigger::ShowLevelTutorial);
}

void LevelTutorialTrigger::OnStart() {
  // The scale must be kept before the trigger is first disabled, since that sets it to zero.
  _triggerScale = GetObject().LocalScale().x;
  _questionMarkRenderer = GetObject().Child(0).Require<Renderer>();
  instance = this;
}

void LevelTutorialTrigger::OnFrame() {
  if (_isEnabled) {
    if (_questionMarkRenderer->IsVisible()) AnimateQuestionMark();
  } else if (localPlayer &&
             Distance(localPlayer->GetPosition(), GetObject().Position()) > RETURN_DISTANCE) {
    EnableTrigger(true);
  }
}

void LevelTutorialTrigger::AnimateQuestionMark() {
  const float time = Time::Now();
  Object& mark = _questionMarkRenderer->GetObject();
  // The height swings 0.2 either side of the parent's origin, about once every 3.1 seconds; any
  // local position set in the scene is replaced.
  mark.SetLocalPosition(VEC_UP * BOB_HEIGHT * std::sin(BOB_SPEED * time));
  mark.SetLocalRotation(Euler(0, SPIN_SPEED * time, 0));
  _questionMarkRenderer->SetTint(questionMarkColors.Evaluate(Repeat(time, 1)));
}

void LevelTutorialTrigger::EnableTrigger(bool enable) {
  // Zero scale hides the mark while leaving the object active, so OnFrame still runs and can bring
  // it back.
  GetObject().SetLocalScale(Vec3(enable ? _triggerScale : 0));
  GetTrigger().SetEnabled(enable);
  // A player who was inside when the collider went off must not stay on the list.
  if (!enable) ForgetPlayers();
  _isEnabled = enable;
}

void LevelTutorialTrigger::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  if (!enteringPlayer.IsLocalPlayer()) return;
  ShowLevelTutorial();
  EnableTrigger(false);
}

void LevelTutorialTrigger::ShowLevelTutorial() {
  cameraManager->EnableSmoothTransition(false);
  // A valid mission takes precedence over the level's own cinematic; with neither, nothing plays,
  // though the trigger is still disabled after an entry.
  if (MissionManager::IsMissionValid()) {
    MissionCinematic::playCinematic = true;
    MissionController::instance->PlayMissionCinematic();
  } else if (levelTutorialCinematic) {
    levelTutorialCinematic->TriggerCinematic();
  }
}

}  // namespace Qel
