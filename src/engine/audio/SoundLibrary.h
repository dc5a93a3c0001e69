// The events under content/audio and the buses of content/mixer.yaml. Knowing that a name exists
// takes only a glance at the files; one is parsed when an event of it is first needed.
#pragma once

#include <map>
#include <set>

#include "engine/audio/Sound.h"

namespace Qel {

class SoundLibrary {
 public:
  bool Has(std::string_view name);
  /// Null when unknown; throws ContentError when damaged. It lives as long as the library.
  const SoundEvent* Find(std::string_view name);
  /// Those that are written down, without the stop, pause and resume that each brings along.
  std::vector<std::string> Names();

  std::map<std::string, Bus, std::less<>>& Buses();
  const Bus* FindBus(std::string_view name);

 private:
  /// "Stop_Motor" is the stopping of "Motor".
  std::optional<SoundEvent::Action> ImpliedAction(std::string_view name) const;
  void IndexNewFiles();

  Node Definition(std::string_view name, int depth);
  Node WithInherited(const Node& own, const Node& defaults, int depth);
  SoundEvent ReadEvent(std::string_view name);
  void ReadActions(const Node& node, SoundEvent& event);
  Sound ReadSound(const Node& node, int depth);
  Sound ReadChoice(const Node& node, int depth);

  std::set<std::string> _indexedFiles;
  std::map<std::string, std::string, std::less<>> _fileOfEvent;
  std::map<std::string, SoundEvent, std::less<>> _events;
  std::map<std::string, Bus, std::less<>> _buses;
};

}  // namespace Qel
