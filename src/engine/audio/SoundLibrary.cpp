/*
 * Turns the YAML under content/audio into SoundEvents on demand, in two stages. A cheap scan of
 * line beginnings notes which file holds each event; Find then parses the one asked for, merges in
 * what it inherits, and reads its actions and its tree of sounds. Events and buses are cached in
 * maps whose entries stay put, so pointers to them remain valid. Reading an event checks that the
 * names it acts on exist but does not parse them, so events may name each other.
 */
#include "engine/audio/SoundLibrary.h"

#include "engine/audio/Audio.h"
#include "engine/base/Strings.h"
#include "engine/content/Assets.h"

namespace Qel {
namespace {

using Verb = SoundEvent::Action::Verb;

constexpr std::string_view DEFAULTS = "defaults";
// Counts "like" references and nested choices together. Depth 8 still passes and 9 fails, which
// also stops a variant that is like the very event it belongs to.
constexpr int MAX_DEPTH = 8;

constexpr std::pair<std::string_view, Verb> IMPLIED_PREFIXES[] = {
    {"Stop_", Verb::Stop}, {"Pause_", Verb::Pause}, {"Resume_", Verb::Resume}};
constexpr std::string_view SOUND_KEYS[] = {"mix", "score", "variants", "cases"};

/// The keys that start a line.
std::vector<std::string> TopLevelKeys(std::string_view text) {
  std::vector<std::string> keys;
  for (const std::string& line : Split(text, '\n')) {
    const size_t colon = line.find(':');
    // Indented keys, list items and comments are passed over: "Motor:" gives "Motor", "  mix:"
    // gives nothing. An empty line has no colon, which ends the test before line[0] is read.
    if (colon != line.npos && std::isalnum(static_cast<unsigned char>(line[0]))) {
      keys.push_back(line.substr(0, colon));
    }
  }
  return keys;
}

int CountSounds(const Node& node) {
  return static_cast<int>(
      std::ranges::count_if(SOUND_KEYS, [&](std::string_view key) { return node.Find(key); }));
}

std::vector<Node> OneOrMany(const Node& node) {
  return node.IsList() ? node.As<std::vector<Node>>() : std::vector{node};
}

}  // namespace

// A miss lists the audio files again before giving up, so a file added while the game runs is
// found, but a name that stays unknown costs a listing on each call.
bool SoundLibrary::Has(std::string_view name) {
  const auto isIndexed = [&] { return _fileOfEvent.contains(name) || ImpliedAction(name); };
  if (isIndexed()) return true;
  IndexNewFiles();
  return isIndexed();
}

const SoundEvent* SoundLibrary::Find(std::string_view name) {
  if (const auto known = _events.find(name); known != _events.end()) return &known->second;
  if (!Has(name)) return nullptr;
  SoundEvent event =
      _fileOfEvent.contains(name) ? ReadEvent(name) : SoundEvent{.actions = {*ImpliedAction(name)}};
  event.name = name;
  return &_events.emplace(name, std::move(event)).first->second;
}

std::vector<std::string> SoundLibrary::Names() {
  IndexNewFiles();
  std::vector<std::string> names;
  for (const auto& [name, file] : _fileOfEvent) names.push_back(name);
  return names;
}

std::map<std::string, Bus, std::less<>>& SoundLibrary::Buses() {
  if (!_buses.empty()) return _buses;
  const Node mixer = Content::Yaml("mixer.yaml");
  for (const auto& [name, node] : mixer.Entries()) {
    node.AllowKeys({"into", "volume", "range", "follow", "when"});
    Bus bus{.volume = node.Get("volume", 1.0f),
            .range = node.Get("range", 0.0f),
            .response = Response::Of(node)};
    if (const Node* into = node.Find("into")) {
      // The map holds only the buses read so far, so a parent must stand above its children. This
      // also rules out a bus that leads into itself, directly or in a ring.
      if (!_buses.contains(into->Text())) into->FailExpecting("a bus from further up");
      bus.parent = &_buses[into->Text()];
    }
    _buses.emplace(name, std::move(bus));
  }
  return _buses;
}

const Bus* SoundLibrary::FindBus(std::string_view name) {
  const auto found = Buses().find(name);
  return found == _buses.end() ? nullptr : &found->second;
}

std::optional<SoundEvent::Action> SoundLibrary::ImpliedAction(std::string_view name) const {
  for (const auto& [prefix, verb] : IMPLIED_PREFIXES) {
    // The rest of the name must be a written event, so implied names do not stack:
    // "Stop_Pause_Motor" needs a written "Pause_Motor".
    if (name.starts_with(prefix) && _fileOfEvent.contains(name.substr(prefix.size()))) {
      return SoundEvent::Action{verb, std::string(name.substr(prefix.size()))};
    }
  }
  return std::nullopt;
}

void SoundLibrary::IndexNewFiles() {
  for (const std::string& key : Content::Keys("audio")) {
    const std::string path = "audio/" + key + ".yaml";
    if (!_indexedFiles.insert(path).second) continue;
    for (const std::string& name : TopLevelKeys(Content::Text(path).value_or(""))) {
      if (name == DEFAULTS) continue;
      const auto [entry, isNew] = _fileOfEvent.emplace(name, path);
      if (!isNew) Content::Yaml(path)[name].Fail(name + " is also in content/" + entry->second);
    }
  }
}

Node SoundLibrary::Definition(std::string_view name, int depth) {
  const Node file = Content::Yaml(_fileOfEvent.find(name)->second);
  return WithInherited(file[name], file.Get(DEFAULTS, Node()), depth);
}

/// Its own keys come first, then the defaults, then those of the event that it is like.
Node SoundLibrary::WithInherited(const Node& own, const Node& defaults, int depth) {
  if (depth > MAX_DEPTH) own.Fail("its references go round in a circle");
  Node base;
  if (const Node* like = own.Find("like")) {
    if (!_fileOfEvent.contains(like->Text())) like->FailExpecting("the name of a sound");
    base = Definition(like->Text(), depth + 1);
  }
  std::vector<Node::Entry> entries;
  // The first layer to set a key wins: with volume 0.5 here, 0.8 in the defaults and 0.2 in the
  // liked event, 0.5 stays. Values are taken whole, and different keys do not displace each other,
  // so an own mix beside an inherited score leaves both, which ReadSound rejects.
  for (const Node& layer : {own, defaults, base}) {
    for (const Node::Entry& entry : layer.Entries()) {
      const bool isSet = std::ranges::count(entries, entry.key, &Node::Entry::key) > 0;
      if (!isSet) entries.push_back(entry);
    }
  }
  return Node::Map(std::move(entries), own.GetPlace());
}

SoundEvent SoundLibrary::ReadEvent(std::string_view name) {
  const Node node = Definition(name, 0);
  node.AllowKeys({"bus",     "volume",      "pitch",    "vary",   "range",  "fade",
                  "follow",  "when",        "like",     "mix",    "loop",   "score",
                  "without", "instruments", "variants", "select", "switch", "cases",
                  "post",    "stop",        "pause",    "resume", "set",    "state"});
  SoundEvent event{.fade = node.Get("fade", std::optional<float>())};
  ReadActions(node, event);
  // An event that only acts is complete here and needs no bus. One with neither actions nor a
  // sound goes on, so that ReadSound reports it.
  if (!event.actions.empty() && CountSounds(node) == 0) return event;

  event.sound = ReadSound(node, 0);
  event.loops = event.sound->Loops();
  event.bus = FindBus(node.Get<std::string>("bus", "sfx"));
  if (!event.bus) node["bus"].FailExpecting("a bus of content/mixer.yaml");
  event.range = node.Get("range", event.bus->range);
  event.vary = node.Get("vary", 0.0f);
  event.response = Response::Of(node);
  return event;
}

void SoundLibrary::ReadActions(const Node& node, SoundEvent& event) {
  // Actions are added in the order in which EnumEntries gives the verbs, whatever their order in
  // the file.
  for (const EnumEntry& entry : EnumEntries<Verb>()) {
    const auto verb = static_cast<Verb>(entry.value);
    const Node* targets = node.Find(ToLower(entry.name));
    if (!targets) continue;
    for (const Node& target : OneOrMany(*targets)) {
      // Set and State take a switch. The other verbs need the name of a known event or, except for
      // Post, of a bus.
      if (verb == Verb::Set || verb == Verb::State) {
        event.actions.push_back({verb, target.As<AudioSwitch>().Name()});
      } else if (Has(target.Text()) || (verb != Verb::Post && FindBus(target.Text()))) {
        event.actions.push_back({verb, target.Text()});
      } else {
        target.FailExpecting("the name of an event or a bus");
      }
    }
  }
}

Sound SoundLibrary::ReadSound(const Node& node, int depth) {
  if (CountSounds(node) != 1) node.Fail("expected one of mix, score, variants and cases");
  Sound sound{.volume = node.Get("volume", 1.0f), .pitch = node.Get("pitch", 0.0f)};
  if (const Node* mix = node.Find("mix")) {
    sound.recipe.emplace(*mix, node.Get("loop", 0.0f));
  } else if (const Node* score = node.Find("score")) {
    // The loaded score is held by a shared pointer to const, so Rearrange works on a copy of it.
    sound.score = *score->As<std::shared_ptr<const Score>>();
    sound.score->Rearrange(node);
  } else if (const Node* variants = node.Find("variants")) {
    sound.selector = node.Get("select", sound.selector);
    for (const Node& item : variants->Items()) sound.choices.push_back(ReadChoice(item, depth + 1));
  } else {
    for (const auto& [value, item] : node["cases"].Entries()) {
      // With the switch Surface and the case Grass this is "Surface.Grass", the form that
      // SoundValues::HasSwitch compares. Cases and choices grow together, so one index fits both.
      sound.cases.push_back(node["switch"].Text() + "." + value);
      sound.choices.push_back(ReadChoice(item, depth + 1));
    }
  }
  return sound;
}

Sound SoundLibrary::ReadChoice(const Node& node, int depth) {
  if (node.IsNull()) return {};
  if (node.IsList()) return {.recipe = Recipe(node, 0)};
  // Checked before the merge: a key such as bus may come in through "like", but may not be written
  // in a choice itself.
  node.AllowKeys({"volume", "pitch", "like", "mix", "loop", "score", "without", "instruments",
                  "variants", "select", "switch", "cases"});
  return ReadSound(WithInherited(node, Node(), depth), depth);
}

}  // namespace Qel
