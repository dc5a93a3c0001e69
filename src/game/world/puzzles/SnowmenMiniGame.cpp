/*
 * Hands each snowman a reference to this game, through which it can ask for CheckWin. Once all are
 * down the cage clip plays, its collider goes off and the chest is unlocked.
 */
#include "game/world/puzzles/SnowmenMiniGame.h"

#include <algorithm>

#include "engine/animation/AnimationPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/world/Type.h"
#include "game/world/collectibles/Chest.h"
#include "game/world/props/SnowmanTrigger.h"

namespace Qel {

void SnowmenMiniGame::Describe(Type<SnowmenMiniGame>& type) {
  type.Field("snowmenTriggers", &SnowmenMiniGame::snowmenTriggers, Required)
      .Field("cageClip", &SnowmenMiniGame::cageClip, Required)
      .Field("cageCollider", &SnowmenMiniGame::cageCollider, Required)
      .Field("chest", &SnowmenMiniGame::chest, Required)
      .Operation("ResetMiniGame", &SnowmenMiniGame::ResetMiniGame);
}

void SnowmenMiniGame::OnStart() {
  for (const Ref<SnowmanTrigger>& snowman : snowmenTriggers) snowman->snowmanMiniGame = this;
  chest->LockChest(true);
}

void SnowmenMiniGame::CheckWin() {
  // The count is taken from the isDestroyed flags, so a snowman has to set its own before it
  // calls. An empty list counts as won.
  const bool isEveryoneDown = std::ranges::all_of(
      snowmenTriggers, [](const Ref<SnowmanTrigger>& snowman) { return snowman->isDestroyed; });
  if (!isEveryoneDown) return;
  cageClip->Play();
  cageCollider->SetEnabled(false);
  chest->LockChest(false);
}

// Acts on the snowmen alone; the cage and the chest are not put back here.
void SnowmenMiniGame::ResetMiniGame() {
  for (const Ref<SnowmanTrigger>& snowman : snowmenTriggers) snowman->ResetSnowman();
}

}  // namespace Qel
