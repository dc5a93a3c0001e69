// Sounds its note, and dips, under a bear's feet.
#pragma once

#include "engine/audio/Audio.h"
#include "game/world/triggers/PlayerDetectors.h"

namespace Qel {

class PianoKey : public QelBehaviour, public IPlayerCollisionDetector {
 public:
  static void Describe(Type<PianoKey>& type);
  void OnPlayerCollision() override;

 private:
  Routine Dip();

  int keySemiToneOffset = 0;
  AudioEvent pianoKeySoundEvent;
  AudioParam pianoKeyPitchParam;
  RoutineHandle _dip;
};

}  // namespace Qel
