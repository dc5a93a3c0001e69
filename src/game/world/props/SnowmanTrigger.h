// A snowman that bursts when a player runs into it.
#pragma once

#include "game/world/triggers/PlayerTrigger.h"

namespace Qel {

class ParticleSystem;
class SnowmenMiniGame;

class SnowmanTrigger : public PlayerTrigger {
 public:
  static void Describe(Type<SnowmanTrigger>& type);
  void ResetSnowman();

  Ref<SnowmenMiniGame> snowmanMiniGame;  // set by the game that it belongs to, if any
  bool isDestroyed = false;

 private:
  void OnPlayerEnter(PlayerControllerBase& enteringPlayer) override;

  Ref<Object> body;
  Ref<ParticleSystem> snowDeathVfx;
};

}  // namespace Qel
