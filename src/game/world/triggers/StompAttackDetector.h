// Takes a stomp on its collider for an attack on another object, such as a boss's back.
#pragma once

#include "game/world/triggers/PlayerDetectors.h"
#include "game/world/triggers/StompDetector.h"

namespace Qel {

class StompAttackDetector : public StompDetector {
 public:
  static void Describe(Type<StompAttackDetector>& type);
  void OnStart() override;
  void OnPlayerStomp(PlayerBearController& stompingPlayer) override;

 private:
  Ref<IPlayerAttackDetector> transferTarget;
};

}  // namespace Qel
