/*
 * Plays a note at the key's position and tips the key down and up again when a player touches it.
 * The routine handle _dip serves as the lock: contacts during a running dip neither sound nor
 * restart it.
 */
#include "game/world/props/PianoKey.h"

#include "engine/world/Type.h"
#include "game/sound/AudioManager.h"

namespace Qel {
namespace {

constexpr float DIP_ANGLE = 2;
constexpr float DIP_DURATION = 0.5f;

}  // namespace

void PianoKey::Describe(Type<PianoKey>& type) {
  type.Field("keySemiToneOffset", &PianoKey::keySemiToneOffset)
      .Field("pianoKeySoundEvent", &PianoKey::pianoKeySoundEvent, Required)
      .Field("pianoKeyPitchParam", &PianoKey::pianoKeyPitchParam, Required);
}

void PianoKey::OnPlayerCollision() {
  if (_dip.IsRunning()) return;
  if (SoundEmitter* note =
          audioManager->CreateSoundEvent(pianoKeySoundEvent, GetObject().Position())) {
    note->SetParam(pianoKeyPitchParam, keySemiToneOffset);
  }
  _dip = StartRoutine(Dip());
}

Routine PianoKey::Dip() {
  for (float time = 0; time < DIP_DURATION;) {
    time += Time::Delta();
    // Half a sine wave: the full 2 degrees come at 0.25 s.
    GetObject().SetLocalRotation(Euler(DIP_ANGLE * std::sin(PI * time / DIP_DURATION), 0, 0));
    co_await NextFrame();
  }
  // The last step can pass the duration and leave a slight tilt, so the rest pose is set outright.
  GetObject().SetLocalRotation(NO_ROTATION);
}

}  // namespace Qel
