/*
 * Reads an animator controller: starting parameters, named clips, and layers of states with their
 * transitions. States refer to clips and parameters, and transitions to states, by index into
 * lists that only grow while reading. Named clips come before the layers so that states find them
 * there before turning to files. In each layer all states are read before any transition, so a
 * transition may lead to a state that is written further down.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/base/Lists.h"
#include "engine/base/Strings.h"
#include "engine/content/Assets.h"

namespace Qel {
namespace {

using Condition = AnimatorController::Condition;
using Layer = AnimatorController::Layer;
using State = AnimatorController::State;
using Transition = AnimatorController::Transition;
using Test = Condition::Test;

constexpr float DEFAULT_FADE = 0.15f;
constexpr std::string_view CONTROLLER_KEYS[] = {"parameters", "clips", "layers", "fade"};
constexpr std::string_view STATE_KEYS[] = {"when", "to", "next", "fade", "speed"};
constexpr std::pair<std::string_view, Test> COMPARISONS[] = {
    {"<", Test::Less},     {"<=", Test::AtMost},  {"==", Test::Equal},
    {"!=", Test::Unequal}, {">=", Test::AtLeast}, {">", Test::Greater}};
// "done" is an ordinary comparison, progress of at least 1, with NO_PARAMETER in place of a
// parameter's index.
constexpr Condition DONE{AnimatorController::NO_PARAMETER, Test::AtLeast, 1};

/// Empty when the map lacks the key.
const Node& Section(const Node& map, std::string_view key) {
  // Static, because a reference to it is returned. Callers can loop over a section that isn't
  // there without asking first.
  static const Node NOTHING;
  const Node* found = map.Find(key);
  return found ? *found : NOTHING;
}

using Words = std::vector<std::string>;

Words WordsOf(std::string_view text) {
  Words words = Split(text, ' ');
  // Repeated spaces leave empty words behind, which would upset the counts of words below.
  std::erase(words, "");
  return words;
}

std::vector<Words> SplitAt(const Words& words, std::string_view separator) {
  // Starting with one group means that words without a separator come back whole. A separator at
  // either end leaves an empty group, which ReadCondition then refuses.
  std::vector<Words> groups(1);
  for (const std::string& word : words) {
    if (word == separator) {
      groups.emplace_back();
    } else {
      groups.back().push_back(word);
    }
  }
  return groups;
}

class ControllerReader {
 public:
  explicit ControllerReader(AnimatorController& controller) : _controller(controller) {}

  void ReadAll(const Node& node) {
    // Read first, since each state starts out with this fade.
    _fade = node.Get("fade", DEFAULT_FADE);
    for (const auto& [name, value] : Section(node, "parameters").Entries()) {
      const bool isNumber = ParseFloat(value.Text()).has_value();
      const int index = ParameterNamed(name);
      // Parameters are all kept as floats, so true becomes 1 and false 0.
      _controller.parameters[index].value = isNumber ? value.As<float>() : value.As<bool>();
    }
    for (const auto& [name, clip] : Section(node, "clips").Entries()) AddClip(name, clip);
    // The controller's own map is the first layer: each key that isn't one of the controller's
    // names a state. Maps under "layers" have no such keys to leave out.
    ReadLayer(node, CONTROLLER_KEYS);
    for (const Node& layer : Section(node, "layers").Items()) ReadLayer(layer, {});
  }

 private:
  void ReadLayer(const Node& node, std::span<const std::string_view> otherKeys) {
    Layer layer;
    for (const auto& [name, state] : node.Entries()) {
      if (IndexOf(otherKeys, name) < 0) layer.states.push_back(ReadState(name, state));
    }
    if (layer.states.empty()) node.FailExpecting("at least one state");
    // A second pass, now that all names have an index. A state written as a single word has no
    // room for transitions.
    for (int i = 0; i < Count(layer.states); ++i) {
      const Node& state = node[layer.states[i].name];
      if (state.IsMap()) ReadTransitions(state, i, layer);
    }
    _controller.layers.push_back(std::move(layer));
  }

  State ReadState(const std::string& name, const Node& node) {
    State state{.name = name, .fade = _fade};
    // The short form, "idle: bear_idle", is just the name of a clip.
    if (node.IsScalar()) {
      state.motions = {{ClipNamed(node), {}}};
      return state;
    }
    if (node.Find("blend")) {
      node.AllowKeys({"blend", "of", "when", "to", "next", "fade", "speed"});
      ReadBlend(node, state);
    } else if (const Node* clip = node.Find("clip")) {
      node.AllowKeys({"clip", "when", "to", "next", "fade", "speed"});
      state.motions = {{ClipFor(name, *clip), {}}};
    } else {
      // With neither "blend" nor "clip", the map is itself a clip named after the state. Its
      // unknown keys are bones, so they can't be checked here, and the state's keys are passed on
      // to keep them from being read as bones.
      state.motions = {{AddClip(name, node, STATE_KEYS), {}}};
    }
    state.fade = node.Get("fade", _fade);
    if (const Node* speed = node.Find("speed")) ReadSpeed(*speed, state);
    return state;
  }

  void ReadSpeed(const Node& node, State& state) {
    if (const std::optional<float> speed = ParseFloat(node.Text())) {
      // The sign is kept apart from the size: -1.5 is a speed of 1.5, reversed. A word instead
      // names the parameter that gives the speed.
      state.speed = std::abs(*speed);
      state.isReversed = *speed < 0;
    } else {
      state.speedParameter = ParameterNamed(node.Text());
    }
  }

  void ReadBlend(const Node& node, State& state) {
    const Words axes = WordsOf(node["blend"].Text());
    if (axes.empty() || axes.size() > 2) node["blend"].FailExpecting("one or two parameters");
    for (int i = 0; i < Count(axes); ++i) state.blendParameters[i] = ParameterNamed(axes[i]);

    for (const auto& [key, clip] : node["of"].Entries()) {
      const Words numbers = WordsOf(key);
      if (numbers.size() != axes.size()) clip.Fail("expected one number for each parameter");
      // With the axes "speed turn", the key "0.5 -1" puts its clip at (0.5, -1). With one axis the
      // second coordinate stays 0.
      Vec2 place{0, 0};
      for (int i = 0; i < Count(axes); ++i) {
        place[i] = Node::Scalar(numbers[i], clip.GetPlace()).As<float>();
      }
      // Numbers are compared and not their text, so "1" and "1.0" are the same place.
      if (std::ranges::count(state.motions, place, &AnimatorController::Motion::place) > 0) {
        clip.Fail("two clips stand at this place");
      }
      state.motions.push_back({ClipFor(state.name + " " + key, clip), place});
    }
    if (state.motions.empty()) node["of"].FailExpecting("at least one clip");
  }

  void ReadTransitions(const Node& node, int index, Layer& layer) {
    const auto stateNamed = [&](const std::string& name, const Node& place) {
      const int found = layer.FindState(name);
      if (found < 0) place.Fail(fmt::format("no state \"{}\" in this layer", name));
      return found;
    };
    std::vector<Transition>& own = layer.states[index].transitions;
    // "when" leads to this state from any other, so it goes into the layer's shared list. "to" and
    // "next" lead away from it and go into its own.
    if (const Node* when = node.Find("when")) AddTransitions(*when, index, layer.fromAnyState);
    for (const auto& [target, when] : Section(node, "to").Entries()) {
      AddTransitions(when, stateNamed(target, when), own);
    }
    if (const Node* next = node.Find("next"))
      own.push_back({stateNamed(next->Text(), *next), {DONE}});
  }

  void AddTransitions(const Node& when, int target, std::vector<Transition>& transitions) {
    // "or" splits first, so "and" binds more tightly: "a and b or not c" makes two transitions to
    // the same target, one that needs both a and b, and one that needs c unset.
    for (const Words& alternative : SplitAt(WordsOf(when.Text()), "or")) {
      Transition& transition = transitions.emplace_back(Transition{target, {}});
      for (const Words& term : SplitAt(alternative, "and")) {
        transition.conditions.push_back(ReadCondition(term, when));
      }
    }
  }

  Condition ReadCondition(const Words& term, const Node& place) {
    // Has to come before the next test, which would take "done" for a parameter.
    if (term.size() == 1 && term[0] == "done") return DONE;
    // "speed>1" without spaces is a single word too. The search for signs keeps it from becoming a
    // parameter of that name, and it fails below instead.
    if (term.size() == 1 && term[0].find_first_of("<=>!") == std::string::npos) {
      return {ParameterNamed(term[0]), Test::Set};
    }
    if (term.size() == 2 && term[0] == "not") return {ParameterNamed(term[1]), Test::Unset};
    for (const auto& [sign, test] : COMPARISONS) {
      if (term.size() != 3 || term[1] != sign || !ParseFloat(term[2])) continue;
      // "progress" stands for the same index as in DONE, so "progress >= 0.5" asks about the
      // state's time. The right side must be a number.
      return {term[0] == "progress" ? DONE.parameter : ParameterNamed(term[0]), test,
              *ParseFloat(term[2])};
    }
    place.FailExpecting("a condition such as \"speed > 0.1 and not grounded\"");
  }

  // Adds the parameter at its first mention, so content needn't declare it. An index is returned
  // because a reference would not survive the list's growth.
  int ParameterNamed(const std::string& name) {
    auto& parameters = _controller.parameters;
    const auto found = std::ranges::find(parameters, name, &AnimatorController::Parameter::name);
    if (found != parameters.end()) return static_cast<int>(found - parameters.begin());
    parameters.push_back({name});
    return Count(parameters) - 1;
  }

  int ClipFor(const std::string& name, const Node& node) {
    return node.IsScalar() ? ClipNamed(node) : AddClip(name, node);
  }

  /// One that stands earlier in the controller, or else a file.
  int ClipNamed(const Node& name) {
    const auto& clips = _controller.clips;
    const auto found = std::ranges::find(clips, name.Text(), &AnimatorController::NamedClip::name);
    if (found != clips.end()) return static_cast<int>(found - clips.begin());
    // The clip is added under the name it was asked for, so the next state that names it finds
    // this entry and shares it.
    return AddClip(name.Text(), name);
  }

  // A single word is read as an asset by name, a map as a clip written in place. The result is the
  // new entry's index.
  int AddClip(const std::string& name, const Node& node,
              std::span<const std::string_view> otherKeys = {}) {
    auto clip = std::make_shared<AnimationClip>();
    if (node.IsScalar()) {
      Read(node, clip);
    } else {
      ReadClipAmong(node, otherKeys, *clip);
    }
    _controller.clips.push_back({name, std::move(clip)});
    return Count(_controller.clips) - 1;
  }

  AnimatorController& _controller;
  float _fade = DEFAULT_FADE;
};

}  // namespace

// Gives -1 for an unknown name, which callers must test before they index with it.
int AnimatorController::Layer::FindState(std::string_view name) const {
  const auto found = std::ranges::find(states, name, &State::name);
  return found == states.end() ? -1 : static_cast<int>(found - states.begin());
}

void Read(const Node& node, AnimatorController& controller) {
  ControllerReader(controller).ReadAll(node);
}

}  // namespace Qel
