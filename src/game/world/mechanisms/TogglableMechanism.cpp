/*
 * Turns one on or off call into animator state and particles and, in the full form, a cinematic, a
 * camera shake and a set of switched objects. ToggleMechanism ends by calling
 * ToggleMechanismWithoutCutscene, so the OnToggle hook runs either way. The stairs use that hook
 * to keep the flag that their OnFrame reads.
 */
#include "game/world/mechanisms/TogglableMechanism.h"

#include "engine/animation/Animator.h"
#include "engine/base/Lists.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/world/Type.h"
#include "game/camera/CameraManager.h"
#include "game/camera/cinematic/CinematicTrigger.h"
#include "game/core/QELUtils.h"
#include "game/core/flow/LevelLoader.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void TogglableMechanism::Describe(Type<TogglableMechanism>& type) {
  type.Field("animator", &TogglableMechanism::animator)
      .Field("cinematic", &TogglableMechanism::cinematic)
      .Field("mechanismParticleSystem", &TogglableMechanism::mechanismParticleSystem)
      .Field("objectsToEnable", &TogglableMechanism::objectsToEnable)
      .Field("mechanismSoundLoopStart", &TogglableMechanism::mechanismSoundLoopStart)
      .Field("mechanismSoundLoopStop", &TogglableMechanism::mechanismSoundLoopStop)
      .Field("cameraShakeAmplitude", &TogglableMechanism::cameraShakeAmplitude)
      .Field("cameraShakeDuration", &TogglableMechanism::cameraShakeDuration)
      .Operation("ToggleMechanism", &TogglableMechanism::ToggleMechanism)
      .Operation("ToggleMechanismWithoutCutscene",
                 &TogglableMechanism::ToggleMechanismWithoutCutscene)
      .Operation("StartSoundLoop", &TogglableMechanism::StartSoundLoop)
      .Operation("StopSoundLoop", &TogglableMechanism::StopSoundLoop);
}

void TogglableMechanism::ToggleMechanism(bool isActive) {
  if (cinematic) cinematic->TriggerCinematic();
  // Both values default to 0 and either one near zero drops the shake: amplitude 2 with duration 0
  // does nothing.
  if (!QELUtils::IsNearZero(cameraShakeAmplitude) && !QELUtils::IsNearZero(cameraShakeDuration)) {
    cameraManager->ShakeScreen(cameraShakeAmplitude, cameraShakeDuration);
  }
  SetObjectsActive(isActive);
  ToggleMechanismWithoutCutscene(isActive);
}

void TogglableMechanism::ToggleMechanismWithoutCutscene(bool isActive) {
  if (animator) animator->SetBool("enabled", isActive);
  // Plays when switching off as well as on.
  if (mechanismParticleSystem) mechanismParticleSystem->Play();
  OnToggle(isActive);
}

// OnCreate switches these objects off through here, and after that only ToggleMechanism changes
// them.
void TogglableMechanism::SetObjectsActive(bool active) {
  for (Object* object : Living(objectsToEnable)) object->SetActive(active);
}

void TogglableMechanism::StartSoundLoop() {
  // Starts are dropped while a level loads; stops are posted regardless.
  if (!LevelLoader::isLoading) Audio::Post(mechanismSoundLoopStart, GetObject());
}

void TogglableMechanism::StopSoundLoop() { Audio::Post(mechanismSoundLoopStop, GetObject()); }

void DesertCliffStairs::Describe(Type<DesertCliffStairs>& type) {
  type.Extends<TogglableMechanism>().Field("antiCheat", &DesertCliffStairs::antiCheat, Required);
}

void DesertCliffStairs::OnFrame() {
  // With the barrier's starting height at 10 and the stairs down, a player at 8 turns it on and
  // one at 10 or above turns it off. Raised stairs keep it off at any height.
  if (localPlayer)
    antiCheat->SetActive(!_areStairsUp && localPlayer->GetPosition().y < _antiCheatHeight);
}

}  // namespace Qel
