/*
 * Routes a plate's enter and exit events to a single receiver, with the plate's sounds and its
 * "active" animation. The receiver hands itself to the plate in OnCreate; after that an entering
 * player activates it only if CanBeActivated and the cooldown both allow, while an exit is
 * reported without either check.
 */
#include "game/world/mechanisms/PressurePlate.h"

#include "engine/animation/Animator.h"
#include "engine/world/Type.h"
#include "game/sound/AudioManager.h"

namespace Qel {

void PressurePlateEvents::Describe(Type<PressurePlateEvents>& type) {
  type.Field("pressurePlate", &PressurePlateEvents::pressurePlate, Required);
}

// An override of OnCreate has to call this or sign up itself, or the plate has no one to tell.
void PressurePlateEvents::OnCreate() { pressurePlate->SetEventsHandler(this); }

void PressurePlate::Describe(Type<PressurePlate>& type) {
  type.Extends<PlayerTrigger>()
      .Field("pressurePlateOnSoundEvent", &PressurePlate::pressurePlateOnSoundEvent)
      .Field("pressurePlateOffSoundEvent", &PressurePlate::pressurePlateOffSoundEvent)
      .Field("activationCooldown", &PressurePlate::activationCooldown);
}

void PressurePlate::OnCreate() { _animator = Get<Animator>(); }

void PressurePlate::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  // A refused or cooling-down step still sinks the plate.
  if (_eventsHandler && _eventsHandler->CanBeActivated() &&
      Time::Now() > _lastActivationTime + activationCooldown) {
    _eventsHandler->OnPressurePlateActivated(enteringPlayer);
    if (audioManager)
      audioManager->CreateSoundEvent(pressurePlateOnSoundEvent, GetObject().Position());
    // Only an accepted step restarts the cooldown: with a cooldown of 2 and an activation at 10, a
    // step at 11 is ignored and does not delay one at 12.5.
    _lastActivationTime = Time::Now();
  }
  SetActive(true);
}

void PressurePlate::OnPlayerExit(PlayerControllerBase*) {
  if (_eventsHandler) {
    _eventsHandler->OnPressurePlateDeactivated();
    if (audioManager)
      audioManager->CreateSoundEvent(pressurePlateOffSoundEvent, GetObject().Position());
  }
  SetActive(false);
}

void PressurePlate::SetActive(bool isActive) {
  if (_animator) _animator->SetBool("active", isActive);
}

}  // namespace Qel
