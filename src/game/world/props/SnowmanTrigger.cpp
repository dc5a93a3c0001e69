/*
 * Hides the snowman's body, plays its burst and tells the mini game, if there is one, when a
 * player enters the trigger. The flag isDestroyed is shared by both methods: it holds off further
 * entries until ResetSnowman restores the body and clears it.
 */
#include "game/world/props/SnowmanTrigger.h"

#include "engine/render/effects/ParticleSystem.h"
#include "engine/world/Type.h"
#include "game/core/flow/GameManager.h"
#include "game/player/PlayerControllerBase.h"
#include "game/world/puzzles/SnowmenMiniGame.h"

namespace Qel {

void SnowmanTrigger::Describe(Type<SnowmanTrigger>& type) {
  type.Extends<PlayerTrigger>()
      .Field("body", &SnowmanTrigger::body, Required)
      .Field("snowDeathVfx", &SnowmanTrigger::snowDeathVfx, Required)
      .Operation("ResetSnowman", &SnowmanTrigger::ResetSnowman);
}

void SnowmanTrigger::OnPlayerEnter(PlayerControllerBase& enteringPlayer) {
  // Tests and sets in one step, so a second entry does nothing, and the flag is already up when
  // CheckWin is called.
  if (std::exchange(isDestroyed, true)) return;
  body->SetActive(false);
  snowDeathVfx->Play();
  game->PlayAttackHitFX(GetObject().Position(), enteringPlayer.IsLocalPlayer());
  if (snowmanMiniGame) snowmanMiniGame->CheckWin();
}

void SnowmanTrigger::ResetSnowman() {
  body->SetActive(true);
  isDestroyed = false;
}

}  // namespace Qel
