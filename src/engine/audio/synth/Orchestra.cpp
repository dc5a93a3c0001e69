/*
 * Plays a score by sending timed cues to FluidSynth and collecting the sound it makes. Begin
 * resets the synthesiser, gives each track the channel of its own index, and turns the notes into
 * a list of starts and ends sorted by frame. Render then moves _frame through that list block by
 * block, and PlayDueCues sends what has come due. _frame and _nextCue must move together, also
 * when a loop starts over.
 */
#include "engine/audio/synth/Orchestra.h"

#include <mutex>

#include <fluidsynth.h>

#include "engine/audio/synth/Instruments.h"
#include "engine/audio/synth/Score.h"
#include "engine/base/Lists.h"
#include "engine/base/Random.h"

namespace Qel {
namespace {

constexpr int VOLUME_CONTROL = 7, PAN_CONTROL = 10, REVERB_CONTROL = 91;
constexpr int PERCUSSION_BANK = 128;
constexpr int MIDI_MAX = 127;
constexpr float NORMAL_VOLUME = 100, NORMAL_VELOCITY = 92;
constexpr float VELOCITY_SPREAD = 6;  // so that no two notes are struck quite alike
constexpr int REVERB_SEND = 48;
constexpr double NOTE_GAP = 0.015;  // seconds before the next note of a line
constexpr int64_t RING_OUT = SAMPLE_RATE * 3 / 2;

int MidiValue(float value) { return Clamp(RoundToInt(value), 0, MIDI_MAX); }
int64_t Frames(double seconds) { return std::llround(seconds * SAMPLE_RATE); }

}  // namespace

struct Orchestra::Synth {
  explicit Synth(const std::string& soundFont) {
    // The library sets up its shared tables along with the first synthesiser, unguarded.
    static std::mutex creation;
    const std::lock_guard lock(creation);
    for (const int level : {FLUID_ERR, FLUID_WARN}) fluid_set_log_function(level, nullptr, nullptr);

    settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", SAMPLE_RATE);
    fluid_settings_setnum(settings, "synth.gain", 1);
    fluid_settings_setnum(settings, "synth.reverb.room-size", 0.5);
    fluid_settings_setnum(settings, "synth.reverb.damp", 0.4);
    fluid_settings_setint(settings, "synth.polyphony", 64);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    // The library's own locking is off, so calls on one synthesiser must not overlap.
    fluid_settings_setint(settings, "synth.threadsafe-api", 0);
    fluid = new_fluid_synth(settings);
    font = fluid_synth_sfload(fluid, soundFont.c_str(), 0);
  }

  ~Synth() {
    // The synthesiser was made from the settings and goes before them.
    delete_fluid_synth(fluid);
    delete_fluid_settings(settings);
  }

  // A track volume of 0.25 sends 100 * 0.5 = 50, half the normal value, which sounds at a quarter
  // of the level. Above about 1.6 the value is clamped at 127 and the track gets no louder. Pan
  // runs from -1, left, to 1, right.
  void Seat(int channel, const Score::Track& track) {
    const bool isKit = track.instrument == DRUM_KIT;
    fluid_synth_program_select(fluid, channel, font, isKit ? PERCUSSION_BANK : 0,
                               isKit ? 0 : track.instrument);
    // The level goes with the square of MIDI's volume.
    fluid_synth_cc(fluid, channel, VOLUME_CONTROL,
                   MidiValue(NORMAL_VOLUME * std::sqrt(track.volume)));
    fluid_synth_cc(fluid, channel, PAN_CONTROL, MidiValue((track.pan + 1) / 2 * MIDI_MAX));
    fluid_synth_cc(fluid, channel, REVERB_CONTROL, REVERB_SEND);
  }

  fluid_settings_t* settings;
  fluid_synth_t* fluid;
  int font;
};

Orchestra::Orchestra(const std::string& soundFont) : _synth(std::make_unique<Synth>(soundFont)) {}
// Defined here because unique_ptr needs the whole of Synth to delete it, and the header only
// declares it.
Orchestra::~Orchestra() = default;

void Orchestra::Begin(const Score& score, double offset, int transposition) {
  fluid_synth_system_reset(_synth->fluid);
  for (int track = 0; track < Count(score.tracks); ++track)
    _synth->Seat(track, score.tracks[track]);

  RandomStream touch;
  _cues.clear();
  for (const Score::Note& note : score.notes) {
    const float velocity =
        NORMAL_VELOCITY * note.loudness + VELOCITY_SPREAD * touch.Range(-1.0f, 1.0f);
    // A note of 0.5 seconds ends at 0.485. Below 0.03 seconds half the length is more than what
    // the gap would leave, so a very short note still sounds.
    const double end = note.start + std::max(note.length - NOTE_GAP, note.length / 2);
    _cues.push_back(
        {Frames(note.start), MidiValue(velocity), note.track, note.key + transposition});
    _cues.push_back({Frames(end), 0, note.track, note.key + transposition});
  }
  // Stable, so that a note whose start and end round to the same frame still starts first. The
  // other way round it would never be ended.
  std::ranges::stable_sort(_cues, {}, &Cue::frame);

  _loops = score.loops;
  // At least one frame, because the length is a divisor here and the step back in Render.
  _length = std::max<int64_t>(Frames(score.length), 1);
  _frame = _loops ? Frames(offset) % _length : Frames(offset);
  _nextCue = std::ranges::lower_bound(_cues, _frame, {}, &Cue::frame) - _cues.begin();
}

void Orchestra::PlayDueCues() {
  for (; _nextCue < _cues.size() && _cues[_nextCue].frame <= _frame; ++_nextCue) {
    const Cue& cue = _cues[_nextCue];
    fluid_synth_noteon(_synth->fluid, cue.channel, cue.key, cue.velocity);
  }
}

void Orchestra::Render(std::span<float> stereo) {
  constexpr size_t BLOCK = 64;  // frames; the synthesiser starts notes no more finely
  while (!stereo.empty()) {
    PlayDueCues();
    // Runs after the due cues, so that endings up to this frame are sent before the list restarts.
    // The overshoot is kept: with a length of 1000 frames, the block at 1024 becomes frame 24 and
    // the loop does not drift.
    if (_loops && _frame >= _length) {
      _frame -= _length;
      _nextCue = 0;
      PlayDueCues();
    }
    const int frames = static_cast<int>(std::min(BLOCK, stereo.size() / 2));
    // Left goes to the even places and right to the odd ones. `stereo` must hold an even number of
    // floats, as the loop advances by whole frames.
    fluid_synth_write_float(_synth->fluid, frames, stereo.data(), 0, 2, stereo.data(), 1, 2);
    stereo = stereo.subspan(2 * frames);
    _frame += frames;
  }
}

bool Orchestra::HasFinished() const { return !_loops && _frame >= _length + RING_OUT; }

}  // namespace Qel
