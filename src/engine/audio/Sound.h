// What content says about buses and events, once it has been read.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/synth/Recipe.h"
#include "engine/base/Curve.h"

namespace Qel {

class SoundValues;

/// How volume and pitch answer to parameters and switches.
struct Response {
  /// Reads `follow` and `when` from an event or a bus.
  static Response Of(const Node& owner);

  float Volume(const SoundValues& values) const;
  /// In semitones.
  float Pitch(const SoundValues& values) const;

  std::vector<std::pair<std::string, Curve>> volumeCurves;
  std::vector<std::pair<std::string, Curve>> pitchCurves;
  std::vector<std::pair<std::string, float>> switchVolumes;
};

struct Bus {
  bool IsWithin(const Bus& ancestor) const {
    return this == &ancestor || (parent && parent->IsWithin(ancestor));
  }

  const Bus* parent = nullptr;
  float volume = 1;
  float range = 0;  // the default of its sounds
  Response response;
  float level = -1;  // what the mixer last made of all this; negative before the first time
};

/// A recipe, a score, a choice among other sounds, or, with none of these, silence.
struct Sound {
  /// The outcome of every choice.
  struct Take {
    const Sound* sound = nullptr;
    float volume = 1;
    float pitch = 0;
  };

  /// The same values and the same `roll` give the same take.
  Take Choose(const SoundValues& values, uint32_t roll) const;
  /// Whether any of its takes loops.
  bool Loops() const;
  /// Of a take, in seconds.
  double Length() const { return recipe ? recipe->length : score ? score->length : 0; }

  float volume = 1;
  float pitch = 0;  // semitones
  std::optional<Recipe> recipe;
  std::optional<Score> score;

  std::vector<Sound> choices;
  std::vector<std::string> cases;  // a switch value for each choice, if a switch decides
  std::string selector;            // the parameter that decides, if one does
};

struct SoundEvent {
  struct Action {
    enum class Verb { Stop, Pause, Resume, Post, Set, State };

    Verb verb;
    /// An event on the posting object, a bus, a switch or a state.
    std::string target;
  };

  std::string name;
  std::vector<Action> actions;
  /// Seconds. Where a stop has none of its own, that of the stopped sound holds.
  std::optional<float> fade;

  std::optional<Sound> sound;
  bool loops = false;
  const Bus* bus = nullptr;
  float range = 0;  // 0 for a sound that is heard everywhere
  float vary = 0;   // semitones
  Response response;
};

}  // namespace Qel
