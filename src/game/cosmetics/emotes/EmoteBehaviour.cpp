/*
 * Gives an emote behaviour its bear and its time: SetPlayer keeps both references, then
 * ScheduleEnd has the whole object destroyed after the duration.
 */
#include "game/cosmetics/emotes/EmoteBehaviour.h"

#include "engine/world/Type.h"
#include "game/online/sync/NetworkPlayerController.h"
#include "game/player/PlayerBearController.h"

namespace Qel {

void EmoteBehaviour::Describe(Type<EmoteBehaviour>& type) {
  type.Field("duration", &EmoteBehaviour::duration);
}

void EmoteBehaviour::SetPlayer(PlayerBearController& player, uint8_t) {
  bear = player;
  owner = player.networkPlayerController;
  _hasStarted = true;
  ScheduleEnd();
}

void EmoteBehaviour::ScheduleEnd() {
  // Keeps the first deadline if SetPlayer and ExpireWithoutEffect both run.
  if (_isEndScheduled) return;
  _isEndScheduled = true;
  Destroy(GetObject(), duration);
}

}  // namespace Qel
