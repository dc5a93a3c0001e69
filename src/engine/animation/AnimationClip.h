// A piece of motion: keyed tracks for the objects below an animator, and timed events.
// docs/animation.md has the format.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Channel.h"
#include "engine/base/Node.h"

namespace Qel {

/// What an operation that is called by a clip may take as its argument.
struct AnimationEvent {
  float floatParameter = 0;
  int intParameter = 0;
  /// The first value as it is written: a word, such as a state's name, takes the numbers' place.
  std::string stringParameter;
  /// The clip's share of the pose at that moment, 0..1.
  float weight = 1;
};

struct AnimationClip {
  static constexpr std::string_view FOLDER = "animations";

  /// One property of one bone, such as its "rotation", with a channel for each number in it.
  struct Track {
    std::string bone;
    std::string property;
    std::array<Channel, 4> channels;
    Node source;
  };
  struct Cue {
    float time;
    std::string operation;
    AnimationEvent event;
  };

  float length = 1;  // seconds
  bool isLooping = false;
  std::vector<Track> tracks;
  std::vector<Cue> cues;  // in order of time
};

void Read(const Node& node, AnimationClip& clip);
/// For a clip that shares its map with something else, whose keys these are.
void ReadClipAmong(const Node& node, std::span<const std::string_view> otherKeys,
                   AnimationClip& clip);

}  // namespace Qel
