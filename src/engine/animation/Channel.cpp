/*
 * Turns a content node into four curves over a clip's phase, and evaluates one. ReadChannels tells
 * bare keys from a map that names a form; ReadForm builds a curve itself or hands the keys to
 * ReadKeys. There the keys get their phases first and are then split into parts, one curve for
 * each. A part without keys leaves its channel unkeyed.
 */
#include "engine/animation/Channel.h"

#include "engine/base/Color.h"
#include "engine/base/Lists.h"
#include "engine/base/Read.h"
#include "engine/base/Strings.h"

namespace Qel {
namespace {

enum class Join { Smooth, Linear, Step };

struct Timing {
  float length;
  bool isLooping;
};

struct RawKey {
  float phase;
  Node value;
};

bool IsFlag(const Node& value) {
  return value.IsScalar() && (value.Text() == "true" || value.Text() == "false");
}

// A lone flag or number gives four equal parts, while a list keeps its own length, which ReadKeys
// checks.
std::vector<float> ReadParts(const Node& value) {
  if (value.IsList()) return value.As<std::vector<float>>();
  if (IsFlag(value)) return std::vector<float>(4, value.As<bool>() ? 1 : 0);
  if (const auto number = ParseFloat(value.Text())) return std::vector<float>(4, *number);
  const Color color = value.As<Color>();
  return {color.r, color.g, color.b, color.a};
}

std::vector<RawKey> ReadTimedKeys(const Node& node, float length) {
  std::vector<RawKey> keys;
  for (const auto& [time, value] : node.Entries()) {
    const float phase = Node::Scalar(time, value.GetPlace()).As<float>() / length;
    if (phase < 0 || phase > 1) value.Fail("this key lies outside the clip's length");
    // Equal times fail too, so phases rise strictly. In a clip of 2 seconds, keys at 0.5 and 1 get
    // the phases 0.25 and 0.5.
    if (!keys.empty() && phase <= keys.back().phase) value.Fail("expected keys in order of time");
    keys.push_back({phase, value});
  }
  return keys;
}

/// `lastKeyLasts` leaves a span after the last key: to return to the first, or to be held.
std::vector<RawKey> SpreadKeys(const Node& node, bool lastKeyLasts) {
  const std::span<const Node> values = node.IsList() ? node.Items() : std::span(&node, 1);
  // Three values lie at 0, 1/3 and 2/3 when the last one lasts, else at 0, 0.5 and 1. The minimum
  // of 1 keeps a single value from dividing by zero.
  const float spans = static_cast<float>(std::max(1, Count(values) - (lastKeyLasts ? 0 : 1)));
  std::vector<RawKey> keys;
  for (const Node& value : values) keys.push_back({static_cast<float>(keys.size()) / spans, value});
  return keys;
}

/// Lays a lap before and after the keys, so that the curve flows through the seam.
std::vector<Curve::Key> Wrapped(std::vector<Curve::Key> keys) {
  // Such keys begin at 0 and end at 1. If both ends are equal, the last is dropped, because the
  // next lap's first key falls on the same time.
  if (keys.back().time - keys.front().time >= 1) {
    if (keys.back().value != keys.front().value) return keys;  // it is meant to jump
    keys.pop_back();
  }
  std::vector<Curve::Key> laps;
  for (const float lap : {-1.0f, 0.0f, 1.0f, 2.0f}) {
    for (const Curve::Key& key : keys) laps.push_back({key.time + lap, key.value});
  }
  return laps;
}

Curve Joined(const std::vector<Curve::Key>& keys, Join join) {
  if (join == Join::Smooth) return Curve::Smooth(keys);
  if (join == Join::Linear) return Curve::Linear(keys);
  Curve steps;
  // Each later key follows one at its own time with the old value: (0, 1), (0.5, 3) becomes (0,
  // 1), (0.5, 1), (0.5, 3).
  for (const Curve::Key& key : keys) {
    if (!steps.keys.empty()) steps.keys.push_back({key.time, steps.keys.back().value});
    steps.keys.push_back(key);
  }
  return steps;
}

std::array<Channel, 4> ReadKeys(const Node& node, Timing timing, Join join) {
  // This must come before the keys are spread, since a step gives the last key a span of its own.
  if (node.IsList() && std::ranges::any_of(node.Items(), IsFlag)) join = Join::Step;
  const std::vector<RawKey> keys = node.IsMap()
                                       ? ReadTimedKeys(node, timing.length)
                                       : SpreadKeys(node, timing.isLooping || join == Join::Step);
  // A null node would spread into one key, so it is tested apart from emptiness.
  if (keys.empty() || node.IsNull()) node.FailExpecting("at least one key");
  if (IsFlag(keys.front().value)) join = Join::Step;

  std::array<std::vector<Curve::Key>, 4> parts;
  for (const RawKey& key : keys) {
    const std::vector<float> values = ReadParts(key.value);
    if (values.size() > parts.size()) key.value.FailExpecting("at most four numbers");
    for (size_t i = 0; i < values.size(); ++i) parts[i].push_back({key.phase, values[i]});
  }
  std::array<Channel, 4> channels;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].empty()) continue;
    const bool wraps = timing.isLooping && parts[i].size() > 1;
    channels[i].curve = Joined(wraps ? Wrapped(parts[i]) : parts[i], join);
  }
  return channels;
}

/// A key with the true slope at each quarter turn is within a percent of a sine.
Curve Wave(float amplitude, float around, int cycles) {
  constexpr float SINES[] = {0, 1, 0, -1};
  const int quarters = 4 * cycles;
  Curve wave;
  for (int i = 0; i <= quarters; ++i) {
    // The cosine is the sine one quarter on, and the slope is per unit of phase, hence the cycles.
    // Amplitude 2 around 5 in one cycle gives 5, 7, 5, 3, 5.
    const float slope = SINES[(i + 1) % 4] * amplitude * 2 * PI * static_cast<float>(cycles);
    wave.keys.push_back({static_cast<float>(i) / static_cast<float>(quarters),
                         around + amplitude * SINES[i % 4], slope, slope});
  }
  return wave;
}

std::array<Channel, 4> ReadForm(const Node& node, Timing timing) {
  const auto alike = [](const Curve& curve) {
    return std::array<Channel, 4>{{{curve}, {curve}, {curve}, {curve}}};
  };
  if (const Node* amplitude = node.Find("wave")) {
    node.AllowKeys({"wave", "around", "cycles", "lag"});
    const int cycles = node.Get("cycles", 1);
    if (cycles < 1) node["cycles"].FailExpecting("at least 1");
    return alike(Wave(amplitude->As<float>(), node.Get("around", 0.0f), cycles));
  }
  node.AllowKeys({"wave", "spin", "smooth", "linear", "step", "lag"});
  if (const Node* end = node.Find("spin")) {
    // It is not wrapped even when looping, so a spin of 360 is at 90 for phase 0.25 and jumps back
    // at the seam.
    return alike(Curve::Linear({{0, 0}, {1, end->As<float>()}}));
  }
  if (const Node* keys = node.Find("linear")) return ReadKeys(*keys, timing, Join::Linear);
  if (const Node* keys = node.Find("step")) return ReadKeys(*keys, timing, Join::Step);
  return ReadKeys(node["smooth"], timing, Join::Smooth);
}

}  // namespace

float Channel::Evaluate(float phase, bool isLooping) const {
  return Gained(curve.Evaluate(Lagged(phase, lag, isLooping)), gain, pivot);
}

std::array<Channel, 4> ReadChannels(const Node& node, float clipLength, bool isLooping) {
  const Timing timing{clipLength, isLooping};
  // Only the first entry's key decides: a number means times. An empty map goes to ReadKeys, which
  // rejects it.
  const bool isForm = node.IsMap() && !node.Entries().empty() && !ParseFloat(node.Entries()[0].key);
  if (!isForm) return ReadKeys(node, timing, Join::Smooth);
  std::array<Channel, 4> channels = ReadForm(node, timing);
  for (Channel& channel : channels) channel.lag = node.Get("lag", 0.0f);
  return channels;
}

}  // namespace Qel
