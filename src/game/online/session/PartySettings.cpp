/*
 * Turns the party settings into one JSON string and back, refusing unsound values.
 */
#include "game/online/session/PartySettings.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace Qel {

std::optional<PartySettings> PartySettings::FromJson(std::string_view json) {
  // Broken text gives a discarded value instead of an exception, and that fails the object test
  // below.
  const auto members = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (!members.is_object()) return std::nullopt;

  PartySettings settings;
  if (const auto mode = members.find("playerAttackMode"); mode != members.end()) {
    // The type is tested before the value, so -1 or 1.5 never reaches the comparison; 2 is Damage
    // and passes, 3 is refused.
    if (!mode->is_number_unsigned() || *mode > static_cast<unsigned>(PlayerAttackMode::Damage))
      return std::nullopt;
    settings.playerAttackMode = static_cast<PlayerAttackMode>(mode->get<int>());
  }
  if (const auto collisions = members.find("playerCollisions"); collisions != members.end()) {
    if (!collisions->is_boolean()) return std::nullopt;
    settings.playerCollisions = *collisions;
  }
  return settings;
}

std::string PartySettings::ToJson() const {
  return fmt::format(R"({{"playerAttackMode":{},"playerCollisions":{}}})",
                     static_cast<int>(playerAttackMode), playerCollisions);
}

}  // namespace Qel
