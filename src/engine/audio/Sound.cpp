/*
 * Reads how volume and pitch follow values, and resolves a tree of sounds into a single take.
 * Choose descends through the choices to a sound that has none, then multiplies volumes and adds
 * pitches on the way back up.
 */
#include "engine/audio/Sound.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SoundValues.h"
#include "engine/base/Lists.h"
#include "engine/base/Read.h"

namespace Qel {
namespace {

using NamedNodes = std::map<std::string, Node>;

// Each point pairs a parameter's value, stored as the key's time, with the result there. Equal
// neighbouring values pass the check.
Curve ReadPoints(const Node& node) {
  std::vector<Curve::Key> keys;
  for (const Vec2& point : node.As<std::vector<Vec2>>()) keys.push_back({point.x, point.y});
  if (!std::ranges::is_sorted(keys, {}, &Curve::Key::time)) node.FailExpecting("rising values");
  return Curve::Linear(std::move(keys));
}

// Needs at least one choice. A parameter decides before switches do, and the roll counts only when
// there is neither.
int ChoiceIndex(const Sound& sound, const SoundValues& values, uint32_t roll) {
  if (!sound.selector.empty()) {
    // With three choices, 1.6 and 7 both give index 2, while -1 or an unset parameter gives 0.
    return Clamp(RoundToInt(values.Param(sound.selector).value_or(0)), 0, Count(sound.choices) - 1);
  }
  for (int index = 0; index < Count(sound.cases); ++index) {
    if (values.HasSwitch(sound.cases[index])) return index;
  }
  // When no case matches, the first choice is the fallback.
  return sound.cases.empty() ? static_cast<int>(roll % sound.choices.size()) : 0;
}

}  // namespace

Response Response::Of(const Node& owner) {
  Response response;
  for (const auto& [param, curves] : owner.Get("follow", NamedNodes())) {
    curves.AllowKeys({"volume", "pitch"});
    if (const Node* points = curves.Find("volume")) {
      response.volumeCurves.emplace_back(param, ReadPoints(*points));
    }
    if (const Node* points = curves.Find("pitch")) {
      response.pitchCurves.emplace_back(param, ReadPoints(*points));
    }
  }
  for (const auto& [choice, factor] : owner.Get("when", NamedNodes())) {
    // Reading the key as a switch makes a name without a dot fail at its place in the content.
    const auto checked = Node::Scalar(choice, factor.GetPlace()).As<AudioSwitch>();
    response.switchVolumes.emplace_back(checked.Name(), factor.As<float>());
  }
  return response;
}

float Response::Volume(const SoundValues& values) const {
  float volume = 1;
  for (const auto& [param, curve] : volumeCurves) {
    // An unset parameter leaves the volume alone; it is not evaluated as 0.
    if (const std::optional<float> value = values.Param(param)) volume *= curve.Evaluate(*value);
  }
  for (const auto& [choice, factor] : switchVolumes) {
    if (values.HasSwitch(choice)) volume *= factor;
  }
  return volume;
}

float Response::Pitch(const SoundValues& values) const {
  float pitch = 0;
  for (const auto& [param, curve] : pitchCurves) {
    if (const std::optional<float> value = values.Param(param)) pitch += curve.Evaluate(*value);
  }
  return pitch;
}

Sound::Take Sound::Choose(const SoundValues& values, uint32_t roll) const {
  Take take{this};
  if (!choices.empty()) {
    // Dividing gives nested choices a fresh part of the roll. With three choices, a roll of 7
    // picks index 1 and passes 2 down; passing 7 on would tie a nested choice of three to the same
    // index.
    take = choices[ChoiceIndex(*this, values, roll)].Choose(values, roll / choices.size());
  }
  take.volume *= volume;
  take.pitch += pitch;
  return take;
}

bool Sound::Loops() const {
  return (recipe && recipe->loops) || (score && score->loops) ||
         std::ranges::any_of(choices, &Sound::Loops);
}

}  // namespace Qel
