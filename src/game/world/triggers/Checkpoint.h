// A place on a mission's course that a bear who falls comes back to, once it has been reached. It
// shows that it has been, with a puff and a sound, and then lets the first child, its flag, go.
#pragma once

#include "engine/audio/Audio.h"
#include "engine/physics/Contacts.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class Checkpoint : public QelBehaviour, public ITriggerListener {
 public:
  static void Describe(Type<Checkpoint>& type);
  void OnTriggerEnter(Collider& other) override;

 private:
  static constexpr float RISE = 1;  // above the checkpoint, where the bear and the puff appear

  Ref<Object> particles;
  AudioEvent checkpointSoundEvent;
  bool _isReached = false;
};

}  // namespace Qel
