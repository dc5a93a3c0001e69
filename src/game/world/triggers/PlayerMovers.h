// Volumes that move the players inside them.
#pragma once

#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

/// An updraught that lifts the local player faster and faster.
class PlayerAttractor : public QelBehaviour, public ITriggerListener {
 public:
  static void Describe(Type<PlayerAttractor>& type);
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnStep() override;

 private:
  static bool IsLocalPlayer(const Collider& collider);

  float acceleration = 2;
  float startSpeed = 0;
  float speed = 0;
  bool playerIn = false;
};

/// Keeps players on a ring around its origin, at whatever height they are.
class PlayerCircleConstraintTrigger : public PlayerTrigger {
 public:
  static void Describe(Type<PlayerCircleConstraintTrigger>& type);
  void OnStep() override;

 private:
  void OnPlayerEnter(PlayerControllerBase& /*enteringPlayer*/) override {}

  float innerCircleRadius = 10;
  float outerCircleRadius = 20;
};

}  // namespace Qel
