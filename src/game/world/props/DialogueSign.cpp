/*
 * Shows a prompt to a player near the sign and opens a one-step cinematic on a press of attack.
 * The trigger sets playerIn, and while that holds, each frame checks the distance and the
 * conditions again, updates the prompt and reads the button. The start event is raised before the
 * cinematic begins, and the end event is handed over as its callback.
 */
#include "game/world/props/DialogueSign.h"

#include "engine/physics/Collider.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicManager.h"
#include "game/creatures/enemies/EnemyBase.h"
#include "game/player/PlayerBearController.h"
#include "game/player/input/QELInput.h"
#include "game/world/triggers/InteractionHelper.h"

namespace Qel {
namespace {

// A squared distance, so about 7.07 units.
constexpr float SQR_READING_DISTANCE = 50;
constexpr float ENEMY_RANGE = 10;

}  // namespace

void DialogueSign::Describe(Type<DialogueSign>& type) {
  type.Field("text", &DialogueSign::text)
      .Field("characterName", &DialogueSign::characterName)
      .Field("voice", &DialogueSign::voice)
      .Field("actionHelper", &DialogueSign::actionHelper, Required)
      .Field("onInteractionStart", &DialogueSign::onInteractionStart)
      .Field("onInteractionEnd", &DialogueSign::onInteractionEnd);
}

void DialogueSign::OnTriggerEnter(Collider& other) {
  if (IsEnabled() && other.GetObject().HasTag("Player")) SetPlayerIn(true);
}

void DialogueSign::OnTriggerExit(Collider& other) {
  // Unlike an entry, an exit counts even while the sign is disabled, so the flag and the prompt do
  // not linger.
  if (other.GetObject().HasTag("Player")) SetPlayerIn(false);
}

void DialogueSign::SetPlayerIn(bool isIn) {
  playerIn = isIn;
  actionHelper->ShowActionHelper(isIn);
}

void DialogueSign::OnFrame() {
  if (!playerIn || !localPlayer) return;
  // Distance ends the visit as well as the exit event. At 8 units the square, 64, is over 50, and
  // the player must then enter the trigger anew.
  if (SqrDistance(GetObject().Position(), localPlayer->GetPosition()) > SQR_READING_DISTANCE) {
    return SetPlayerIn(false);
  }
  const bool canBeRead = CanBeRead();
  actionHelper->ShowActionHelper(canBeRead);
  if (canBeRead && QELInput::attack) StartDialogue();
}

// Needs a local player, which OnFrame checks first. A running cinematic also blocks reading, so
// pressing attack during one starts no other.
bool DialogueSign::CanBeRead() const {
  return localPlayer->IsGrounded() && !CinematicManager::IsCinematicRunning() &&
         !EnemyBase::IsAnyAngryEnemyNearby(GetObject().Position(), ENEMY_RANGE);
}

void DialogueSign::StartDialogue() {
  onInteractionStart.Raise();
  const Object& viewpoint = GetObject().Child(0);
  Cinematic step;
  step.text = text;
  step.characterName = characterName;
  step.voiceStyle = voice;
  step.position = viewpoint.Position();
  step.rotation = EulerAngles(viewpoint.Rotation());
  step.cameraMode = CameraMode::Wait;
  cameraManager->EnableSmoothTransition(true);
  cinematicManager->StartCinematic(step);
  cinematicManager->SetCallback(onInteractionEnd);
}

}  // namespace Qel
