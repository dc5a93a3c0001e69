// The parameters and switches of one object, or of the whole game.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Qel {

class SoundValues {
 public:
  /// What is not set here is looked up in `fallback`.
  explicit SoundValues(const SoundValues* fallback = nullptr) : _fallback(fallback) {}

  void SetParam(std::string_view name, float value) { _params[std::string(name)] = value; }
  /// Takes "Group.Value".
  void SetSwitch(std::string_view choice) { _switches[std::string(GroupOf(choice))] = choice; }

  std::optional<float> Param(std::string_view name) const {
    if (const auto found = _params.find(name); found != _params.end()) return found->second;
    return _fallback ? _fallback->Param(name) : std::nullopt;
  }

  bool HasSwitch(std::string_view choice) const {
    const auto found = _switches.find(GroupOf(choice));
    if (found != _switches.end()) return found->second == choice;
    return _fallback && _fallback->HasSwitch(choice);
  }

 private:
  static std::string_view GroupOf(std::string_view choice) {
    return choice.substr(0, choice.find('.'));
  }

  const SoundValues* _fallback;
  std::map<std::string, float, std::less<>> _params;
  std::map<std::string, std::string, std::less<>> _switches;  // by group
};

}  // namespace Qel
