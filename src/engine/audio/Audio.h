// All that game code needs to make a sound: it posts named events on objects, and sets parameters
// and switches that colour them. What a name sounds like is content; see docs/sound.md.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Qel {

class Node;
class Object;
class Referable;

/// A name from the sound content. Its kind keeps a parameter from being passed as an event.
/// Empty means "not set", and using an empty one does nothing.
template <class Kind>
class AudioName {
 public:
  AudioName() = default;
  AudioName(const char* name) : _name(name) {}
  AudioName(std::string_view name) : _name(name) {}
  AudioName(std::string name) : _name(std::move(name)) {}

  const std::string& Name() const { return _name; }
  explicit operator bool() const { return !_name.empty(); }
  bool operator==(const AudioName&) const = default;

 private:
  std::string _name;
};

/// "Jump". Every sound also has "Stop_Jump", "Pause_Jump" and "Resume_Jump".
using AudioEvent = AudioName<struct AudioEventKind>;
/// "Speed": a number that volume and pitch can follow.
using AudioParam = AudioName<struct AudioParamKind>;
/// "Surface.Grass": one value of a group, on one object.
using AudioSwitch = AudioName<struct AudioSwitchKind>;
/// "Game.Paused": one value of a group, everywhere.
using AudioState = AudioName<struct AudioStateKind>;

/// Fails for an event that the content lacks.
void Read(const Node& node, AudioEvent& event);
void Read(const Node& node, AudioParam& param);
void Read(const Node& node, AudioSwitch& value);
void Read(const Node& node, AudioState& state);

namespace Audio {

/// The level of the music's low band, from SILENCE_DB up to 0. Read it with GlobalParam.
inline constexpr std::string_view LOW_BAND_METER = "FFT_Low";
inline constexpr float SILENCE_DB = -96.3f;

/// The sound begins at the end of the frame, so values set right after posting apply to it. A loop
/// that is already running on the object is left alone, and ends with the object.
void Post(const AudioEvent& event, Object& emitter);
/// `onEnd` comes on a later frame's end or on this one's, never inside the call: also for a
/// stopped, empty or unknown event, and at the same moment without a sound device.
void Post(const AudioEvent& event, Object& emitter, const Referable* owner,
          std::function<void()> onEnd);
/// At once, where a "Stop_" event fades.
void Stop(const AudioEvent& event, Object& emitter);
bool IsPlaying(const AudioEvent& event, Object& emitter);

/// An object's own value hides the global one.
void SetParam(const AudioParam& param, float value, Object& emitter);
void SetGlobalParam(const AudioParam& param, float value);
/// 0 until it is set.
float Param(const AudioParam& param, Object& emitter);
float GlobalParam(const AudioParam& param);

void SetSwitch(const AudioSwitch& value, Object& emitter);
void SetState(const AudioState& state);
bool HasSwitch(const AudioSwitch& value, Object& emitter);
bool HasState(const AudioState& state);

/// 0..1 over everything, apart from the volumes that the player sets.
void SetListenerVolume(float volume);
float ListenerVolume();

}  // namespace Audio
}  // namespace Qel
