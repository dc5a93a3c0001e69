/*
 * Sends events, parameters and switches to the one music object.
 */
#include "game/sound/music/MusicPlayer.h"

namespace Qel {

void MusicPlayer::PlayMusicLoop(const AudioEvent& startLoopEvent, const AudioEvent& stopLoopEvent) {
  if (!IsOpen()) return;
  Audio::Post(startLoopEvent, instance->GetObject());
  // Replaces the previous loop's stop event, so a loop that is still playing can no longer be
  // ended through StopCurrentMusicLoop.
  instance->stopLoopEvent = stopLoopEvent;
}

void MusicPlayer::StopCurrentMusicLoop() {
  if (IsOpen()) Audio::Post(instance->stopLoopEvent, instance->GetObject());
}

void MusicPlayer::PostMusicEventOnce(const AudioEvent& musicEvent, const Referable* owner,
                                     std::function<void()> onEnd) {
  if (IsOpen()) Audio::Post(musicEvent, instance->GetObject(), owner, std::move(onEnd));
}

void MusicPlayer::SetParam(const AudioParam& param, float value) {
  // Checks only for an instance, not the lock, so parameters and switches stay current while
  // events are being ignored.
  if (instance) Audio::SetParam(param, value, instance->GetObject());
}

void MusicPlayer::SetSwitch(const AudioSwitch& switchValue) {
  if (instance) Audio::SetSwitch(switchValue, instance->GetObject());
}

}  // namespace Qel
