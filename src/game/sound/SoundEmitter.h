// Base of components that make sounds on their own object.
#pragma once

#include "engine/audio/Audio.h"
#include "game/core/QelBehaviour.h"

namespace Qel {

class SoundEmitter : public QelBehaviour {
 public:
  void Post(const AudioEvent& event) { Audio::Post(event, GetObject()); }
  /// Without a fade.
  void Stop(const AudioEvent& event) { Audio::Stop(event, GetObject()); }
  void SetParam(const AudioParam& param, float value) {
    Audio::SetParam(param, value, GetObject());
  }
  void SetSwitch(const AudioSwitch& value) { Audio::SetSwitch(value, GetObject()); }
};

}  // namespace Qel
