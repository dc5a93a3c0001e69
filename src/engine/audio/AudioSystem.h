// The service behind Audio.h: it carries out events, keeps every sound's time and reports its end.
#pragma once

#include <fstream>
#include <functional>
#include <set>
#include <unordered_map>

#include "engine/audio/Audio.h"
#include "engine/audio/Playback.h"
#include "engine/audio/SoundDevice.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/base/Random.h"
#include "engine/base/Service.h"

namespace Qel {

class SoundOutput;
class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& types);

class AudioSystem : public Service<AudioSystem> {
 public:
  using Playbacks = std::vector<std::shared_ptr<Playback>>;

  explicit AudioSystem(SoundDevice device);
  ~AudioSystem();

  /// Returns the sounds that it started.
  Playbacks Post(const AudioEvent& event, Object& object);
  void NotifyAtEnd(Playbacks awaited, const Referable* owner, std::function<void()> onEnd);
  /// The running sounds of that event on that object.
  Playbacks Find(std::string_view event, Object& object) const;
  /// With a device, has the event's recipes rendered in the background.
  void Prepare(const AudioEvent& event);
  /// Once a frame, on real time.
  void Update(float elapsed);

  SoundLibrary& Library() { return _library; }
  SoundValues& Globals() { return _globals; }
  SoundValues& ValuesOf(Object& object) { return EmitterOf(object)->values; }
  /// Null without a device.
  SoundOutput* Output() { return _output.get(); }

  // Captures for developers, written to full paths. Each start returns what happened, for the log.

  /// A line of figures a frame, as docs/sound.md describes.
  std::string StartProfilerCapture(const std::string& path);
  /// The mix, as a wave file. Only the loopback device's can be tapped.
  std::string StartOutputCapture(const std::string& path);
  void StopCaptures();

  float listenerVolume = 1;

 private:
  struct Notice {
    Playbacks awaited;
    Ref<const Referable> owner;
    std::function<void()> onEnd;
  };

  const std::shared_ptr<Emitter>& EmitterOf(Object& object);
  void Run(const std::string& name, Object& object, Playbacks& started, int depth);
  void Control(const SoundEvent& event, const SoundEvent::Action& action, Object& object);
  std::shared_ptr<Playback> Start(const SoundEvent& event, Object& object);
  void SendNotices();
  void WriteProfile(float elapsed, double mixMilliseconds);

  SoundLibrary _library;
  std::unique_ptr<SoundOutput> _output;
  SoundValues _globals;
  std::unordered_map<Ref<Object>, std::shared_ptr<Emitter>> _emitters;
  Playbacks _playbacks;
  std::vector<Notice> _notices;
  std::set<std::string> _reportedUnknown;
  std::ofstream _profile;
  double _profileSeconds = 0;
  RandomStream _chance;  // apart from gameplay's, which a sound must not disturb
};

}  // namespace Qel
