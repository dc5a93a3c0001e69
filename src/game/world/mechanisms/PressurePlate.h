// A plate that sinks while it is stood on, and tells its one receiver of every step on and off. It
// sees local and remote bears alike; each receiver decides whose steps it acts on.
#pragma once

#include "engine/audio/Audio.h"
#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class Animator;
class PressurePlate;

/// Does a plate's work in the level. It signs itself up with its plate when it is created.
class PressurePlateEvents : public QelBehaviour {
 public:
  static void Describe(Type<PressurePlateEvents>& type);
  void OnCreate() override;

  virtual void OnPressurePlateActivated(PlayerControllerBase& activatorPlayer) = 0;
  /// Not told who stepped off, and told even while others still stand on the plate.
  virtual void OnPressurePlateDeactivated() = 0;
  virtual bool CanBeActivated() const { return true; }

 protected:
  Ref<PressurePlate> pressurePlate;
};

class PressurePlate : public PlayerTrigger {
 public:
  static void Describe(Type<PressurePlate>& type);
  void OnCreate() override;

  /// Whether anyone stands on it now; forgets the bears that are gone.
  bool IsActivated() { return IsAnyPlayerInTrigger(); }
  void SetEventsHandler(PressurePlateEvents* handler) { _eventsHandler = handler; }

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;
  void OnPlayerExit(PlayerControllerBase* exitingPlayer) override;
  void SetActive(bool isActive);

  AudioEvent pressurePlateOnSoundEvent;
  AudioEvent pressurePlateOffSoundEvent;
  float activationCooldown = 0;  // seconds between two activations

  Ref<Animator> _animator;
  Ref<PressurePlateEvents> _eventsHandler;
  float _lastActivationTime = 0;
};

}  // namespace Qel
