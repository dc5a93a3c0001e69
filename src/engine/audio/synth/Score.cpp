/*
 * Builds scores, with every note timed in seconds from the start. Read takes the tracks first,
 * because sections refer to them by name and index, and then appends the sections in the order of
 * the form, so a section named twice is played twice. For each section the harmony is read before
 * the lines laid over it. Phrase makes a one-track score without any of this, and Rearrange edits
 * a score that is already read.
 */
#include "engine/audio/synth/Score.h"

#include "engine/audio/synth/Instruments.h"
#include "engine/audio/synth/Notation.h"
#include "engine/base/Lists.h"
#include "engine/base/Read.h"

namespace Qel {
namespace {

constexpr size_t MAX_TRACKS = 16;  // MIDI's channels
constexpr int MAX_REFERENCE_DEPTH = 8;
constexpr int DEFAULT_ROOT_FROM = 55;

int TrackIndex(const Score& score, const std::string& name, const Node& place) {
  for (int track = 0; track < Count(score.tracks); ++track) {
    if (score.tracks[track].name == name) return track;
  }
  place.Fail("no track \"" + name + "\"");
}

class ScoreReader {
 public:
  ScoreReader(const Node& node, Score& score)
      : _tracks(node["tracks"]),
        _sections(node["sections"]),
        _score(score),
        _beatsPerBar(node.Get("beats", 4)),
        _secondsPerBeat(60.0 / node["tempo"].As<float>()),
        _swing(node.Get("swing", 0.0f)) {
    if (_beatsPerBar < 1 || node["tempo"].As<float>() < 1) node.Fail("needs a tempo and beats");
  }

  void ReadTracks() {
    // A track's index becomes its channel. The score's tracks also keep the order of these
    // entries, which AppendLine relies on to pair them.
    if (_tracks.Entries().size() > MAX_TRACKS) _tracks.Fail("at most 16 tracks");
    for (const auto& [name, track] : _tracks.Entries()) {
      track.AllowKeys({"play", "volume", "pan", "shift", "from", "notes"});
      _score.tracks.push_back(
          {name, ReadInstrument(track["play"]), track.Get("volume", 1.0f), track.Get("pan", 0.0f)});
    }
  }

  void AppendSection(std::string_view name) {
    const Node& section = _sections[name];
    for (const auto& [key, line] : section.Entries()) {
      // A misspelt track name would otherwise go unnoticed, since lines are looked up by the names
      // of the tracks.
      if (key != "chords" && key != "like") TrackIndex(_score, key, line);
    }
    const Node* chords = FindLine(section, "chords");
    const Harmony harmony = ReadHarmony(chords ? *chords : section["chords"]);
    for (int track = 0; track < Count(_score.tracks); ++track) AppendLine(section, harmony, track);
    // Moved on last: until every line is in, the score's length is the time at which this section
    // starts.
    _score.length += Seconds(harmony.barCount);
  }

 private:
  // A track without a line rests for the section. The root limit and shift are this track's own,
  // even when its line is borrowed, so a doubling track can play the same words in another
  // register.
  void AppendLine(const Node& section, const Harmony& harmony, int track) {
    const auto& [name, settings] = _tracks.Entries()[track];
    const Node* line = FindLine(section, name);
    if (!line) return;
    const Node* from = settings.Find("from");
    const int shift = settings.Get("shift", 0);
    for (const WrittenNote& note :
         ReadNotes(*line, harmony, from ? ReadKey(*from) : DEFAULT_ROOT_FROM)) {
      const double start = Seconds(note.start), end = Seconds(note.start + note.length);
      _score.notes.push_back(
          {_score.length + start, end - start, track, note.key + shift, note.loudness});
    }
  }

  /// The section's own line, else that of the section it is like, else the track's.
  const Node* FindLine(const Node& section, std::string_view name, int depth = 0) const {
    if (depth > MAX_REFERENCE_DEPTH) section.Fail("its references go round in a circle");
    const Node* line = section.Find(name);
    if (line && line->Text().starts_with('=')) {
      const std::string doubled = line->Text().substr(1);
      TrackIndex(_score, doubled, *line);
      // Looked up in the section where the "=" was found, which may be one reached through "like".
      // The depth grows with each reference of either kind, so a circle ends in an error.
      return FindLine(section, doubled, depth + 1);
    }
    if (line) return line;
    if (const Node* like = section.Find("like")) {
      return FindLine(_sections[like->Text()], name, depth + 1);
    }
    const Node* track = _tracks.Find(name);
    return track ? track->Find("notes") : nullptr;
  }

  /// Swing stretches the first half of each beat and squeezes the second.
  double Seconds(double bars) const {
    const double beats = bars * _beatsPerBar;
    const double fromNearestBeat = std::abs(beats - std::round(beats));
    // Whole beats stay in place and the middle of a beat moves most. With a swing of 0.1, beat 0.5
    // comes at 0.6 and beat 0.25 at 0.3.
    return (beats + 2 * _swing * fromNearestBeat) * _secondsPerBeat;
  }

  const Node& _tracks;
  const Node& _sections;
  Score& _score;
  int _beatsPerBar;
  double _secondsPerBeat;
  float _swing;
};

}  // namespace

// Treats all the words as one bar, so a time in bars times the length gives seconds. Three words
// of 0.1 make 0.3, and the second starts at a third of that, 0.1. There are no chords, so chord
// tones are refused, and so is a line of several bars.
Score Score::Phrase(const Node& instrument, const Node& notes, float step) {
  Score phrase{.tracks = {{.instrument = ReadInstrument(instrument)}},
               .length = step * static_cast<double>(Words(notes.Text()).size())};
  for (const WrittenNote& note : ReadNotes(notes, {.barCount = 1}, DEFAULT_ROOT_FROM)) {
    phrase.notes.push_back(
        {note.start * phrase.length, note.length * phrase.length, 0, note.key, note.loudness});
  }
  return phrase;
}

void Score::Rearrange(const Node& changes) {
  for (const Node& name : changes.Get("without", std::vector<Node>())) {
    const int dropped = TrackIndex(*this, name.Text(), name);
    // The track itself stays, silent, because the other notes refer to their tracks by index.
    std::erase_if(notes, [&](const Note& note) { return note.track == dropped; });
  }
  for (const auto& [name, instrument] : changes.Get("instruments", std::map<std::string, Node>())) {
    tracks[TrackIndex(*this, name, instrument)].instrument = ReadInstrument(instrument);
  }
}

// Expects an empty score, as tracks, notes and length are added to what is there.
void Read(const Node& node, Score& score) {
  node.AllowKeys({"tempo", "beats", "swing", "form", "once", "tracks", "sections"});
  score.loops = !node.Get("once", false);
  ScoreReader reader(node, score);
  reader.ReadTracks();
  for (const std::string_view section : Words(node["form"].Text())) reader.AppendSection(section);
  if (score.length <= 0) node["form"].FailExpecting("the names of sections");
}

}  // namespace Qel
