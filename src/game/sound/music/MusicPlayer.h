// The one object that music plays on. It remembers how to stop the loop that it started last, so
// anyone can end the music without knowing the tune. Without an instance nothing happens.
#pragma once

#include "engine/audio/Audio.h"
#include "game/core/SingletonBehavior.h"

namespace Qel {

class MusicPlayer : public SingletonBehavior<MusicPlayer> {
 public:
  // These are ignored while it is locked.

  /// Does not stop the loop before it.
  static void PlayMusicLoop(const AudioEvent& startLoopEvent, const AudioEvent& stopLoopEvent);
  static void StopCurrentMusicLoop();
  static void PostMusicEventOnce(const AudioEvent& musicEvent, const Referable* owner = nullptr,
                                 std::function<void()> onEnd = {});
  static void PostEvent(std::string_view eventName) { PostMusicEventOnce(eventName); }

  static void SetParam(const AudioParam& param, float value);
  static void SetSwitch(const AudioSwitch& switchValue);

  /// While a worn music item has taken the music over.
  bool isLocked = false;

 private:
  static bool IsOpen() { return instance && !instance->isLocked; }

  AudioEvent stopLoopEvent;
};

}  // namespace Qel
