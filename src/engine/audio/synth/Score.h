// A piece of music as timed notes on a few tracks.
#pragma once

#include <string>
#include <vector>

namespace Qel {

class Node;

struct Score {
  static constexpr const char* FOLDER = "music";

  struct Track {
    std::string name;
    int instrument = 0;
    float volume = 1;
    float pan = 0;  // -1 is left
  };

  /// Times are in seconds.
  struct Note {
    double start = 0;
    double length = 0;
    int track = 0;
    int key = 0;
    float loudness = 1;
  };

  /// One instrument playing one line, once, at `step` seconds a word.
  static Score Phrase(const Node& instrument, const Node& notes, float step);
  /// Applies an event's `without` and `instruments`.
  void Rearrange(const Node& changes);

  std::vector<Track> tracks;
  std::vector<Note> notes;
  double length = 0;
  bool loops = false;
};

void Read(const Node& node, Score& score);

}  // namespace Qel
