// Breaks under a stomp, or when something is thrown hard at it.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/physics/Contacts.h"
#include "engine/world/SceneEvent.h"
#include "game/world/triggers/StompDetector.h"

namespace Qel {

class Destructible : public StompDetector, public ICollisionListener {
 public:
  static void Describe(Type<Destructible>& type);
  void OnPlayerStomp(PlayerBearController& /*stompingPlayer*/) override { Break(); }
  void OnCollisionEnter(const Collision& collision) override;

 private:
  static constexpr float BREAKING_SPEED = 10;

  void Break();

  Ref<Object> destroyParticles;
  AudioEvent destroySoundEvent;
  SceneEvent<> destroyEvent;
};

}  // namespace Qel
