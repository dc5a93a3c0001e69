/*
 * Reads an effect's description into layers and checks it, so that rendering can rely on the
 * values. For each layer ReadSource comes first, because ReadLength treats a played phrase unlike
 * a wave or noise, and ReadLayer then lets written settings replace the defaults that these two
 * have left. The constructor gathers the layers and takes the length from the latest end, or from
 * the loop.
 */
#include "engine/audio/synth/Recipe.h"

#include "engine/audio/synth/Notation.h"
#include "engine/base/Read.h"
#include "engine/base/Strings.h"

namespace Qel {
namespace {

using Layer = Recipe::Layer;

constexpr float SHORTEST = 0.005f, LONGEST = 60;
constexpr float DEFAULT_STEP = 0.1f, DEFAULT_RING_OUT = 0.5f;

// A positive number is taken as hertz, so 440 gives key 69; other text must be a note. Keys may be
// fractions, and a glide between them runs evenly in semitones.
float ReadPitch(const Node& node) {
  const std::optional<float> hertz = ParseFloat(node.Text());
  return hertz && *hertz > 0 ? HertzToKey(*hertz) : static_cast<float>(ReadKey(node));
}

void ReadSource(const Node& node, Layer& layer) {
  const Node* value = nullptr;
  for (const EnumEntry& source : EnumEntries<Recipe::Source>()) {
    const Node* found = node.Find(ToLower(source.name));
    if (!found) continue;
    if (value) node.Fail("a layer has only one source");
    value = found;
    layer.source = static_cast<Recipe::Source>(source.value);
  }
  if (!value) node.FailExpecting("a tone, noise or instrument");

  if (layer.source == Recipe::Source::Play) {
    layer.phrase = Score::Phrase(*value, node["notes"], node.Get("step", DEFAULT_STEP));
  } else if (value->IsList() && !value->Items().empty()) {
    for (const Node& pitch : value->Items()) layer.keys.push_back(ReadPitch(pitch));
  } else {
    layer.keys = {ReadPitch(*value)};
  }
}

void ReadLength(const Node& node, float loopLength, Layer& layer) {
  if (layer.source == Recipe::Source::Play) {
    // The phrase is held at full level, and "for" means the fade after it. Four words of 0.1
    // seconds give a hold of 0.4 and, by default, a length of 0.9.
    layer.hold = static_cast<float>(layer.phrase.length);
    layer.length = layer.hold + node.Get("for", DEFAULT_RING_OUT);
    layer.attack = 0;
  } else {
    layer.fillsLoop = loopLength > 0 && !node.Find("for");
    layer.length = layer.fillsLoop ? loopLength : node["for"].As<float>();
  }
  if (layer.length < SHORTEST || layer.length > LONGEST) node.Fail("must last 0.005 to 60 seconds");
}

Layer ReadLayer(const Node& node, float loopLength) {
  node.AllowKeys({"sine",   "triangle", "square", "saw",     "bell",    "voice",   "noise",
                  "rumble", "play",     "notes",  "step",    "at",      "for",     "gain",
                  "attack", "hold",     "focus",  "vibrato", "tremolo", "lowpass", "vowel",
                  "size",   "times",    "every",  "rise",    "scatter"});
  Layer layer;
  ReadSource(node, layer);
  ReadLength(node, loopLength, layer);
  // From here on each default is the value already in the layer, so the attack and hold set by
  // ReadLength survive unless they are written.
  layer.start = node.Get("at", layer.start);
  layer.gain = node.Get("gain", layer.gain);
  layer.attack = node.Get("attack", layer.attack);
  layer.hold = node.Get("hold", layer.hold);
  layer.vibrato = node.Get("vibrato", layer.vibrato);
  layer.tremolo = node.Get("tremolo", layer.tremolo);
  layer.lowpass = node.Get("lowpass", layer.lowpass);
  layer.focus = node.Get("focus", layer.focus);
  layer.vowels = node.Get("vowel", layer.vowels);
  layer.size = node.Get("size", layer.size);
  layer.times = node.Get("times", layer.times);
  // Needs `times` to be read already. Four strikes in a loop of 2 seconds come every 0.5; outside
  // a loop, each begins where the one before ends.
  layer.every = node.Get("every", loopLength > 0 ? loopLength / layer.times : layer.length);
  layer.rise = node.Get("rise", layer.rise);
  layer.scatter = node.Get("scatter", layer.scatter);

  // Rendering uses each vowel's place in VOWELS as an index into its table and needs at least one.
  if (layer.vowels.empty() || layer.vowels.find_first_not_of(Recipe::VOWELS) != std::string::npos) {
    node["vowel"].FailExpecting("some of a, e, i, o and u");
  }
  if (layer.times < 1 || layer.start < 0 || layer.every < 0 || layer.focus <= 0 ||
      layer.size <= 0) {
    node.Fail("times, focus and size must be above 0, and at and every not below");
  }
  return layer;
}

float EndOf(const Layer& layer) {
  // A scattered strike may start anywhere in its slot, so the last slot counts in full. Three
  // strikes of 0.2 seconds, every 0.5, end at 1.2, or by 1.7 when scattered.
  const int slotsBeforeLast = layer.scatter ? layer.times : layer.times - 1;
  return layer.start + slotsBeforeLast * layer.every + layer.length;
}

}  // namespace

Recipe::Recipe(const Node& mix, float loopLength) : loops(loopLength > 0) {
  for (const Node& item : mix.Items()) {
    layers.push_back(ReadLayer(item, loopLength));
    length = std::max(length, EndOf(layers.back()));
  }
  if (loops) length = loopLength;
  if (length < SHORTEST || length > LONGEST) mix.Fail("must last 0.005 to 60 seconds");
}

}  // namespace Qel
