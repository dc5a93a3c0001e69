/*
 * Turns posted events into playbacks and drives them once a frame. Post runs an event's actions,
 * going deeper where one event posts another, and adds a shared Playback to the list. Update
 * advances the playbacks, drops the ended ones, has the mixer feed the output and sends the end
 * notices last. Each object's emitter holds its switches and parameters, with the globals behind
 * them. Without an output the playbacks still keep time, and the mixing is skipped.
 */
#include "engine/audio/AudioSystem.h"

#include <chrono>

#include <fmt/core.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/output/SoundOutput.h"
#include "engine/base/Log.h"
#include "engine/content/Settings.h"
#include "engine/world/TypeRegistry.h"

namespace Qel {
namespace {

using Verb = SoundEvent::Action::Verb;

// The posted event runs at depth 0, so a chain of nine events still works and the tenth throws.
// That ends a cycle in which two events post each other.
constexpr int MAX_POST_DEPTH = 8;

}  // namespace

void RegisterAudioTypes(TypeRegistry& types) {
  types.Add<AudioListener>();
  types.Add<AudioSource>();
  types.Add<NonPositional>();
}

AudioSystem::AudioSystem(SoundDevice device) {
  if (device != SoundDevice::None) _output = SoundOutput::Open(device, Settings::Text("soundFont"));
  // An unset parameter reads as 0, which is the loudest value of this meter. Without a device it
  // stays at silence.
  _globals.SetParam(Audio::LOW_BAND_METER, Audio::SILENCE_DB);
}

// Defined here because the unique_ptr needs the complete SoundOutput to destroy it.
AudioSystem::~AudioSystem() = default;

AudioSystem::Playbacks AudioSystem::Post(const AudioEvent& event, Object& object) {
  Playbacks started;
  if (event) Run(event.Name(), object, started, 0);
  return started;
}

void AudioSystem::NotifyAtEnd(Playbacks awaited, const Referable* owner,
                              std::function<void()> onEnd) {
  if (onEnd) _notices.push_back({std::move(awaited), owner, std::move(onEnd)});
}

AudioSystem::Playbacks AudioSystem::Find(std::string_view event, Object& object) const {
  Playbacks found;
  for (const auto& playback : _playbacks) {
    const bool matches = playback->emitter->object == &object && playback->event.name == event;
    // An ended playback stays in the list until the next Update, so it has to be filtered out
    // here.
    if (matches && !playback->HasEnded()) found.push_back(playback);
  }
  return found;
}

void AudioSystem::Prepare(const AudioEvent& event) {
  const SoundEvent* found = _output ? _library.Find(event.Name()) : nullptr;
  if (found && found->sound) _output->Prepare(*found->sound);
}

void AudioSystem::Update(float elapsed) {
  for (const auto& playback : _playbacks) playback->Advance(elapsed);
  std::erase_if(_playbacks, [](const auto& playback) { return playback->HasEnded(); });
  // A playback shares ownership of its emitter, so a sound that outlives its object keeps the
  // values after the map entry is gone.
  std::erase_if(_emitters, [](const auto& entry) { return !entry.first; });

  double mixMilliseconds = 0;
  if (_output) {
    const auto start = std::chrono::steady_clock::now();
    Mixer::UpdateBuses(_library, _globals, elapsed);
    Mixer::Mix(_playbacks, *_output);
    _output->Update(elapsed, listenerVolume);
    // Written after the mix, so buses and playbacks that follow the meter react one frame later.
    _globals.SetParam(Audio::LOW_BAND_METER, _output->LowBand());
    mixMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  if (_profile.is_open()) WriteProfile(elapsed, mixMilliseconds);
  // Comes last, so a sound that a receiver posts is first advanced in the next Update.
  SendNotices();
}

std::string AudioSystem::StartProfilerCapture(const std::string& path) {
  _profile = std::ofstream(path, std::ios::trunc);
  if (!_profile) {
    _profile = std::ofstream();
    return "could not write " + path;
  }
  _profileSeconds = 0;
  _profile << "# seconds playbacks voices streams mix_ms\n";
  return "writing " + path;
}

std::string AudioSystem::StartOutputCapture(const std::string& path) {
  if (!_output) return "there is no sound device";
  if (!_output->CanRecord()) return "the speakers' mix cannot be tapped; only the loopback's";
  std::unique_ptr<WaveWriter> recording = WaveWriter::Create(path, SAMPLE_RATE);
  if (!recording) return "could not write " + path;
  _output->Record(std::move(recording));
  return "writing " + path;
}

void AudioSystem::StopCaptures() {
  // Assigning a fresh stream closes the file and makes is_open false, which stops the lines from
  // Update.
  _profile = std::ofstream();
  if (_output) _output->Record(nullptr);
}

void AudioSystem::WriteProfile(float elapsed, double mixMilliseconds) {
  _profileSeconds += elapsed;
  const int voices = _output ? _output->VoiceCount() : 0;
  const int streams = _output ? _output->StreamCount() : 0;
  _profile << fmt::format("{:.3f} {} {} {} {:.3f}\n", _profileSeconds, _playbacks.size(), voices,
                          streams, mixMilliseconds);
}

// Creates the emitter on first use. The reference points into the map: rehashing leaves it valid,
// but it dies when Update erases the entry of a vanished object.
const std::shared_ptr<Emitter>& AudioSystem::EmitterOf(Object& object) {
  std::shared_ptr<Emitter>& emitter = _emitters[object];
  if (!emitter) emitter = std::make_shared<Emitter>(Emitter{object, SoundValues(&_globals)});
  return emitter;
}

void AudioSystem::Run(const std::string& name, Object& object, Playbacks& started, int depth) {
  if (depth > MAX_POST_DEPTH) throw ContentError("The sound event " + name + " posts itself");
  const SoundEvent* event = _library.Find(name);
  if (!event) {
    // The insertion succeeds only the first time, so an unknown name is logged once and not on
    // every post.
    if (_reportedUnknown.insert(name).second) Log::Warning("No sound event \"{}\"", name);
    return;
  }
  for (const SoundEvent::Action& action : event->actions) {
    if (action.verb == Verb::Post) {
      Run(action.target, object, started, depth + 1);
    } else if (action.verb == Verb::Set) {
      ValuesOf(object).SetSwitch(action.target);
    } else if (action.verb == Verb::State) {
      _globals.SetSwitch(action.target);
    } else {
      Control(*event, action, object);
    }
  }
  // Follows the actions, so an event that stops its own name ends the earlier playbacks and not
  // this one, and a switch set above already counts for its take. It also puts the event's own
  // sound last in `started`, the one that AudioSource keeps.
  if (event->sound) started.push_back(Start(*event, object));
}

void AudioSystem::Control(const SoundEvent& event, const SoundEvent::Action& action,
                          Object& object) {
  // A bus name wins over an event name. A bus reaches the playbacks of every object, an event only
  // those on the posting object.
  const Bus* bus = _library.FindBus(action.target);
  for (const auto& playback : bus ? _playbacks : Find(action.target, object)) {
    if (bus && !playback->event.bus->IsWithin(*bus)) continue;
    // This is the fade of the stopping event; if it has none, the playback falls back to its own.
    if (action.verb == Verb::Stop) playback->Stop(event.fade);
    if (action.verb == Verb::Pause) ++playback->pauseCount;
    // Pauses are counted: two of them need two resumes, and a resume without a pause changes
    // nothing.
    if (action.verb == Verb::Resume && playback->pauseCount > 0) --playback->pauseCount;
  }
}

std::shared_ptr<Playback> AudioSystem::Start(const SoundEvent& event, Object& object) {
  if (event.loops) {
    // The caller gets the running loop as if it had just started, so a notice for this post waits
    // for that loop's end.
    if (const Playbacks running = Find(event.name, object); !running.empty()) return running[0];
  }
  const std::shared_ptr<Emitter>& emitter = EmitterOf(object);
  // Taken now because the object may be gone before the first mix, and the sound then still needs
  // a place.
  emitter->lastPosition = object.Position();
  // With `vary` at 2 this is a shift between -2 and 2 semitones. It and the roll stay fixed for
  // the playback's life, so a loop that chooses anew each frame keeps its random pick.
  const float detune = _chance.Range(-event.vary, event.vary);
  return _playbacks.emplace_back(
      std::make_shared<Playback>(event, emitter, _chance.Next(), detune));
}

void AudioSystem::SendNotices() {
  // A receiver may post again, so the due ones are taken out first.
  std::vector<Notice> due;
  std::erase_if(_notices, [&](const Notice& notice) {
    // True for an empty list as well, which makes the notice of a post that started nothing due at
    // once.
    const bool isDue = std::ranges::all_of(notice.awaited, &Playback::HasEnded);
    if (isDue) due.push_back(notice);
    return isDue;
  });
  for (const Notice& notice : due) {
    // If the owner has gone in the meantime, the notice is dropped without a call.
    if (notice.owner) Guarded(*notice.owner, notice.onEnd);
  }
}

}  // namespace Qel
