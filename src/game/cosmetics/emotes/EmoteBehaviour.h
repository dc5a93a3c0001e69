// What an emote does beyond its clip and bubble. The bear copies the emote's behaviour template
// under itself on every client and hands it the player and the emote's seed, so that whatever it
// picks at random comes out alike everywhere. It lasts `duration` seconds.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class NetworkPlayerController;

class EmoteBehaviour : public QelBehaviour {
 public:
  static void Describe(Type<EmoteBehaviour>& type);

  /// Every override calls this first. It also starts the countdown to the end.
  virtual void SetPlayer(PlayerBearController& player, uint8_t randomSeed);
  /// For a copy that is to do nothing, such as one played where its effect is not allowed: it goes
  /// when its time is up all the same, rather than stay on the bear for good.
  void ExpireWithoutEffect() { ScheduleEnd(); }

  float duration = 3;  // seconds of game time
  Ref<PlayerBearController> bear;
  Ref<NetworkPlayerController> owner;

 protected:
  /// Whether `SetPlayer` has run, so that there is something to undo.
  bool HasStarted() const { return _hasStarted; }

 private:
  void ScheduleEnd();

  bool _hasStarted = false;
  bool _isEndScheduled = false;
};

}  // namespace Qel
