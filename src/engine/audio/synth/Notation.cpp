/*
 * Turns written music into timed numbers. ReadHarmony has to run first, since ReadNotes needs its
 * bar count to repeat a line and its chords to place chord tones. Both cut the text at | and pass
 * the bars to ForEachStep, which gives every step its time in bars. LineReader then makes notes of
 * the steps and remembers which are still held, so that a "-" can lengthen them.
 */
#include "engine/audio/synth/Notation.h"

#include <fmt/core.h>

#include "engine/audio/synth/Instruments.h"
#include "engine/base/Lists.h"
#include "engine/base/Node.h"
#include "engine/base/Strings.h"

namespace Qel {
namespace {

constexpr int OCTAVE = 12;
constexpr float A4_KEY = 69, A4_HERTZ = 440;
constexpr float ACCENTED = 1.25f, SOFTENED = 0.65f;

struct ChordKind {
  std::string_view suffix;
  int third, fifth, top;
};
constexpr ChordKind CHORD_KINDS[] = {
    {"", 4, 7, 12}, {"m", 3, 7, 12}, {"7", 4, 7, 10},   {"m7", 3, 7, 10},  {"maj7", 4, 7, 11},
    {"6", 4, 7, 9}, {"m6", 3, 7, 9}, {"sus", 5, 7, 12}, {"dim", 3, 6, 12}, {"aug", 4, 8, 12}};

/// Takes a letter and its accidental off the front, and gives the semitones above C.
std::optional<int> TakePitchClass(std::string_view& text) {
  // The place in this string is itself the number of semitones: C at 0, D at 2, F at 5, B at 11,
  // with blanks for the black keys.
  const size_t letter = text.empty() ? text.npos : std::string_view("C D EF G A B").find(text[0]);
  if (letter == text.npos) return std::nullopt;
  text.remove_prefix(1);
  const int accidental = text.starts_with('#') - text.starts_with('b');
  if (accidental != 0) text.remove_prefix(1);
  return static_cast<int>(letter) + accidental;
}

// All that follows the root must equal a suffix, so the order of the table does not matter. Bbm7
// leaves "m7" and gives root 10 with the intervals 3, 7 and 10.
Chord ParseChord(const Node& line, std::string_view word, double start) {
  std::string_view suffix = word;
  if (const std::optional<int> root = TakePitchClass(suffix)) {
    for (const ChordKind& kind : CHORD_KINDS) {
      if (kind.suffix == suffix) return {start, *root, kind.third, kind.fifth, kind.top};
    }
  }
  line.Fail(fmt::format("\"{}\" is not a chord", word));
}

// The octave added after the first remainder makes up for a negative one. For lowest 55 and pitch
// class 0, -55 % 12 is -7, which becomes 5 and gives key 60. The result lies in lowest..lowest +
// 11.
int KeyAtOrAbove(int lowest, int pitchClass) {
  return lowest + ((pitchClass - lowest) % OCTAVE + OCTAVE) % OCTAVE;
}

/// Calls `visit(word, start, length)` for every step of a bar.
template <class Visitor>
void ForEachStep(const std::string& bar, int barIndex, Visitor visit) {
  const std::vector<std::string_view> words = Words(bar);
  for (int word = 0; word < Count(words); ++word) {
    const std::vector<std::string> steps = Split(words[word], ',');
    // Words share the bar evenly, and commas share a word. In "C4 D4,E4" the first step lasts 0.5
    // bars, the others 0.25 each, starting at 0.5 and 0.75.
    const double length = 1.0 / (words.size() * steps.size());
    for (int step = 0; step < Count(steps); ++step) {
      visit(steps[step], barIndex + (word * Count(steps) + step) * length, length);
    }
  }
}

class LineReader {
 public:
  LineReader(const Node& line, const Harmony& harmony, int rootFrom)
      : _line(line), _harmony(harmony), _rootFrom(rootFrom) {}

  void ReadStep(std::string_view word, double start, double length) {
    if (word == "-") {
      for (size_t held = _firstHeld; held < notes.size(); ++held) notes[held].length += length;
      return;
    }
    // Set before a rest returns, so that a "-" after a "." finds nothing to lengthen.
    _firstHeld = notes.size();
    if (word == ".") return;
    for (const std::string& written : Split(word, '+')) {
      std::string_view name = written;
      const float loudness = name.ends_with('!') ? ACCENTED : name.ends_with('_') ? SOFTENED : 1;
      if (loudness != 1) name.remove_suffix(1);
      for (const int key : KeysOf(name, start)) notes.push_back({start, length, key, loudness});
    }
  }

  std::vector<WrittenNote> notes;

 private:
  std::vector<int> KeysOf(std::string_view name, double time) const {
    if (const std::optional<int> key = ParseKey(name)) return {*key};
    if (const std::optional<int> key = DrumKey(name)) return {*key};
    if (const Chord* chord = ChordAt(time)) {
      if (name == "x") return CloseVoicing(*chord);
      const std::pair<std::string_view, int> tones[] = {{"1", 0},
                                                        {"3", chord->third},
                                                        {"5", chord->fifth},
                                                        {"7", chord->top},
                                                        {"8", OCTAVE},
                                                        {"10", OCTAVE + chord->third},
                                                        {"12", OCTAVE + chord->fifth}};
      for (const auto& [degree, interval] : tones) {
        // Only the root is placed by _rootFrom; the interval goes on top unfolded. Am from 55 has
        // its root at 57, so "3" gives 60, "10" gives 72 and "12" gives 76.
        if (degree == name) return {KeyAtOrAbove(_rootFrom, chord->root) + interval};
      }
    }
    _line.Fail(fmt::format("\"{}\" is not a note, a drum or a tone of a chord", name));
  }

  /// Folded into one octave, so that a change of chord moves each voice only a little.
  std::vector<int> CloseVoicing(const Chord& chord) const {
    std::vector<int> keys;
    for (const int interval : {0, chord.third, chord.fifth, chord.top}) {
      // An interval of 12 would just double the root. From 55, C gives 60, 64 and 55, and F gives
      // 65, 57 and 60.
      if (interval < OCTAVE) keys.push_back(KeyAtOrAbove(_rootFrom, chord.root + interval));
    }
    return keys;
  }

  const Chord* ChordAt(double time) const {
    // Chords and notes may divide the bar differently, so times that should be equal can differ in
    // their last digits. Without the margin a note could get the chord before.
    constexpr double ROUNDING = 1e-6;
    const Chord* latest = nullptr;
    for (const Chord& chord : _harmony.chords) {
      if (chord.start <= time + ROUNDING) latest = &chord;
    }
    return latest;
  }

  const Node& _line;
  const Harmony& _harmony;
  int _rootFrom;
  size_t _firstHeld = 0;
};

}  // namespace

// Exactly one digit from 0 to 8 must be left after the letter and accidental. C4 gives (4 + 1) *
// 12 + 0 = 60, Bb3 gives 48 + 10 = 58. The extremes, Cb0 and B#8, are 11 and 120.
std::optional<int> ParseKey(std::string_view name) {
  const std::optional<int> pitchClass = TakePitchClass(name);
  if (!pitchClass || name.size() != 1 || name[0] < '0' || name[0] > '8') return std::nullopt;
  return (name[0] - '0' + 1) * OCTAVE + *pitchClass;
}

int ReadKey(const Node& node) {
  const std::optional<int> key = ParseKey(node.Text());
  if (!key) node.FailExpecting("a note such as C4 or F#5");
  return *key;
}

float SemitonesToRatio(float semitones) { return std::exp2(semitones / OCTAVE); }
float KeyToHertz(float key) { return A4_HERTZ * SemitonesToRatio(key - A4_KEY); }
float HertzToKey(float hertz) { return A4_KEY + OCTAVE * std::log2(hertz / A4_HERTZ); }

// The views point into `text`, which must outlive them. After the last word `end` is npos: substr
// cuts the length to fit, and the next search ends the loop.
std::vector<std::string_view> Words(std::string_view text) {
  constexpr std::string_view SPACE = " \n";
  std::vector<std::string_view> words;
  for (size_t start = text.find_first_not_of(SPACE); start != text.npos;) {
    const size_t end = text.find_first_of(SPACE, start);
    words.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(SPACE, end);
  }
  return words;
}

Harmony ReadHarmony(const Node& line) {
  Harmony harmony;
  for (const std::string& bar : Split(line.Text(), '|')) {
    ForEachStep(bar, harmony.barCount++, [&](std::string_view word, double start, double) {
      if (word != "-") harmony.chords.push_back(ParseChord(line, word, start));
    });
  }
  return harmony;
}

std::vector<WrittenNote> ReadNotes(const Node& line, const Harmony& harmony, int rootFrom) {
  const std::vector<std::string> bars = Split(line.Text(), '|');
  if (bars.empty() || harmony.barCount % Count(bars) != 0) {
    line.Fail(fmt::format("{} bars do not fit into {}", bars.size(), harmony.barCount));
  }
  // One reader serves the whole line, so a "-" that opens a bar, or a repeat of the line, holds on
  // to the notes before it.
  LineReader reader(line, harmony, rootFrom);
  for (int bar = 0; bar < harmony.barCount; ++bar) {
    ForEachStep(bars[bar % bars.size()], bar, [&](std::string_view word, double at, double length) {
      reader.ReadStep(word, at, length);
    });
  }
  return std::move(reader.notes);
}

}  // namespace Qel
