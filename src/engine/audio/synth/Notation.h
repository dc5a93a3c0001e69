// Reads the lines of notes and chords that scores and recipes are written in. Keys are MIDI's: 60
// is C4, and one step is a semitone.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace Qel {

class Node;

struct Chord {
  double start = 0;  // bars
  int root = 0;      // semitones above C
  int third = 4;     // semitones above the root, like the next two
  int fifth = 7;
  int top = 12;  // the seventh or the sixth; the octave when there is neither
};

struct Harmony {
  std::vector<Chord> chords;
  int barCount = 0;
};

/// Times are in bars.
struct WrittenNote {
  double start = 0;
  double length = 0;
  int key = 0;
  float loudness = 1;
};

/// "C4", "F#5" or "Bb3".
std::optional<int> ParseKey(std::string_view name);
int ReadKey(const Node& node);
float KeyToHertz(float key);
float HertzToKey(float hertz);
float SemitonesToRatio(float semitones);

Harmony ReadHarmony(const Node& line);
/// Repeats the line to fill the harmony's bars. Chord tones have their root at or above `rootFrom`.
std::vector<WrittenNote> ReadNotes(const Node& line, const Harmony& harmony, int rootFrom);
std::vector<std::string_view> Words(std::string_view text);

}  // namespace Qel
