/*
 * Ties sounds to the gamepad's inputs and to swings. The gamepad source listens to its inputs
 * between OnEnable and OnDisable and moves itself to wherever a press or release took place. The
 * swing sound names its fields here and posts from its tension point.
 */
#include "game/world/props/PropSounds.h"

#include "engine/base/Lists.h"
#include "engine/world/Type.h"
#include "game/levels/manor/TVInput.h"

namespace Qel {

void GamepadInputSoundSource::Describe(Type<GamepadInputSoundSource>& type) {
  type.Field("clickSoundEvent", &GamepadInputSoundSource::clickSoundEvent)
      .Field("releaseSoundEvent", &GamepadInputSoundSource::releaseSoundEvent)
      .Field("inputs", &GamepadInputSoundSource::inputs);
}

void GamepadInputSoundSource::OnEnable() {
  for (TVInput* input : Living(inputs)) {
    // Subscribed under this object as the key, which is what lets OnDisable remove both handlers
    // without keeping them.
    input->OnPressInput.Subscribe(this, [this](Vec3 at) { PostAt(clickSoundEvent, at); });
    input->OnRelaseInput.Subscribe(this, [this](Vec3 at) { PostAt(releaseSoundEvent, at); });
  }
}

void GamepadInputSoundSource::OnDisable() {
  for (TVInput* input : Living(inputs)) {
    input->OnPressInput.Unsubscribe(this);
    input->OnRelaseInput.Unsubscribe(this);
  }
}

void GamepadInputSoundSource::PostAt(const AudioEvent& event, Vec3 position) {
  // Moved before posting, so that the sound starts at the input and not at the previous one.
  GetObject().SetPosition(position);
  Post(event);
}

void SwingSound::Describe(Type<SwingSound>& type) {
  type.Extends<HingeSound>()
      .Field("swingTensionPoint", &SwingSound::swingTensionPoint, Required)
      .Field("ropeSoundLoopStart", &SwingSound::ropeSoundLoopStart)
      .Field("ropeSoundLoopStop", &SwingSound::ropeSoundLoopStop);
}

}  // namespace Qel
