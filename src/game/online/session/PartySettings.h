// The rules between the bears of a party, which its host chooses.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Qel {

enum class PlayerAttackMode { NoAttack, KnockOnly, Damage };

struct PartySettings {
  static PartySettings GetDefaultSettings() { return {}; }
  /// Empty for anything but an object with sound values. A missing member keeps its default.
  static std::optional<PartySettings> FromJson(std::string_view json);

  std::string ToJson() const;
  bool DidSettingsChange(const PartySettings& previous) const { return *this != previous; }
  bool operator==(const PartySettings&) const = default;

  PlayerAttackMode playerAttackMode = PlayerAttackMode::KnockOnly;
  bool playerCollisions = true;
};

}  // namespace Qel
